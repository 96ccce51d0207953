#include "app/file_errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStorageInfo>
#include <QTemporaryFile>

#include <algorithm>
#include <optional>
#include <vector>

#ifdef Q_OS_UNIX
#include <dirent.h>
#include <cerrno>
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

int read_error_number(ReadFailure failure) {
  switch (failure) {
    case ReadFailure::None:
      return 0;
    case ReadFailure::BadName:
      return file_error::kBadFileName;
    case ReadFailure::NotFound:
      return file_error::kNotFound;
    case ReadFailure::PathNotFound:
      return file_error::kPathNotFound;
    case ReadFailure::PermissionDenied:
      return file_error::kPermissionDenied;
    case ReadFailure::Folder:
    case ReadFailure::NotRegularFile:
    case ReadFailure::TooLarge:
    case ReadFailure::ReadFailed:
      break;
  }
  return file_error::kAccessError;
}

namespace {

// The one place where a read failure gets its number and its plain words.
ReadResult read_failure(ReadFailure failure, const FileBound& bound) {
  ReadResult result;
  result.failure = failure;
  result.error = read_error_number(failure);
  switch (failure) {
    case ReadFailure::PermissionDenied:
      result.reason = QStringLiteral("You have no permission to read this file or its folder.");
      break;
    case ReadFailure::Folder:
      result.reason = QStringLiteral("This is a folder, not a file.");
      break;
    case ReadFailure::NotRegularFile:
      result.reason = QStringLiteral("This is not a regular file (it is a device, a pipe or a socket), so it "
                                     "cannot be read.");
      break;
    case ReadFailure::TooLarge:
      result.reason = QStringLiteral("The file is too large for %1.").arg(QLatin1String(bound.kind));
      break;
    case ReadFailure::ReadFailed:
      result.reason = QStringLiteral("The file could not be read.");
      break;
    default:
      break;
  }
  return result;
}

// A missing file, or a missing folder on the way to it.
ReadFailure missing(const QString& path) {
  return QFileInfo(path).absoluteDir().exists() ? ReadFailure::NotFound : ReadFailure::PathNotFound;
}

#ifdef Q_OS_UNIX
ReadFailure failure_of_errno(int error, const QString& path) {
  switch (error) {
    case EACCES:
    case EPERM:
      return ReadFailure::PermissionDenied;
    case ENOENT:
      return missing(path);
    case ENOTDIR:
      return ReadFailure::PathNotFound;
    case ENAMETOOLONG:
      return ReadFailure::BadName;
    case EISDIR:
      return ReadFailure::Folder;
    case ENXIO:  // a socket, or a device with nothing behind it
    case ENODEV:
      return ReadFailure::NotRegularFile;
    default:
      return ReadFailure::ReadFailed;
  }
}

ReadFailure failure_of_mode(const struct stat& st, const FileBound& bound) {
  if (S_ISDIR(st.st_mode)) return ReadFailure::Folder;
  if (!S_ISREG(st.st_mode)) return ReadFailure::NotRegularFile;
  if (st.st_size > bound.bytes) return ReadFailure::TooLarge;
  return ReadFailure::None;
}
#endif

}  // namespace

ReadResult open_file(QFile& file, const QString& path, const FileBound& bound) {
  if (path.trimmed().isEmpty()) return read_failure(ReadFailure::NotFound, bound);
  if (bad_name(path)) return read_failure(ReadFailure::BadName, bound);
#ifdef Q_OS_UNIX
  const QByteArray name = QFile::encodeName(path);
  // Looked at before the open, so that no device is ever opened (opening
  // one can have effects of its own)...
  struct stat st {};
  if (::stat(name.constData(), &st) != 0) return read_failure(failure_of_errno(errno, path), bound);
  if (const ReadFailure refused = failure_of_mode(st, bound); refused != ReadFailure::None)
    return read_failure(refused, bound);
  // ...then opened without blocking and looked at again on the descriptor, so
  // that a FIFO put in the file's place meanwhile cannot hang the read.
  int fd = -1;
  do {
    fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return read_failure(failure_of_errno(errno, path), bound);
  ReadFailure refused = ::fstat(fd, &st) != 0 ? ReadFailure::ReadFailed : failure_of_mode(st, bound);
  if (refused == ReadFailure::None && !file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle))
    refused = ReadFailure::ReadFailed;
  if (refused != ReadFailure::None) {
    ::close(fd);
    return read_failure(refused, bound);
  }
#else
  const QFileInfo info(path);
  if (!info.exists()) return read_failure(missing(path), bound);
  if (info.isDir()) return read_failure(ReadFailure::Folder, bound);
  if (!info.isFile()) return read_failure(ReadFailure::NotRegularFile, bound);
  if (info.size() > bound.bytes) return read_failure(ReadFailure::TooLarge, bound);
  file.setFileName(path);
  if (!file.open(QIODevice::ReadOnly))
    return read_failure(info.isReadable() ? ReadFailure::ReadFailed : ReadFailure::PermissionDenied, bound);
#endif
  return {};
}

