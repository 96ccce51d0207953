#include "app/file_errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStorageInfo>
#include <QTemporaryFile>

#ifdef Q_OS_UNIX
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tallamor {

namespace {
bool bad_name(const QString& path) {
  return path.trimmed().isEmpty() || path.contains(QChar(0)) || QFileInfo(path).fileName().isEmpty();
}
}  // namespace

int open_read_error(const QString& path) {
  if (path.trimmed().isEmpty()) return file_error::kNotFound;
  if (bad_name(path)) return file_error::kBadFileName;
  const QFileInfo info(path);
  if (!info.absoluteDir().exists()) return file_error::kPathNotFound;
  if (!info.exists()) return file_error::kNotFound;
  if (info.isDir()) return file_error::kAccessError;
  if (!info.isReadable()) return file_error::kPermissionDenied;
  return file_error::kAccessError;
}

int write_error(const QString& path, QFileDevice::FileError error) {
  if (bad_name(path)) return file_error::kBadFileName;
  const QFileInfo info(path);
  if (!info.absoluteDir().exists()) return file_error::kPathNotFound;
  if (error == QFileDevice::ResourceError || error == QFileDevice::WriteError) {
    const QStorageInfo storage(info.absolutePath());
    if (storage.isValid() && storage.bytesAvailable() == 0) return file_error::kDiskFull;
    if (error == QFileDevice::ResourceError) return file_error::kDiskFull;
  }
  if (error == QFileDevice::OpenError || error == QFileDevice::PermissionsError) {
    const QFileInfo dir(info.absolutePath());
    if (!dir.isWritable() || (info.exists() && !info.isWritable())) return file_error::kPermissionDenied;
  }
  return file_error::kAccessError;
}

ReadResult read_whole_file(const QString& path) {
  ReadResult result;
  if (bad_name(path)) {
    result.error = path.trimmed().isEmpty() ? file_error::kNotFound : file_error::kBadFileName;
    return result;
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    result.error = open_read_error(path);
    return result;
  }
  result.bytes = file.readAll();
  if (file.error() != QFileDevice::NoError) result.error = file_error::kAccessError;
  return result;
}

ReadResult read_small_file(const QString& path, qint64 limit) {
  ReadResult result;
  if (bad_name(path)) {
    result.error = path.trimmed().isEmpty() ? file_error::kNotFound : file_error::kBadFileName;
    return result;
  }
#ifdef Q_OS_UNIX
  // Opened without blocking, then checked on the open descriptor, so that a
  // FIFO put in place of the file cannot hang the read.
  const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    result.error = open_read_error(path);
    return result;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size > limit) {
    ::close(fd);
    result.error = file_error::kAccessError;
    return result;
  }
  QFile file;
  if (!file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
    ::close(fd);
    result.error = file_error::kAccessError;
    return result;
  }
#else
  const QFileInfo info(path);
  if (info.exists() && (!info.isFile() || info.size() > limit)) {
    result.error = file_error::kAccessError;
    return result;
  }
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    result.error = open_read_error(path);
    return result;
  }
#endif
  // The file may grow after the check: read one byte past the limit at most.
  result.bytes = file.read(limit + 1);
  if (file.error() != QFileDevice::NoError || result.bytes.size() > limit) {
    result.bytes.clear();
    result.error = file_error::kAccessError;
  }
  return result;
}

int write_whole_file(const QString& path, const QByteArray& bytes) {
  if (bad_name(path)) return file_error::kBadFileName;
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return write_error(path, file.error());
  // A short write only shows as an error after the flush (commit would still
  // rename a cut file into place), so flush and check first.
  const bool written = file.write(bytes) == bytes.size() && file.flush() && file.error() == QFileDevice::NoError;
  if (!written) {
    const auto err = file.error();
    file.cancelWriting();
    return write_error(path, err == QFileDevice::NoError ? QFileDevice::WriteError : err);
  }
  if (!file.commit()) return write_error(path, file.error());
  return 0;
}

bool is_save_leftover(const QString& file_name, const QString& target_pattern) {
  static const QRegularExpression suffix(QStringLiteral("^(.+)\\.[A-Za-z0-9]{6}$"));
  const QRegularExpressionMatch match = suffix.match(file_name);
  if (!match.hasMatch()) return false;
  const QString target = match.captured(1);
  // Only "*" is a wildcard: any other character of a file name stands for itself.
  if (!target_pattern.contains(QLatin1Char('*'))) return target.compare(target_pattern, Qt::CaseInsensitive) == 0;
  QStringList parts = target_pattern.split(QLatin1Char('*'));
  for (QString& part : parts) part = QRegularExpression::escape(part);
  const QRegularExpression wildcard(QRegularExpression::anchoredPattern(parts.join(QStringLiteral(".*"))),
                                    QRegularExpression::CaseInsensitiveOption);
  return wildcard.match(target).hasMatch();
}

int remove_save_leftovers(const QString& folder, const QStringList& target_patterns) {
  if (folder.isEmpty()) return 0;
  int removed = 0;
  const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System);
  for (const QFileInfo& file : files) {
    if (file.isSymLink()) continue;
    for (const QString& pattern : target_patterns) {
      if (!is_save_leftover(file.fileName(), pattern)) continue;
      if (QFile::remove(file.filePath())) ++removed;
      break;
    }
  }
  return removed;
}

bool folder_is_writable(const QString& folder) {
  QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".tallamor-probe-XXXXXX")));
  return probe.open();
}

}  // namespace tallamor
