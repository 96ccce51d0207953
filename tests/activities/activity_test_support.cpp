/*
 * Prepares the program-wide state that activity windows read and then plays them through their
 * real controls. A test first builds an ActivityFolder, which replaces the settings, then adjusts
 * sound and calls use_words to fill the shared word set. The open functions build a session from
 * that state through play_session, create the window and hand it to show_activity_window, which
 * waits for the activity to start. Modal windows that follow are handled by steps registered
 * beforehand with answer_hint_and_end.
 */
#include "activity_test_support.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include "activities/hint_form.h"
#include "activities/join_form.h"
#include "activities/scramble.h"
#include "activities/spell_word_form.h"
#include "activities/word_search.h"
#include "access/signed_in_name.h"
#include "core/app_settings.h"
#include "core/colour_contrast.h"
#include "core/extra_options.h"
#include "core/random.h"
#include "lists/word_set.h"
#include "records/hall_of_fame_form.h"
#include "records/hf_input.h"
#include "records/results_form.h"
#include "sound/feedback_sounds.h"

namespace tallamor::test {

ActivityFolder::ActivityFolder(bool with_voices) {
  const QDir program(program_dir());
  QStringList patterns{QStringLiteral("*.svg")};
  if (with_voices) patterns << QStringLiteral("*.WAV");
  for (const QString& name : program.entryList(patterns, QDir::Files))
    QFile::copy(program.filePath(name), file(name));
  // The folder is made even without voices, because WaveFilesFolder points to it in either case.
  QDir(path()).mkdir(QStringLiteral("Wave Files"));
  // The program folder already has every WAV file. The word recordings are copied a second time
  // into Wave Files, leaving out the feedback voices, whose names begin with KERECT or WRNG.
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

// Call this after building an ActivityFolder; its constructor replaces the settings and would
// switch the sound off again.
void use_sound(bool speak_words_without_recordings) {
  app_settings().sound = kOn;
  app_settings().sound_board = kOn;
  extra_options() = ExtraOptions{};
  extra_options().speak_words_without_recordings = speak_words_without_recordings;
}

// The fields of ListEntry come in another order than the parameters: both misspellings stand
// before the sentence. The word "cat" gets the recording "CAT.WAV".
ListEntry entry(const QString& word, const QString& sentence, const QString& misspell_1, const QString& misspell_2) {
  return {word, misspell_1, misspell_2, sentence, word.toUpper() + QStringLiteral(".WAV")};
}

WordSet& play_words() {
  static WordSet words;
  return words;
}

// The rows fill the list from its start and must fit into it. Seeding right before the shuffle
// makes the order repeatable for the same rows, seed and row limit. The sentence halves are filled
// last, on the shuffled set.
void use_words(const std::vector<ListEntry>& rows, unsigned seed) {
  SpellingList list;
  for (std::size_t i = 0; i < rows.size(); ++i) list.rows[i] = rows[i];
  random_generator().seed(seed);
  shuffle_words(list, run_time().row_limit, random_generator(), play_words());
  fill_sentence_halves(play_words());
}

ActivitySession play_session(ActivityKind kind) {
  return make_activity_session(kind, play_words(), app_settings(), random_generator(), signed_in_name());
}

void show_activity_window(ActivityFrame& window) {
  connect_end_of_play(window);
  // The spy is set up before the window is shown, as the activity may start during showMaximized.
  // In that case the signal is already recorded and the wait is skipped; otherwise it would run
  // its full five seconds for a signal that has passed.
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

// The window's index refers to the shuffled entries, so the word need not be in the place it had
// in the rows given to use_words.
QString current_word(const spell_word_form& window) { return window.words().entries[window.current_word()].word; }

bool leave_report_card(QWidget* w) {
  auto* card = static_cast<results_form*>(w);
  if (!card->card_shown()) return false;
  card->exit_button()->click();
  return true;
}

std::unique_ptr<ActivityFrame> open_activity_of_kind(ActivityKind kind) {
  switch (kind) {
    case ActivityKind::WordScramble:
      return open_activity_window<scramble>(nullptr);
    case ActivityKind::WordSearch:
      return open_activity_window<word_search>(nullptr);
    case ActivityKind::JoinLetters:
      return open_activity_window<join_form>(nullptr);
    // The three windows above take their kind from their own class; spell_word_form serves several
    // kinds and has to be told which.
    default:
      return open_activity_window<spell_word_form>(kind, nullptr);
  }
}

// The casts rely on each step being run only for the window it is registered under. The name is
// captured by value because the steps run long after this function has returned.
ModalSteps& answer_hint_and_end(ModalSteps& steps, const QString& name) {
  return steps.on(QStringLiteral("hint_form"), [](QWidget* w) { static_cast<hint_form*>(w)->ok_button()->click(); })
      .on(QStringLiteral("hf_input"),
          [name](QWidget* w) {
            auto* entry = static_cast<hf_input*>(w);
            QTest::keyClicks(entry->name_box(), name);
            entry->ok_button()->click();
          })
      .on(QStringLiteral("hall_of_fame"), [](QWidget* w) { static_cast<hall_of_fame_form*>(w)->ok_button()->click(); })
      .on(QStringLiteral("results_form"), leave_report_card);
}

}  // namespace tallamor::test
