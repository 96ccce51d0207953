#pragma once
// A window's first layout, run exactly once: when the window becomes active
// for the first time or, on a window system that never activates it, a short
// wait after it has been shown, if it is still visible then. Later
// activations and showings do nothing.
//
// The flag is read before the window's base event handler runs (after which a
// deferred delete may have ended the window) and set before the layout runs,
// so a layout that re-enters the event loop (a splash, a modal window) is
// never started a second time by the events it lets through.
//
// Use as the first member of the window, so that it exists before the
// controls made in the constructor send their first events:
//   FirstShow first_show_{this, [this] { first_activation(); }};
//   bool event(QEvent* e) override {
//     return first_show_.event(e, [&] { return QDialog::event(e); });
//   }
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <chrono>
#include <functional>
#include <utility>

namespace tallamor {

// How long after the first showing a window that has not been activated is
// laid out all the same.
inline constexpr std::chrono::milliseconds kFirstShowWait{50};

class FirstShow {
 public:
  FirstShow(QWidget* window, std::function<void()> lay_out, std::chrono::milliseconds wait = kFirstShowWait)
      : window_(window), lay_out_(std::move(lay_out)), wait_(wait) {}
  FirstShow(const FirstShow&) = delete;
  FirstShow& operator=(const FirstShow&) = delete;

  // Passes `e` to `base_event` (the base class's handler) and then, while the
  // first layout has not started, runs it at an activation or schedules it
  // at a showing. Returns what the base handler returned.
  template <typename BaseEvent>
  bool event(QEvent* e, BaseEvent&& base_event) {
    const QEvent::Type type = e->type();
    if (started_ || (type != QEvent::WindowActivate && type != QEvent::Show)) return base_event();
    const QPointer<QWidget> alive(window_);
    const bool result = base_event();
    if (alive) seen(type);
    return result;
  }

  // True from the moment the first layout starts.
  bool started() const { return started_; }

 private:
  void seen(QEvent::Type type);
  void run();

  QWidget* window_;
  std::function<void()> lay_out_;
  std::chrono::milliseconds wait_;
  bool started_ = false;
};

}  // namespace tallamor
