// Start-up timings for bench/startup.sh.
//
//   startup_bench minimal   a plain Qt Widgets window; quits after its first paint
//   startup_bench tallamor  the real main window started in the current folder;
//                           reports the splash's first paint and the end of start-up
//
// Every line printed is "<event> <milliseconds since the Unix epoch>", taken
// with the wall clock so the driving script can subtract its own launch time.
#include <QApplication>
#include <QDateTime>
#include <QFile>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <cstdio>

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

// Notes the first paint of any top-level window.
class FirstPaint : public QObject {
 public:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (!seen_ && event->type() == QEvent::Paint && watched->isWidgetType() &&
        static_cast<QWidget*>(watched)->isWindow()) {
      seen_ = true;
      report("first_paint");
    }
    return false;
  }
  bool seen_ = false;
};

class Minimal : public QWidget {
 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter(this).fillRect(rect(), Qt::white);
    if (!done_) {
      done_ = true;
      report("first_paint");
      QTimer::singleShot(0, qApp, &QApplication::quit);
    }
  }
  bool done_ = false;
};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("tallamor");
  if (mode == QLatin1String("minimal")) {
    Minimal window;
    window.resize(640, 480);
    window.show();
    return QApplication::exec();
  }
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
