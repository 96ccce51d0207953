#pragma once
// The first steps of the program, before its main window: the environment
// the libraries read, and the application object.
#include <QApplication>

#include <functional>
#include <memory>
#include <string>
#include <thread>

namespace tallamor {

// The address to give the session message bus when the libraries could only
// look for it by "autolaunch", and autolaunch cannot succeed: no bus address
// is set, there is no user bus at $XDG_RUNTIME_DIR/bus, and no "dbus-launch"
// is installed (in /usr/bin or on the PATH). Autolaunch forks the whole
// process only to find that out, which costs a large program several
// milliseconds of start-up. The address returned is that of the missing user
// bus, so the search ends at once with the same answer: no session bus.
// Empty when a bus may be found, and the environment is to be left alone.
// `environment` looks a variable up (nullptr when it is not set).
using EnvironmentLookup = std::function<const char*(const char*)>;
std::string unreachable_session_bus_address(const EnvironmentLookup& environment);

// The application object, made the quick way. The font configuration,
// which the first window's menu and captions need, is read on a second
// thread while the application connects to the display; once it is
// connected, the same thread looks up the application's font in the font
// database (the costly part of the first text measured, shared by all
// threads) while the main window is being built. The widget style is the
// program's own (see app_style.h). `argc` and `argv` must outlive it.
class StartedApplication {
 public:
  StartedApplication(int& argc, char** argv);
  ~StartedApplication();
  StartedApplication(const StartedApplication&) = delete;
  StartedApplication& operator=(const StartedApplication&) = delete;

  QApplication& application() { return *application_; }
  // Waits until the font database is ready (at once when it is).
  void wait_for_fonts();

 private:
  std::thread fonts_;
  std::unique_ptr<QApplication> application_;
};

}  // namespace tallamor