ReadResult read_file(const QString& path, const FileBound& bound) {
  QFile file;
  ReadResult result = open_file(file, path, bound);
  if (result.error != 0) return result;
  // The buffer is sized by the file, not by the bound (which may be large);
  // a file that grows after the check is read on up to one byte past the
  // bound at most.
  const qint64 size = file.size();
  result.bytes.resize(static_cast<qsizetype>(std::min(size, bound.bytes) + 1));
  qint64 got = 0;
  for (;;) {
    if (got == result.bytes.size()) {
      if (got > bound.bytes) break;
      result.bytes.resize(static_cast<qsizetype>(std::min(got * 2, bound.bytes + 1)));
    }
    const qint64 n = file.read(result.bytes.data() + got, result.bytes.size() - got);
    if (n < 0) return read_failure(ReadFailure::ReadFailed, bound);
    if (n == 0) break;
    got += n;
  }
  if (got > bound.bytes) return read_failure(ReadFailure::TooLarge, bound);
  result.bytes.truncate(static_cast<qsizetype>(got));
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

namespace {

// "<target>.XXXXXX": the target's name, or an empty string for any other name.
// A cheap test first, as folders hold many files and few leftovers.
QString leftover_target(const QString& file_name) {
  const qsizetype dot = file_name.size() - 7;
  if (dot < 1 || file_name[dot] != QLatin1Char('.')) return {};
  for (qsizetype i = dot + 1; i < file_name.size(); ++i) {
    const char16_t c = file_name[i].unicode();
    const bool letter_or_digit = (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
    if (!letter_or_digit) return {};
  }
  return file_name.left(dot);
}

// A target pattern: a file name, or a pattern in which only "*" is a wildcard
// (any other character of a file name stands for itself); letter case ignored.
// A wildcard pattern is compiled when it is first needed.
class TargetPattern {
 public:
  explicit TargetPattern(const QString& pattern) : pattern_(pattern) {}
  bool matches(const QString& target) const {
    if (!pattern_.contains(QLatin1Char('*'))) return target.compare(pattern_, Qt::CaseInsensitive) == 0;
    if (!wildcard_) {
      QStringList parts = pattern_.split(QLatin1Char('*'));
      for (QString& part : parts) part = QRegularExpression::escape(part);
      wildcard_ = QRegularExpression(QRegularExpression::anchoredPattern(parts.join(QStringLiteral(".*"))),
                                     QRegularExpression::CaseInsensitiveOption);
    }
    return wildcard_->match(target).hasMatch();
  }

 private:
  QString pattern_;
  mutable std::optional<QRegularExpression> wildcard_;
};

// The names of the entries in `folder`, read straight from the directory:
// this runs at every start on folders of a few hundred files, where building
// file information for each entry would cost far more.
QStringList entry_names(const QString& folder) {
#ifdef Q_OS_UNIX
  QStringList names;
  DIR* dir = ::opendir(QFile::encodeName(folder).constData());
  if (dir == nullptr) return names;
  while (const dirent* entry = ::readdir(dir)) names << QFile::decodeName(entry->d_name);
  ::closedir(dir);
  return names;
#else
  return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Unsorted);
#endif
}

}  // namespace

bool is_save_leftover(const QString& file_name, const QString& target_pattern) {
  const QString target = leftover_target(file_name);
  return !target.isEmpty() && TargetPattern(target_pattern).matches(target);
}

int remove_save_leftovers(const QString& folder, const QStringList& target_patterns) {
  if (folder.isEmpty()) return 0;
  std::vector<TargetPattern> patterns;
  for (const QString& pattern : target_patterns) patterns.emplace_back(pattern);
  int removed = 0;
  const QDir dir(folder);
  for (const QString& name : entry_names(folder)) {
    const QString target = leftover_target(name);
    if (target.isEmpty()) continue;
    if (std::none_of(patterns.begin(), patterns.end(), [&](const TargetPattern& p) { return p.matches(target); }))
      continue;
    // Only a plain file is removed: never a folder, nor a link or what it points to.
    const QString path = dir.filePath(name);
    const QFileInfo info(path);
    if (info.isSymLink() || !info.isFile()) continue;
    if (QFile::remove(path)) ++removed;
  }
  return removed;
}

bool folder_is_writable(const QString& folder) {
  QTemporaryFile probe(QDir(folder).filePath(QStringLiteral(".tallamor-probe-XXXXXX")));
  return probe.open();
}

}  // namespace tallamor
