#pragma once
// The rules of the list editor that need no window: the automatic Wave File
// name, what a cell may hold, the Text In word reader, the file comparison
// of Save and the deletion of a list's recordings.
#include <QByteArray>
#include <QSet>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "lists/spelling_list.h"

namespace tallamor {

// editor_path while the grid belongs to no file (with its trailing blank).
inline const QString kNewFileName = QStringLiteral("(New File) ");

// Typing limits of the five columns (word, misspell_1, misspell_2,
// sentence, pronounce). A list file sets no limit.
inline constexpr std::array<int, 5> kCellLimits = {25, 30, 30, 100, 100};
// The largest file Text In reads: a plain list of words, of which it takes
// 32 (a text saved as UTF-16 takes twice the bytes).
inline constexpr FileBound kTextInBound{1024 * 1024, "a word list"};

// The Wave File cell after the word cell of its row lost the focus: the
// trimmed lower-case word plus ".wav" when the cell is empty and the word is
// not; empty when the word is empty; otherwise unchanged.
QString automatic_wave_name(const QString& word, const QString& pronounce);

// The first character that a list file cannot hold: a double quote (the
// file has no escape for it) or a letter outside Windows-1252.
std::optional<QChar> first_unstorable(QStringView text);
// The message naming a letter that Windows-1252 cannot hold.
QString unstorable_letter_text(QChar ch);
// The message of a refused double quote key.
QString double_quote_text();

// Text In: the words of a plain word list, at most 32. Items are separated
// by commas and line ends; a quoted item loses its quotes; blanks around an
// item and empty items are dropped; double quotes never come through.
// A text that starts with a byte-order mark is read in its encoding (UTF-8,
// UTF-16 or UTF-32, either byte order), any other as Windows-1252. Control
// characters never come through (a tab stands for a blank), and a letter
// that a list file cannot store comes in as "?", as a save would write it.
QStringList read_text_in_words(const QByteArray& bytes);

// Whether two paths name the same file (cleaned absolute paths).
bool same_file_path(const QString& a, const QString& b);

// The most list files read in one folder when looking for the recordings
// that other lists use.
inline constexpr int kOtherListsBound = 1000;

// The recordings in the Wave Files folder that the lists in the folders name
// in their Wave File column, as names in capitals. Every ".spl" file of each
// folder is read (the first kOtherListsBound by name) through the list
// reader, except the list at `except`; files that cannot be read as lists
// are passed over. Explicit paths name no recording of the folder.
QSet<QString> recordings_named_by_lists(const QStringList& folders, const QString& except);

// The recordings that Delete removes for a list's Wave File names: each name
// of the Wave Files folder once, in row order, except those that another
// list names (`used_elsewhere`, in capitals: letter case aside). Explicit
// paths, empty names and names that could reach outside the folder (a path
// separator, ":" or "..") are never deleted.
QStringList recordings_to_delete(const std::array<QString, kListRows>& pronounce,
                                 const QSet<QString>& used_elsewhere);

// Deletes the recordings_to_delete and lower-cases the list's names of the
// Wave Files folder. Nothing is expanded as a wildcard; missing files are
// ignored.
void delete_list_recordings(std::array<QString, kListRows>& pronounce, const QSet<QString>& used_elsewhere);

}  // namespace tallamor
