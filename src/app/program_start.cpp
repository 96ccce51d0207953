#include "app/program_start.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <fontconfig/fontconfig.h>
#include <unistd.h>

#include <future>

#include "app/app_style.h"

namespace tallamor {

namespace {

bool is_executable_file(const QString& path) {
  const QFileInfo info(path);
  return info.isFile() && info.isExecutable();
}

}  // namespace

QString unreachable_session_bus_address(const QProcessEnvironment& environment) {
  if (!environment.value(QStringLiteral("DBUS_SESSION_BUS_ADDRESS")).isEmpty()) return {};
  QString runtime = environment.value(QStringLiteral("XDG_RUNTIME_DIR"));
  if (runtime.isEmpty()) runtime = QStringLiteral("/run/user/%1").arg(getuid());
  const QString user_bus = QDir(runtime).filePath(QStringLiteral("bus"));
  if (QFileInfo::exists(user_bus)) return {};
  const QString launcher = QStringLiteral("dbus-launch");
  if (is_executable_file(QStringLiteral("/usr/bin/") + launcher)) return {};
  const QStringList path = environment.value(QStringLiteral("PATH")).split(QLatin1Char(':'), Qt::SkipEmptyParts);
  for (const QString& folder : path)
    if (is_executable_file(QDir(folder).filePath(launcher))) return {};
  return QStringLiteral("unix:path=") + user_bus;
}

StartedApplication::StartedApplication(int& argc, char** argv) {
  const QString bus = unreachable_session_bus_address(QProcessEnvironment::systemEnvironment());
  if (!bus.isEmpty()) qputenv("DBUS_SESSION_BUS_ADDRESS", bus.toLocal8Bit());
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
