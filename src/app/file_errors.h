#pragma once
// Classic file error numbers, as shown in the program's failure messages.
#include <QFileDevice>
#include <QString>

namespace tallamor {

namespace file_error {
inline constexpr int kBadFileName = 52;
inline constexpr int kNotFound = 53;
inline constexpr int kDiskFull = 61;
inline constexpr int kInputPastEnd = 62;
inline constexpr int kPermissionDenied = 70;
inline constexpr int kAccessError = 75;
inline constexpr int kPathNotFound = 76;
}  // namespace file_error

// The number for a file that could not be opened for reading.
int open_read_error(const QString& path);
// The number for a file that could not be created or written.
int write_error(const QString& path, QFileDevice::FileError error);

struct ReadResult {
  int error = 0;  // 0 on success
  QByteArray bytes;
};
// Reads a whole file, giving the classic number when it cannot.
ReadResult read_whole_file(const QString& path);
// Reads a small file the user picked: only a regular file (never a FIFO,
// device or folder, which could block or never end) and at most `limit`
// bytes; anything else gives the access error number (75).
ReadResult read_small_file(const QString& path, qint64 limit);
// Writes a whole file through a temporary file and an atomic rename, so a
// failure leaves any previous file whole. Returns 0 or the error number.
int write_whole_file(const QString& path, const QByteArray& bytes);

}  // namespace tallamor
