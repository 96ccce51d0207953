#include "core/window_frame.h"

#include <QEvent>
#include <QPointer>
#include <QTimer>
#include <QWidget>

namespace tallamor {

namespace {

// Watches the window's state changes and undoes the ones the window must not
// take. The undoing runs from a fresh event, after the window manager's change
// has been taken in.
class StateKeeper : public QObject {
 public:
  StateKeeper(QWidget* window, bool maximised) : QObject(window), maximised_(maximised) {
    window->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::WindowStateChange) {
      auto* window = static_cast<QWidget*>(watched);
      if (wrong(window->windowState())) {
        QPointer<QWidget> guarded(window);
        QTimer::singleShot(0, this, [this, guarded] {
          if (!guarded || !guarded->isVisible() || !wrong(guarded->windowState())) return;
          Qt::WindowStates state = guarded->windowState() & ~Qt::WindowMinimized;
          if (maximised_) state |= Qt::WindowMaximized;
          guarded->setWindowState(state);
          guarded->show();
          guarded->raise();
          guarded->activateWindow();
        });
      }
    }
    return QObject::eventFilter(watched, e);
  }

 private:
  bool wrong(Qt::WindowStates state) const {
    return (state & Qt::WindowMinimized) || (maximised_ && !(state & Qt::WindowMaximized));
  }

  bool maximised_;
};

}  // namespace

Qt::WindowFlags fixed_dialog_flags(bool close_box) {
  Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::MSWindowsFixedSizeDialogHint;
  if (close_box) flags |= Qt::WindowCloseButtonHint;
  return flags;
}

void keep_on_screen(QWidget* window) { new StateKeeper(window, false); }

void keep_maximised(QWidget* window) { new StateKeeper(window, true); }

}  // namespace tallamor
