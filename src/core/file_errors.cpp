#include "core/file_errors.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStorageInfo>

#include <filesystem>
#include <string_view>
#include <system_error>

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

bool file_exists(const QString& path, const FileBound& bound) {
  QFile file;
  return open_file(file, path, bound).error == 0;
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

namespace {

// The file a save writes: the path itself, or where its symbolic links lead
// (followed even when the last one dangles, so that the file is made there).
QString save_target(const QString& path) {
  QFileInfo info(path);
  for (int depth = 0; info.isSymLink(); ++depth) {
    if (depth == 40) return path;  // a loop of links: the rename replaces the link
    info.setFile(info.symLinkTarget());
  }
  return info.filePath();
}

bool is_random_character(char16_t c) {
  return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

constexpr qsizetype kMarkerSize = sizeof(kSaveMarker) - 1;
constexpr qsizetype kRandomSize = 6;
constexpr qsizetype kLongestNamePart = 64;

}  // namespace

QString save_temporary_name(const QString& target_name) {
  static constexpr char kCharacters[] = "0123456789abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ";
  QString name = QLatin1Char('.') + target_name.left(kLongestNamePart) + QLatin1String(kSaveMarker);
  for (qsizetype i = 0; i < kRandomSize; ++i)
    name += QLatin1Char(kCharacters[QRandomGenerator::global()->bounded(int(sizeof(kCharacters) - 1))]);
  return name;
}

bool is_save_leftover(const QString& file_name) {
  const qsizetype size = file_name.size();
  const qsizetype name_part = size - 1 - kMarkerSize - kRandomSize;
  if (name_part < 1 || name_part > kLongestNamePart || file_name[0] != QLatin1Char('.')) return false;
  if (QStringView(file_name).sliced(1 + name_part, kMarkerSize) != QLatin1String(kSaveMarker)) return false;
  for (qsizetype i = size - kRandomSize; i < size; ++i)
    if (!is_random_character(file_name[i].unicode())) return false;
  return true;
}

int write_whole_file(const QString& path, const QByteArray& bytes) {
  if (bad_name(path)) return file_error::kBadFileName;
  const QString target = save_target(path);
  const QFileInfo target_info(target);
  if (target_info.exists()) {
    if (!target_info.isFile()) return file_error::kAccessError;
    if (!target_info.isWritable()) return write_error(target, QFileDevice::PermissionsError);
  }
  const QDir folder = target_info.absoluteDir();
  QFile temporary;
  for (int attempt = 0; attempt < 100; ++attempt) {
    temporary.setFileName(folder.filePath(save_temporary_name(target_info.fileName())));
    if (temporary.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) break;
    // Only a name taken already is worth another try.
    if (!QFileInfo::exists(temporary.fileName())) return write_error(target, temporary.error());
  }
  if (!temporary.isOpen()) return write_error(target, QFileDevice::OpenError);
  const auto give_up = [&](QFileDevice::FileError error) {
    temporary.close();
    temporary.remove();
    return write_error(target, error == QFileDevice::NoError ? QFileDevice::WriteError : error);
  };
  if (target_info.exists()) temporary.setPermissions(target_info.permissions());
  if (temporary.write(bytes) != bytes.size() || !temporary.flush()) return give_up(temporary.error());
#ifdef Q_OS_UNIX
  // On the disk before the rename: a power cut then leaves the old file or
  // the new one, never an empty one.
  if (::fsync(temporary.handle()) != 0)
    return give_up(errno == ENOSPC || errno == EDQUOT ? QFileDevice::ResourceError : QFileDevice::WriteError);
#endif
  temporary.close();
  if (temporary.error() != QFileDevice::NoError) return give_up(temporary.error());
#ifdef Q_OS_UNIX
  const bool renamed =
      ::rename(QFile::encodeName(temporary.fileName()).constData(), QFile::encodeName(target).constData()) == 0;
#else
  std::error_code failure;
  std::filesystem::rename(std::filesystem::path(temporary.fileName().toStdWString()),
                          std::filesystem::path(target.toStdWString()), failure);
  const bool renamed = !failure;
#endif
  if (!renamed) {
    temporary.remove();
    return write_error(target, QFileDevice::RenameError);
  }
  return 0;
}

int copy_whole_file(const QString& from, const QString& to, const FileBound& bound) {
  const ReadResult source = read_file(from, bound);
  if (source.error != 0) return source.error;
  return write_whole_file(to, source.bytes);
}

int remove_save_leftovers(const QString& folder) {
  if (folder.isEmpty()) return 0;
  int removed = 0;
#ifdef Q_OS_UNIX
  // Read straight from the directory: this runs at every start on folders of
  // a few hundred files, where building file information for each entry
  // would cost far more. The marker is plain ASCII, so a cheap test of the
  // raw name comes first; only the rare candidate is decoded and looked at.
  const QByteArray encoded = QFile::encodeName(folder);
  DIR* dir = ::opendir(encoded.constData());
  if (dir == nullptr) return 0;
  const int dir_fd = ::dirfd(dir);
  while (const dirent* entry = ::readdir(dir)) {
    const std::string_view raw(entry->d_name);
    constexpr std::string_view marker(kSaveMarker);
    if (raw.size() < 1 + 1 + marker.size() + kRandomSize || raw.front() != '.') continue;
    if (raw.substr(raw.size() - kRandomSize - marker.size(), marker.size()) != marker) continue;
    if (!is_save_leftover(QFile::decodeName(entry->d_name))) continue;
    // Only a plain file is removed: never a folder, nor a link or what it points to.
    struct stat st {};
    if (::fstatat(dir_fd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode)) continue;
    if (::unlinkat(dir_fd, entry->d_name, 0) == 0) ++removed;
  }
  ::closedir(dir);
#else
  const QDir dir(folder);
  for (const QString& name :
       dir.entryList({QLatin1Char('*') + QLatin1String(kSaveMarker) + QLatin1Char('*')},
                     QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks, QDir::Unsorted)) {
    if (is_save_leftover(name) && QFile::remove(dir.filePath(name))) ++removed;
  }
#endif
  return removed;
}

bool folder_is_writable(const QString& folder) {
  // Named like a save's temporary file, so that a kill right now leaves
  // nothing the next start would not remove.
  QFile probe(QDir(folder).filePath(save_temporary_name(QStringLiteral("tallamor-probe"))));
  if (!probe.open(QIODevice::WriteOnly | QIODevice::NewOnly)) return false;
  probe.remove();
  return true;
}

}  // namespace tallamor
