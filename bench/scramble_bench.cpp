// Flight of Word Scramble's tiles for bench/scramble_speed.sh, run in a copy
// of the program folder with Sound off. For each speed given (milliseconds a
// whole step takes) the window plays for the given seconds and prints
//   speed <ms> steps_per_s <n> cpu_percent <p> paints_per_s <n> clock <value> frames_per_s <n>
// where steps_per_s is the distance flown a second in whole steps (the tiles
// glide there in many small moves, frames_per_s of them), cpu_percent is the
// program's own processor time (user + system, by getrusage) over the wall
// time, and clock is what the activity clock shows after that time from a
// reset (999 at once, then one less a second). Then
// the time from a mouse press on the due tile until the flight area has been
// painted without it:
//   click <count> <median> <p95> <max>   (milliseconds)
// Usage: scramble_bench <seconds> <speed>... [-- <word>]
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QScreen>
#include <QScrollBar>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <vector>

#include "activities/activity_clock.h"
#include "activities/flight_area.h"
#include "activities/scramble.h"
#include "core/app_settings.h"
#include "core/random.h"
#include "lists/word_set.h"
#include "bench_support.h"
#include "records/activity_tally.h"

using namespace tallamor;
using namespace tallamor::bench;

namespace {

double cpu_seconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Runs the event loop for `ms` milliseconds, sleeping while there is nothing
// to do (as the program's own loop does).
void run_for(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec();
}

int due_tile(const scramble& window) {
  const ScrambleWord& w = window.word();
  for (int i = 0; i < w.length(); ++i)
    if (!w.is_taken(i) && w.letters()[i] == w.letters()[w.taken()]) return i;
  return -1;
}

// A point on tile i that no other tile or control covers; scatters the
// tiles until there is one.
QPoint clickable(scramble& window, int i) {
  FlightArea* area = window.flight_area();
  for (int tries = 0; tries < 100; ++tries) {
    const QPoint p = area->tile_rect(i).center();
    if (area->rect().contains(p) && area->tile_at(p) == i && window.childAt(p) == area) return p;
    window.scatter_tiles();
  }
  return {-1, -1};
}

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  int seconds = 60;
  std::vector<int> speeds;
  QString word = QStringLiteral("understanding");
  for (int i = 1; i < argc; ++i) {
    const QString arg = QString::fromLocal8Bit(argv[i]);
    if (arg == QStringLiteral("--") && i + 1 < argc) {
      word = QString::fromLocal8Bit(argv[++i]);
    } else if (i == 1) {
      seconds = arg.toInt();
    } else {
      speeds.push_back(arg.toInt());
    }
  }
  if (speeds.empty()) speeds = {10, 50};

  AppSettings& s = quiet_program();
  s.flash_delay = 3;
  s.scramble_speed = static_cast<std::int16_t>(speeds.front());

  SpellingList list;
  list.rows[0] = {word, {}, {}, {}, word.toUpper() + QStringLiteral(".WAV")};
  list.rows[1] = {QStringLiteral("end"), {}, {}, {}, QStringLiteral("END.WAV")};
  random_generator().seed(1);
  WordSet play;
  shuffle_words(list, 31, random_generator(), play);
  if (play.entries[0].word != word) std::swap(play.entries[0].word, play.entries[1].word);

  scramble window(make_activity_session(ActivityKind::WordScramble, play, app_settings(), random_generator(), QString()), nullptr);
  if (!start_activity_window(window)) return 1;
  // Measures mean nothing until the window is on the screen.
  QElapsedTimer wait;
  wait.start();
  while (!(window.windowHandle() != nullptr && window.windowHandle()->isExposed()) && wait.elapsed() < 20000)
    run_for(50);
  if (!window.windowHandle()->isExposed()) {
    std::fprintf(stderr, "the window was never shown on the screen\n");
    return 1;
  }
  run_for(500);
  std::printf("screen %dx%d tiles %d frame_ms %.2f paints %lld exposed %d\n", window.width(), window.height(),
              window.word().length(), window.flight_area()->frame_time(), window.flight_area()->paints(),
              window.windowHandle() != nullptr && window.windowHandle()->isExposed() ? 1 : 0);

  FlightArea* area = window.flight_area();
  // SCRAMBLE_BENCH_NO_PAINT=1 measures the moves without the painting.
  if (qEnvironmentVariableIntValue("SCRAMBLE_BENCH_NO_PAINT") != 0) area->setUpdatesEnabled(false);
  for (int speed : speeds) {
    window.speed_bar()->setValue(speed);
    run_for(300);
    window.reset_activity_clock();
    const long long moves = area->moves_made();
    const double steps = window.steps_flown();
    const long long paints = area->paints();
    const double cpu = cpu_seconds();
    QElapsedTimer wall;
    wall.start();
    run_for(seconds * 1000);
    const double elapsed = static_cast<double>(wall.nsecsElapsed()) / 1e9;
    const double used = cpu_seconds() - cpu;
    std::printf("speed %d steps_per_s %.1f cpu_percent %.2f paints_per_s %.1f clock %d frames_per_s %.1f\n", speed,
                (window.steps_flown() - steps) / elapsed, 100.0 * used / elapsed,
                static_cast<double>(area->paints() - paints) / elapsed, static_cast<int>(activity_clock().value),
                static_cast<double>(area->moves_made() - moves) / elapsed);
    std::fflush(stdout);
  }

  // Click latency at the design speed, all but the last character.
  window.speed_bar()->setValue(50);
  std::vector<double> clicks;
  while (window.word().taken() + 1 < window.word().length()) {
    // The tiles fly a while; then the due tile is clicked where it stands.
    run_for(100);
    const int i = due_tile(window);
    const QPoint p = clickable(window, i);
    if (p.x() < 0) break;
    PaintWatch watch(area);
    QElapsedTimer since;
    since.start();
    QMouseEvent press(QEvent::MouseButtonPress, p, area->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(area, &press);
    while (!watch.painted && since.elapsed() < 2000) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    clicks.push_back(static_cast<double>(since.nsecsElapsed()) / 1e6);
    QMouseEvent release(QEvent::MouseButtonRelease, p, area->mapToGlobal(p), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(area, &release);
  }
  if (!clicks.empty()) report("click", clicks);
  return 0;
}
