// Helper of bench/startup.sh: the yardstick for start-up, a Qt Widgets
// program linked with nothing but Qt Widgets that only shows an empty window.
// With "paint" it prints the wall-clock time (milliseconds since the Unix
// epoch) of its first paint and quits.
#include <QApplication>
#include <QDateTime>
#include <QPainter>
#include <QTimer>
#include <QWidget>
#include <cstdio>

namespace {

class Minimal : public QWidget {
 public:
  explicit Minimal(bool report) : report_(report) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter(this).fillRect(rect(), Qt::white);
    if (report_ && !done_) {
      done_ = true;
      std::printf("first_paint %lld\n", static_cast<long long>(QDateTime::currentMSecsSinceEpoch()));
      std::fflush(stdout);
      QTimer::singleShot(0, qApp, &QApplication::quit);
    }
  }

 private:
  bool report_;
  bool done_ = false;
};

}  // namespace

int main(int argc, char* argv[]) {
  QApplication app(argc, argv);
  Minimal window(argc > 1 && QLatin1String(argv[1]) == QLatin1String("paint"));
  window.resize(640, 480);
  window.show();
  return QApplication::exec();
}
