#include "app/application.h"

#include <QDir>
#include <QOperatingSystemVersion>
#include <QSysInfo>

#include "access/options_password.h"
#include "app/app_settings.h"
#include "app/file_errors.h"
#include "app/messages.h"
#include "app/settings_file.h"
#include "sound/feedback_sounds.h"

namespace tallamor {

QString resolve_list_path(const QString& path, const QString& folder) {
  if (path.isEmpty() || folder.isEmpty() || QDir::isAbsolutePath(path)) return path;
  // A drive or network path of another system is left as it is.
  if ((path.size() >= 2 && path[1] == QLatin1Char(':')) || path.startsWith(QStringLiteral("\\\\"))) return path;
  QString relative = path;
  relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
  return QDir::toNativeSeparators(QDir::cleanPath(QDir(folder).absoluteFilePath(relative)));
}

QString settings_file_path() { return QDir(run_time().ProgramFolder).filePath(kSettingsFileName); }

void load_settings() {
  const ReadResult file = read_whole_file(settings_file_path());
  int error = file.error;
  if (error == 0) error = read_settings(file.bytes, {&app_settings(), &password_codes(), &hall_of_fame()});
  repair_ranges(app_settings());
  app_settings().list_path = resolve_list_path(app_settings().list_path, run_time().ProgramFolder);
  if (error != 0) show_error(file_error_text(QStringLiteral("Settings File Read Error  "), error));
}

void save_settings() {
  encode_password();
  const QByteArray bytes = write_settings(app_settings(), password_codes(), hall_of_fame());
  const int error = write_whole_file(settings_file_path(), bytes);
  if (error != 0) show_error(file_error_text(QStringLiteral("Settings File Write Error  "), error));
}

namespace {
QString system_name() {
  const auto os = QOperatingSystemVersion::current();
  if (os.type() == QOperatingSystemVersion::Windows)
    return windows_name_for(os.majorVersion(), os.minorVersion());
  return QSysInfo::prettyProductName();
}
}  // namespace

void initialise_application() {
  RunTimeValues& rt = run_time();
  rt.line_break = QStringLiteral("\r\n");
  rt.paragraph_break = QStringLiteral("\r\n\r\n");
  rt.ProgramFolder = QDir::currentPath();
  rt.WaveFilesFolder = QDir(rt.ProgramFolder).filePath(QStringLiteral("Wave Files"));
  load_settings();
  decode_password();
  load_feedback_sounds();
  rt.windows_name = system_name();
}

}  // namespace tallamor
