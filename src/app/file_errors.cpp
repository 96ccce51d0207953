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
