#pragma once
// The spelling list: 32 rows of five text columns, and its ".spl" file.
#include <QByteArray>
#include <QString>
#include <array>
#include <optional>

#include "core/file_errors.h"

namespace tallamor {

struct ListEntry {
  QString word;  // empty: the row is not in use
  QString misspell_1;
  QString misspell_2;
  QString sentence;   // with one "*" where the word belongs
  QString pronounce;  // wave file name, or a full path

  bool operator==(const ListEntry&) const = default;
};

inline constexpr int kListRows = 32;

// The largest list file read: 32 lines of five items, whose lengths the file
// does not limit (a Wave File entry may be a long path); lists made by the
// editor take a few KB.
inline constexpr FileBound kListFileBound{1024 * 1024, "a spelling list"};

struct SpellingList {
  std::array<ListEntry, kListRows> rows;
  bool operator==(const SpellingList&) const = default;
};

// The current list of the program (its path is AppSettings::list_path).
SpellingList& current_list();

// Parses a list file. Returns 0 with the 32 rows in `out`, or the error
// number (62 when the file ends early). A file of exactly 25 rows is whole:
// rows 25 to 31 come back empty. Lines past row 31 are ignored.
int read_spelling_list(const QByteArray& bytes, SpellingList& out);
// The 32 lines of a list file, every column trimmed of blanks at both ends.
QByteArray write_spelling_list(const SpellingList& list);

// Reads a list file from disk; 0 or the error number. When `failure` is
// given, it gets the number and, for a file that could not be read, why.
int load_spelling_list_file(const QString& path, SpellingList& out, ReadResult* failure = nullptr);
// Writes a list file safely (temporary file, then rename); 0 or the error number.
int save_spelling_list_file(const QString& path, const SpellingList& list);

// The main window caption for a list path ("Tallamor " alone for none).
QString caption_for_list(const QString& path);

// The refusal naming the path, for a path that the settings file cannot keep
// (it holds a double quote, which no text item can store); nothing for a path
// that can become the current list's.
std::optional<QString> list_path_problem(const QString& path);

}  // namespace tallamor
