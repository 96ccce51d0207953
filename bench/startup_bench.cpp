// Start-up timings for bench/startup.sh.
//
//   startup_bench [tallamor]  the real main window started in the current
//                             folder; reports the first paint of any of its
//                             windows, the splash closing and the end of
//                             start-up
// (The yardstick, a minimal Qt Widgets program, is minimal_window.)
//
// Every line printed is "<event> <milliseconds since the Unix epoch>", taken
// with the wall clock so the driving script can subtract its own launch time.
#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QTimer>
#include <QWidget>
#include <cstdio>

#include "app/program_start.h"
#include "app/spell_form.h"

namespace {

void report(const char* event) {
  std::printf("%s %lld\n", event, static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
  std::fflush(stdout);
}

// Peak resident memory of this process, in kilobytes.
long peak_kilobytes() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toLong();
  return -1;
}

// Notes the first paint of any top-level window, and the splash closing at
// the end of its wait.
class FirstPaint : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!seen_ && event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow()) {
      seen_ = true;
      report("first_paint");
    }
    if (!splash_closed_ && event->type() == QEvent::Hide && watched->inherits("tallamor::titlepage")) {
      splash_closed_ = true;
      report("splash_closed");
    }
    return false;
  }
  bool seen_ = false;
  bool splash_closed_ = false;
};

}  // namespace

int main(int argc, char* argv[]) {
  // Made as the program makes it.
  tallamor::StartedApplication started(argc, argv);
  QApplication& app = started.application();
  FirstPaint first_paint;
  app.installEventFilter(&first_paint);
  tallamor::spell_form window;
  QObject::connect(&window, &tallamor::spell_form::started, [&] {
    report("laid_out");
    std::printf("peak_kb %ld\n", peak_kilobytes());
    std::fflush(stdout);
    QTimer::singleShot(0, &app, &QApplication::quit);
  });
  window.showMaximized();
  const int rc = QApplication::exec();
  // The settings are written back as the window closes; keep the folder's
  // own file as it was by not closing through the window.
  std::_Exit(rc);
}
