#pragma once
// The rules of the list editor that need no window: the automatic Wave File
// name, what a cell may hold, the Text In word reader, the file comparison
// of Save and the deletion of a list's recordings with its question.
#include <QByteArray>
#include <QList>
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
// file has no escape for it) or a letter outside Windows-1252. A character
// beyond U+FFFF is one code point, never half of it.
std::optional<char32_t> first_unstorable(QStringView text);
// The message naming a letter that Windows-1252 cannot hold, shown whole
// (a lone surrogate, which shows as nothing, by its code: U+D83D).
QString unstorable_letter_text(char32_t ch);
// The message of a refused double quote key.
QString double_quote_text();

// Text In: what a plain word list brings into the grid.
struct TextInResult {
  // A word that was not taken because a list file cannot store one of its
  // characters: its line (from 1) and the first such character.
  struct Refusal {
    int line;
    char32_t character;
  };
  QStringList words;  // at most kListRows
  QList<Refusal> refused;
  // The lines holding the words after the last one the list could take
  // (0 when every word was taken).
  int first_dropped_line = 0;
  int last_dropped_line = 0;
};

// Reads a plain word list. The text is decoded by its byte-order mark
// (UTF-8, UTF-16 or UTF-32, either byte order), else as UTF-8 when it is
// valid UTF-8, else as Windows-1252. Each line is read on its own: items are
// separated by commas and by tabs (a tab never stays inside a word; words of
// more than one part, such as "ice cream", are written with a blank); a
// quoted item loses its quotes; blanks around an item and empty items are
// dropped; double quotes never come through. Other control characters never
// come through either (a vertical tab or form feed stands for a blank). A
// word holding a character that a list file cannot store is refused, naming
// its line, as typing it is; the words after the list's kListRows are
// dropped, naming their lines.
TextInResult read_text_in(const QByteArray& bytes);

// The message after a Text In from `path`, naming the refused words' lines
// and the dropped lines, or saying that the file holds no words; empty when
// every word of the file came in.
QString text_in_notice(const TextInResult& result, const QString& path);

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

// Wave Audio > Delete asks this, and then once more after "Do you really
// want to ".
inline const QString kDeleteRecordingsQuestion =
    QStringLiteral("Delete all wave audio files for this spelling list?");

// The first question of Delete: kDeleteRecordingsQuestion, then the
// recordings_to_delete (or that none will be), then the list's names that
// other lists use (`used_elsewhere`), which are kept.
QString delete_recordings_question(const std::array<QString, kListRows>& pronounce,
                                   const QSet<QString>& used_elsewhere);

// Deletes the recordings_to_delete and lower-cases the list's names of the
// Wave Files folder. Nothing is expanded as a wildcard; missing files are
// ignored.
void delete_list_recordings(std::array<QString, kListRows>& pronounce, const QSet<QString>& used_elsewhere);

}  // namespace tallamor
