#pragma once
// Classic file error numbers, as shown in the program's failure messages.
#include <QFileDevice>
#include <QString>
#include <QStringList>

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

// The temporary file of an interrupted save: write_whole_file writes
// "<name>.XXXXXX" (six letters or digits) beside the target where the file
// system cannot make an unnamed temporary file, and a kill before the rename
// leaves it there, whole but unused. True when `file_name` is such a leftover
// of a file whose name matches `target_pattern` (a file name, or a pattern in
// which "*" stands for any characters, such as "*.wav"; letter case ignored).
bool is_save_leftover(const QString& file_name, const QString& target_pattern);
// Deletes the leftovers in `folder` of saves of the files matching any of the
// patterns. Returns how many were removed; failures are ignored.
int remove_save_leftovers(const QString& folder, const QStringList& target_patterns);

// True when a file can be created in `folder` (tried for real, as permission
// bits tell nothing for a read-only mount or the superuser).
bool folder_is_writable(const QString& folder);

}  // namespace tallamor
