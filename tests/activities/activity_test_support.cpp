#include "activity_test_support.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QFile>
#include <QLineEdit>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "activities/spell_word_form.h"
#include "app/app_settings.h"
#include "app/colour_contrast.h"
#include "app/random.h"
#include "lists/word_set.h"
#include "records/results_form.h"
#include "sound/feedback_sounds.h"

namespace tallamor::test {

ActivityFolder::ActivityFolder(bool with_voices) {
  const QDir program(program_dir());
  QStringList patterns{QStringLiteral("*.svg")};
  if (with_voices) patterns << QStringLiteral("*.WAV");
  for (const QString& name : program.entryList(patterns, QDir::Files))
    QFile::copy(program.filePath(name), file(name));
  QDir(path()).mkdir(QStringLiteral("Wave Files"));
  if (with_voices) {
    for (const QString& name : program.entryList({QStringLiteral("*.WAV")}, QDir::Files))
      if (!name.startsWith(QLatin1String("KERECT")) && !name.startsWith(QLatin1String("WRNG")))
        QFile::copy(program.filePath(name), file(QStringLiteral("Wave Files/") + name));
  }
  RunTimeValues& rt = run_time();
  rt.ProgramFolder = path();
  rt.WaveFilesFolder = file(QStringLiteral("Wave Files"));
  AppSettings s = first_start_settings();
  s.list_path = file(QStringLiteral("week.spl"));
  app_settings() = s;
  hall_of_fame() = HallOfFameTable{};
  fill_feedback_sounds(feedback_sounds(), true, nullptr);
}

void fill_hall_of_fame() {
  for (HallOfFameRanks& table : hall_of_fame().tables)
    for (HallOfFameEntry& e : table) e = {QStringLiteral("ZZ"), 1000, QStringLiteral("1 Words")};
}

ListEntry entry(const QString& word, const QString& sentence, const QString& misspell_1, const QString& misspell_2) {
  return {word, misspell_1, misspell_2, sentence, word.toUpper() + QStringLiteral(".WAV")};
}

void use_words(const std::vector<ListEntry>& rows, unsigned seed) {
  SpellingList list;
  for (std::size_t i = 0; i < rows.size(); ++i) list.rows[i] = rows[i];
  random_generator().seed(seed);
  shuffle_words(list, run_time().row_limit, random_generator(), word_set());
  fill_sentence_halves(word_set());
}

void show_activity_window(ActivityFrame& window) {
  QSignalSpy started(&window, &ActivityFrame::activity_started);
  window.setGeometry(QApplication::primaryScreen()->availableGeometry());
  window.showMaximized();
  if (started.isEmpty()) started.wait(5000);
}

std::unique_ptr<spell_word_form> open_activity(ActivityKind kind) {
  return open_activity_window<spell_word_form>(kind, nullptr);
}

void answer(spell_word_form& window, const QString& text) {
  window.answer_box()->clear();
  QTest::keyClicks(window.answer_box(), text);
  window.button(1)->click();
}

QString current_word(const spell_word_form& window) { return word_set().entries[window.current_word()].word; }

bool leave_report_card(QWidget* w) {
  auto* card = static_cast<results_form*>(w);
  if (!card->card_shown()) return false;
  card->exit_button()->click();
  return true;
}

QStringList unreadable_texts(const QWidget& window) {
  QStringList found;
  const auto behind = [](const QWidget* w, QPalette::ColorRole role) {
    while (w->parentWidget() != nullptr && !w->autoFillBackground()) w = w->parentWidget();
    return w->palette().color(w->autoFillBackground() ? role : QPalette::Window);
  };
  auto check = [&found](const QWidget* w, const QColor& text, const QColor& back) {
    const double ratio = contrast_ratio(text, back);
    if (ratio < kReadableContrast)
      found << QStringLiteral("%1: %2").arg(w->objectName()).arg(ratio, 0, 'f', 2);
  };
  for (const QLabel* label : window.findChildren<QLabel*>()) {
    if (!label->isVisibleTo(&window) || label->text().trimmed().isEmpty()) continue;
    check(label, label->palette().color(QPalette::WindowText), behind(label, QPalette::Window));
  }
  for (const QLineEdit* box : window.findChildren<QLineEdit*>()) {
    if (!box->isVisibleTo(&window)) continue;
    check(box, box->palette().color(QPalette::Text), box->palette().color(QPalette::Base));
  }
  return found;
}

}  // namespace tallamor::test
