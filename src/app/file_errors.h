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
// Writes a whole file atomically: the bytes go to a new temporary file beside
// the target (named as below), are flushed and synced to the disk, and the
// temporary file is then renamed over the target, so that a failure or a kill
// at any moment leaves any previous file whole. A target that is a symbolic
// link is written where the link points; an existing target keeps its
// permissions; a target that is no plain file (a folder, a FIFO, a device) is
// refused with the access error number (75). Returns 0 or the error number.
int write_whole_file(const QString& path, const QByteArray& bytes);
// Copies a plain file of at most `limit` bytes the same way: the target is
// replaced whole, never seen half copied. Returns 0 or the error number.
int copy_whole_file(const QString& from, const QString& to, qint64 limit);

// The temporary file of a save is ".<name>.tallamor-save-XXXXXX": a dot (so
// it is hidden), the target's file name (its first 64 characters), the fixed
// marker ".tallamor-save-" and six random letters or digits. Only
// write_whole_file makes names of that shape, and a save cut short before its
// rename (a kill, a power cut) leaves one behind, whole but unused.
inline constexpr char kSaveMarker[] = ".tallamor-save-";
// A fresh temporary name for a save of the file named `target_name`.
QString save_temporary_name(const QString& target_name);
// True when `file_name` has exactly the shape of a save's temporary file.
bool is_save_leftover(const QString& file_name);
// Deletes the leftovers of cut saves in `folder`: the plain files (never a
// folder, nor a link or what it points to) named exactly like a save's
// temporary file; no other file is ever touched. Returns how many were
// removed; failures are ignored.
int remove_save_leftovers(const QString& folder);

// True when a file can be created in `folder` (tried for real, as permission
// bits tell nothing for a read-only mount or the superuser).
bool folder_is_writable(const QString& folder);

}  // namespace tallamor
