// Response times of the Words window for bench/activity_latency.sh, run in a
// copy of the program folder with Sound off:
//   key:   a key press posted to the answer box until the letter is painted
//   check: a click on Check with the right answer until the next word is
//          painted
// Prints one line per measure: "<measure> <count> <median> <p95> <max>" in
// milliseconds, then the words practised.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "activities/activity_frame.h"
#include "activities/spell_word_form.h"
#include "app/app_settings.h"
#include "app/random.h"
#include "lists/word_set.h"
#include "records/activity_tally.h"

using namespace tallamor;

namespace {

// Notes when a widget has been painted.
class PaintWatch : public QObject {
 public:
  explicit PaintWatch(QWidget* widget) { widget->installEventFilter(this); }
  bool painted = false;

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) painted = true;
    return false;
  }
};

// Handles events until the watched widget has been painted (and its window
// flushed to the screen, which follows the paint in the same step).
double until_painted(PaintWatch& watch, const QElapsedTimer& since) {
  while (!watch.painted && since.elapsed() < 2000) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
  return since.nsecsElapsed() / 1e6;
}

void report(const char* name, std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  const auto at = [&](double q) { return ms[std::min(ms.size() - 1, static_cast<std::size_t>(q * ms.size()))]; };
  std::printf("%s %zu %.3f %.3f %.3f\n", name, ms.size(), at(0.5), at(0.95), ms.back());
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  RunTimeValues& rt = run_time();
  rt.ProgramFolder = QDir::currentPath();
  rt.WaveFilesFolder = QDir(rt.ProgramFolder).filePath(QStringLiteral("Wave Files"));
  AppSettings& s = app_settings();
  s.sound = kOff;
  s.sound_board = kOff;
  s.word_view = kOn;
  s.flash_delay = 3;

  const QStringList words = {"asked",  "bake",  "belong", "canada", "darted", "hear",  "here",  "hide",
                             "lake",   "long",  "muck",   "parted", "rake",   "ride",  "side",  "song",
                             "started", "stuck", "truck",  "walk",   "water",  "apple", "banana", "cherry",
                             "dolphin", "eagle", "forest", "garden", "harbour", "island", "jungle"};
  SpellingList list;
  for (int i = 0; i < words.size(); ++i) list.rows[i] = {words[i], {}, {}, {}, words[i].toUpper() + ".WAV"};
  random_generator().seed(1);
  shuffle_words(list, 31, random_generator(), word_set());
  activity_tally().activity_kind = ActivityKind::Words;

  spell_word_form window(ActivityKind::Words, nullptr);
  window.setGeometry(QApplication::primaryScreen()->availableGeometry());
  window.showMaximized();
  QElapsedTimer wait;
  wait.start();
  while (!window.started() && wait.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  if (!window.started()) {
    std::fprintf(stderr, "the window did not start\n");
    return 1;
  }
  // Let the first paints settle.
  wait.restart();
  while (wait.elapsed() < 300) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);

  std::vector<double> keys;
  std::vector<double> checks;
  QLineEdit* box = window.answer_box();
  for (int n = 0; n + 1 < word_set().word_count; ++n) {
    const QString word = word_set().entries[window.current_word()].word;
    for (const QChar c : word) {
      PaintWatch watch(box);
      QElapsedTimer since;
      since.start();
      const int key = Qt::Key_A + (c.toUpper().unicode() - 'A');
      QCoreApplication::postEvent(box, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, QString(c)));
      QCoreApplication::postEvent(box, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, QString(c)));
      keys.push_back(until_painted(watch, since));
    }
    PaintWatch watch(window.word_viewer());
    QElapsedTimer since;
    since.start();
    window.button(1)->click();
    checks.push_back(until_painted(watch, since));
  }
  report("key", keys);
  report("check", checks);
  std::printf("words %d\n", window.current_word());
  return 0;
}
