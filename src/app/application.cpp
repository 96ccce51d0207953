#include "app/application.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QOperatingSystemVersion>
#include <QSysInfo>
#include <QTimer>
#include <optional>

#include "access/options_password.h"
#include "core/app_settings.h"
#include "core/extra_options.h"
#include "core/file_errors.h"
#include "core/messages.h"
#include "core/settings_file.h"
#include "sound/feedback_sounds.h"

namespace tallamor {

bool& program_folder_read_only() {
  static bool read_only = false;
  return read_only;
}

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
  ReadResult file = read_file(settings_file_path(), kSettingsFileBound);
  if (file.error == 0) file.error = read_settings(file.bytes, {&app_settings(), &password_codes(), &hall_of_fame()});
  repair_ranges(app_settings());
  app_settings().list_path = resolve_list_path(app_settings().list_path, run_time().ProgramFolder);
  if (file.error != 0) show_error(read_error_text(QStringLiteral("Settings File Read Error  "), file));
}

namespace {

// What the settings file and the options file hold, as last written.
struct WrittenSettings {
  AppSettings settings;
  PasswordCodes password{};
  HallOfFameTable hall_of_fame;
  ExtraOptions options;

  bool matches_current() const {
    return settings == app_settings() && password == options_password() && hall_of_fame == tallamor::hall_of_fame() &&
           options == extra_options();
  }
};

std::optional<WrittenSettings>& settings_last_written() {
  static std::optional<WrittenSettings> written;
  return written;
}

void note_settings_written() { settings_last_written() = WrittenSettings{app_settings(), options_password(), hall_of_fame(), extra_options()}; }

struct ChangeWatch {
  QMetaObject::Connection connection;
  QMetaObject::Connection awake_connection;
  bool save_pending = false;
};

ChangeWatch& settings_change_watch() {
  static ChangeWatch watch;
  return watch;
}

void save_settings_if_changed() {
  ChangeWatch& watch = settings_change_watch();
  watch.save_pending = false;
  if (!watch.connection || !settings_last_written() || settings_last_written()->matches_current()) return;
  save_settings();
}

}  // namespace

void save_settings_when_changed() {
  note_settings_written();
  ChangeWatch& watch = settings_change_watch();
  QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
  if (watch.connection || dispatcher == nullptr) return;
  // The event loop is about to wait, or a loop that handles what is there
  // without waiting (processEvents) has had a turn.
  const auto look = [] {
    ChangeWatch& w = settings_change_watch();
    if (w.save_pending || !settings_last_written() || settings_last_written()->matches_current()) return;
    w.save_pending = true;
    QTimer::singleShot(0, QCoreApplication::instance(), &save_settings_if_changed);
  };
  watch.connection = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, dispatcher, look);
  watch.awake_connection = QObject::connect(dispatcher, &QAbstractEventDispatcher::awake, dispatcher, look);
}

void stop_saving_settings_when_changed() {
  ChangeWatch& watch = settings_change_watch();
  QObject::disconnect(watch.connection);
  QObject::disconnect(watch.awake_connection);
  watch.connection = {};
  watch.awake_connection = {};
  settings_last_written().reset();
}

void save_settings() {
  // Noted first: a write that fails is not tried again until something
  // changes (its failure has been told, or the folder is read-only).
  note_settings_written();
  encode_password();
  const QByteArray bytes = write_settings(app_settings(), password_codes(), hall_of_fame());
  const int error = write_whole_file(settings_file_path(), bytes);
  // A read-only program folder was reported at start-up, once.
  if (error != 0 && program_folder_read_only()) return;
  if (error != 0) show_error(file_error_text(QStringLiteral("Settings File Write Error  "), error));
  // The options of their own file are saved with the settings; a failure
  // there keeps the earlier file and is not reported.
  save_extra_options();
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
  // Saves cut short before their rename leave their temporary file behind,
  // named as no other file is: remove those in the folders saved into.
  remove_save_leftovers(rt.ProgramFolder);
  remove_save_leftovers(rt.WaveFilesFolder);
  load_settings();
  if (!app_settings().list_path.isEmpty()) {
    const QString list_folder = QFileInfo(app_settings().list_path).absolutePath();
    if (list_folder != rt.ProgramFolder && list_folder != rt.WaveFilesFolder) remove_save_leftovers(list_folder);
  }
  program_folder_read_only() = !folder_is_writable(rt.ProgramFolder);
  if (program_folder_read_only())
    show_refusal(kReadOnlyFolderMessage + rt.paragraph_break + QDir::toNativeSeparators(rt.ProgramFolder));
  load_extra_options();
  decode_password();
  load_feedback_sounds();
  rt.windows_name = system_name();
}

}  // namespace tallamor
