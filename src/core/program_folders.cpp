#include "core/program_folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "core/app_settings.h"
#include "core/file_errors.h"

#ifndef TALLAMOR_RELATIVE_DATA_DIR
#define TALLAMOR_RELATIVE_DATA_DIR "../share/tallamor"
#endif

namespace tallamor {

namespace {

// Files that only a folder of delivered files holds; a user's folder gets
// settings, lists and descriptions, never pictures or voices.
const char* const kMarkers[] = {"titlepage.svg", "KERECT0.WAV"};

// The delivered settings, descriptions and lists are a few kilobytes.
constexpr FileBound kLargestDeliveredFile{1 << 20, "a delivered file"};

void copy_if_missing(const QString& from, const QString& to) {
  if (QFileInfo::exists(to) || !QFileInfo(from).isFile()) return;
  copy_whole_file(from, to, kLargestDeliveredFile);
  // Installed files are read-only; the user's copies must be writable.
  QFile::setPermissions(to, QFile::permissions(to) | QFileDevice::WriteOwner);
}

QString& data_folder() {
  static QString folder;
  return folder;
}

}  // namespace

QString delivered_folder() { return data_folder().isEmpty() ? run_time().ProgramFolder : data_folder(); }

QString delivered_file(const QString& name) {
  const QString folder = delivered_folder();
  return folder.isEmpty() ? name : folder + QLatin1Char('/') + name;
}

void set_data_folder(const QString& folder) { data_folder() = folder; }

QStringList sample_lists_folders() {
  QStringList folders;
  for (const QString& base : {run_time().ProgramFolder, delivered_folder()}) {
    if (base.isEmpty()) continue;
    const QString folder = QDir::cleanPath(QDir(base).filePath(QStringLiteral("Sample Lists")));
    if (!folders.contains(folder)) folders.append(folder);
  }
  return folders;
}

bool holds_program_files(const QString& folder) {
  if (folder.isEmpty()) return false;
  const QDir dir(folder);
  for (const char* name : kMarkers)
    if (!QFileInfo(dir.filePath(QString::fromLatin1(name))).isFile()) return false;
  return true;
}

QString installed_data_folder(const QString& executable_folder) {
  if (holds_program_files(executable_folder)) return QDir::cleanPath(executable_folder);
  const QString installed =
      QDir::cleanPath(QDir(executable_folder).filePath(QStringLiteral(TALLAMOR_RELATIVE_DATA_DIR)));
  return holds_program_files(installed) ? installed : QString();
}

QString per_user_program_folder() {
  QString base = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
  if (base.isEmpty()) base = QDir::home().filePath(QStringLiteral(".local/share"));
  return QDir(base).filePath(QStringLiteral("tallamor"));
}

bool lay_out_user_folder(const QString& folder, const QString& data_folder) {
  QDir dir(folder);
  if (!QDir().mkpath(folder)) return false;
  const QDir data(data_folder);
  copy_if_missing(data.filePath(QStringLiteral("tallamor.set")), dir.filePath(QStringLiteral("tallamor.set")));
  copy_if_missing(data.filePath(QStringLiteral("tm_wave.def")), dir.filePath(QStringLiteral("tm_wave.def")));
  // The user's descriptions start as the defaults.
  copy_if_missing(data.filePath(QStringLiteral("tm_wave.def")), dir.filePath(QStringLiteral("tm_wave.set")));
  dir.mkpath(QStringLiteral("Wave Files"));
  // The sample lists are copied once; lists the user changed or removed there
  // are the user's business afterwards.
  const QString lists = QStringLiteral("Sample Lists");
  if (!dir.exists(lists) && data.exists(lists)) {
    dir.mkpath(lists);
    const QDir from(data.filePath(lists));
    for (const QString& name : from.entryList({QStringLiteral("*.spl")}, QDir::Files))
      copy_if_missing(from.filePath(name), QDir(dir.filePath(lists)).filePath(name));
  }
  return true;
}

void choose_program_folder(const QString& executable_folder) {
  if (holds_program_files(QDir::currentPath())) return;  // the classic program folder
  const QString data = installed_data_folder(executable_folder);
  if (data.isEmpty()) return;  // nothing delivered anywhere: stay where started
  const QString folder = per_user_program_folder();
  if (!lay_out_user_folder(folder, data) || !QDir::setCurrent(folder)) return;
  set_data_folder(data);
}

}  // namespace tallamor
