#include "core/first_show.h"

#include <QTimer>

namespace tallamor {

void FirstShow::seen(QEvent::Type type) {
  if (type == QEvent::WindowActivate) {
    run();
  } else {
    // The timer ends with the window, and with it this member.
    QTimer::singleShot(wait_, window_, [this] {
      if (window_->isVisible()) run();
    });
  }
}

void FirstShow::run() {
  if (started_) return;
  started_ = true;
  lay_out_();
}

}  // namespace tallamor
