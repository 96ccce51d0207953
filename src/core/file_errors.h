#pragma once
// Classic file error numbers, as shown in the program's failure messages.
#include <QFile>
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

// The number for a file that could not be created or written.
int write_error(const QString& path, QFileDevice::FileError error);

// Why a file could not be read. Each failure has its classic number
// (read_error_number); several share 75, so the failure itself says which.
enum class ReadFailure {
  None,
  BadName,           // 52
  NotFound,          // 53
  PathNotFound,      // 76
  PermissionDenied,  // 70
  Folder,            // 75: a folder where a file was wanted
  NotRegularFile,    // 75: a device, a FIFO or a socket
  TooLarge,          // 75: larger than its format allows
  ReadFailed,        // 75: the read itself failed
};
int read_error_number(ReadFailure failure);

// The largest file of a format that the program reads, and what such a file
// is called in a message ("a word list"). Every format read from outside the
// program names one: generous, but finite.
struct FileBound {
  qint64 bytes;
  const char* kind;
};

struct ReadResult {
  int error = 0;  // 0 on success, else the classic number
  ReadFailure failure = ReadFailure::None;
  // The failure in plain words: for 70 and 75, whose numbers alone do not
  // say what is wrong; empty otherwise (the number says it).
  QString reason;
  QByteArray bytes;
};

// Reads a whole file of a format. Only a regular file is read: a FIFO, a
// device, a socket or a folder could block or never end, so the file is
// checked before it is opened, opened without blocking and checked again on
// the open descriptor. A file larger than `bound` is refused unread. Every
// file from outside the program (lists, settings, feedback tables, data log,
// sounds, help pages, files picked by the user) is read through here.
ReadResult read_file(const QString& path, const FileBound& bound);
// Opens a file for reading under the same checks, for a reader that takes it
// piece by piece. On failure `file` stays closed and the result says why; its
// bytes are always empty.
ReadResult open_file(QFile& file, const QString& path, const FileBound& bound);
// True when `path` names a regular file within `bound` that can be opened
// for reading: open_file's checks, so never blocking.
bool file_exists(const QString& path, const FileBound& bound);

// Writes a whole file atomically: the bytes go to a new temporary file beside
// the target (named as below), are flushed and synced to the disk, and the
// temporary file is then renamed over the target, so that a failure or a kill
// at any moment leaves any previous file whole. A target that is a symbolic
// link is written where the link points; an existing target keeps its
// permissions; a target that is no plain file (a folder, a FIFO, a device) is
// refused with the access error number (75). Returns 0 or the error number.
int write_whole_file(const QString& path, const QByteArray& bytes);
// Copies a regular file within its format's bound the same way: the target
// is replaced whole, never seen half copied. Returns 0 or the error number.
int copy_whole_file(const QString& from, const QString& to, const FileBound& bound);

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
