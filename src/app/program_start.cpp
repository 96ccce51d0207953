#include "app/program_start.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <fontconfig/fontconfig.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <future>

#include "app/app_style.h"

namespace tallamor {

namespace {

bool is_executable_file(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

std::string value_of(const EnvironmentLookup& environment, const char* name) {
  const char* value = environment(name);
  return value != nullptr ? std::string(value) : std::string();
}

}  // namespace

// Plain C calls: this runs before anything else of the program, and Qt's file
// classes would cost their first use here.
std::string unreachable_session_bus_address(const EnvironmentLookup& environment) {
  if (!value_of(environment, "DBUS_SESSION_BUS_ADDRESS").empty()) return {};
  std::string runtime = value_of(environment, "XDG_RUNTIME_DIR");
  if (runtime.empty()) runtime = "/run/user/" + std::to_string(::getuid());
  const std::string user_bus = runtime + "/bus";
  struct stat info {};
  if (::stat(user_bus.c_str(), &info) == 0) return {};
  if (is_executable_file("/usr/bin/dbus-launch")) return {};
  const std::string path = value_of(environment, "PATH");
  std::size_t begin = 0;
  while (begin <= path.size()) {
    const std::size_t end = std::min(path.find(':', begin), path.size());
    if (end > begin && is_executable_file(path.substr(begin, end - begin) + "/dbus-launch")) return {};
    begin = end + 1;
  }
  return "unix:path=" + user_bus;
}

StartedApplication::StartedApplication(int& argc, char** argv) {
  const std::string bus = unreachable_session_bus_address([](const char* name) { return std::getenv(name); });
  if (!bus.empty()) ::setenv("DBUS_SESSION_BUS_ADDRESS", bus.c_str(), 1);
  std::promise<void> connected;
  std::future<void> connection = connected.get_future();
  fonts_ = std::thread([connection = std::move(connection)] {
    FcInit();
    connection.wait();
    // Measuring a text fills the font database and resolves the family and
    // its fallbacks; the main thread then only opens the font file.
    QFontMetrics(QGuiApplication::font()).horizontalAdvance(QStringLiteral("File"));
  });
  application_ = std::make_unique<QApplication>(argc, argv);
  QApplication::setStyle(new AppStyle);
  connected.set_value();
}

StartedApplication::~StartedApplication() { wait_for_fonts(); }

void StartedApplication::wait_for_fonts() {
  if (fonts_.joinable()) fonts_.join();
}

}  // namespace tallamor
