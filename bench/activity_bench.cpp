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
#include "core/app_settings.h"
#include "core/random.h"
#include "lists/word_set.h"
#include "bench_support.h"
#include "records/activity_tally.h"

using namespace tallamor;
using namespace tallamor::bench;

namespace {

// Handles events until the watched widget has been painted (and its window
// flushed to the screen, which follows the paint in the same step).
double until_painted(PaintWatch& watch, const QElapsedTimer& since) {
  while (!watch.painted && since.elapsed() < 2000) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
  return since.nsecsElapsed() / 1e6;
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  AppSettings& s = quiet_program();
  s.flash_delay = 3;

  const QStringList words = {"asked",  "bake",  "belong", "canada", "darted", "hear",  "here",  "hide",
                             "lake",   "long",  "muck",   "parted", "rake",   "ride",  "side",  "song",
                             "started", "stuck", "truck",  "walk",   "water",  "apple", "banana", "cherry",
                             "dolphin", "eagle", "forest", "garden", "harbour", "island", "jungle"};
  SpellingList list;
  for (int i = 0; i < words.size(); ++i) list.rows[i] = {words[i], {}, {}, {}, words[i].toUpper() + ".WAV"};
  random_generator().seed(1);
  WordSet play;
  shuffle_words(list, 31, random_generator(), play);

  spell_word_form window(make_activity_session(ActivityKind::Words, play, app_settings(), random_generator(), QString()),
                         nullptr);
  if (!start_activity_window(window)) return 1;
  // Let the first paints settle.
  settle(300);

  std::vector<double> keys;
  std::vector<double> checks;
  QLineEdit* box = window.answer_box();
  for (int n = 0; n + 1 < play.word_count; ++n) {
    const QString word = play.entries[window.current_word()].word;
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
