#pragma once
// What the benchmark programs of the activity windows share: the program set
// up in the current folder with Sound off, an activity window opened the way
// the main window opens it, a watch for a widget's next paint, and the line
// of times each of them prints.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEvent>
#include <QScreen>
#include <QWidget>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "activities/activity_frame.h"
#include "core/app_settings.h"

namespace tallamor::bench {

// The current folder is the program folder; Sound and the Sound Board are
// off and the words are shown (Word View).
inline AppSettings& quiet_program() {
  RunTimeValues& rt = run_time();
  rt.ProgramFolder = QDir::currentPath();
  rt.WaveFilesFolder = QDir(rt.ProgramFolder).filePath(QStringLiteral("Wave Files"));
  AppSettings& s = app_settings();
  s.sound = kOff;
  s.sound_board = kOff;
  s.word_view = kOn;
  return s;
}

// Shows the activity window maximised over the screen and handles events
// until it has laid itself out and started (5 s at the most); false, with a
// message, when it has not.
inline bool start_activity_window(ActivityFrame& window) {
  window.setGeometry(QApplication::primaryScreen()->availableGeometry());
  window.showMaximized();
  QElapsedTimer wait;
  wait.start();
  while (!window.started() && wait.elapsed() < 5000) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  if (!window.started()) std::fprintf(stderr, "the window did not start\n");
  return window.started();
}

// Handles events for `ms` milliseconds.
inline void settle(int ms) {
  QElapsedTimer wait;
  wait.start();
  while (wait.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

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

// The value below which the share `q` of the times lies; sorts them.
inline double at(std::vector<double>& ms, double q) {
  std::sort(ms.begin(), ms.end());
  return ms[std::min(ms.size() - 1, static_cast<std::size_t>(q * ms.size()))];
}

// Prints "<name> <count> <median> <p95> <max>" (milliseconds).
inline void report(const char* name, std::vector<double> ms) {
  const double median = at(ms, 0.5);
  std::printf("%s %zu %.3f %.3f %.3f\n", name, ms.size(), median, at(ms, 0.95), ms.back());
}

}  // namespace tallamor::bench
