#pragma once
// The first steps of the program, before its main window: the environment
// the libraries read, and the application object.
#include <QApplication>
#include <QProcessEnvironment>
#include <QString>

#include <memory>

namespace tallamor {

// The address to give the session message bus when the libraries could only
// look for it by "autolaunch", and autolaunch cannot succeed: no bus address
// is set, there is no user bus at $XDG_RUNTIME_DIR/bus, and no "dbus-launch"
// is installed (in /usr/bin or on the PATH). Autolaunch forks the whole
// process only to find that out, which costs a large program several
// milliseconds of start-up. The address returned is that of the missing user
// bus, so the search ends at once with the same answer: no session bus.
// Empty when a bus may be found, and the environment is to be left alone.
QString unreachable_session_bus_address(const QProcessEnvironment& environment);

// The application object, made the quick way: the font configuration, which
// the first window's menu and captions need, is read on a second thread while
// the application connects to the display, and the widget style is the
// program's own (see app_style.h). `argc` and `argv` must outlive it.
std::unique_ptr<QApplication> make_application(int& argc, char** argv);

}  // namespace tallamor
