#include "sound/sound_device.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMetaObject>
#include <QThread>

namespace tallamor {

namespace {
int wait_depth = 0;
}  // namespace

bool sound_wait_in_progress() { return wait_depth > 0; }

void wait_for_sound(const std::function<bool()>& still_playing, const std::function<void()>& poll,
                    qint64 limit_ms) {
  struct Depth {
    Depth() { ++wait_depth; }
    ~Depth() { --wait_depth; }
  } depth;
  QElapsedTimer waited;
  waited.start();
  // Timers are left out so that no window timer fires while the sound plays;
  // paint and window-system events still come through.
  const auto flags = QEventLoop::ExcludeUserInputEvents | QEventLoop::X11ExcludeTimers;
  while (still_playing() && waited.elapsed() < limit_ms) {
    if (QCoreApplication::instance() != nullptr) QCoreApplication::processEvents(flags);
    poll();
    if (!still_playing()) break;
    QThread::msleep(2);
  }
}

void post_if_current(QObject* receiver, const quint64* generation, std::function<void()> action) {
  const quint64 posted = *generation;
  QMetaObject::invokeMethod(
      receiver,
      [generation, posted, action = std::move(action)] {
        if (*generation == posted) action();
      },
      Qt::QueuedConnection);
}

}  // namespace tallamor
