/*
 * Holds the program's one current list and converts lists to and from their file form. A file is a
 * run of text items, five for each row in the order word, two misspellings, sentence, pronounce;
 * reader and writer must keep the same order. Loading and saving return 0 or an error code.
 */
#include "lists/spelling_list.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QWidget>
#include "core/app_settings.h"
#include "core/file_errors.h"
#include "core/item_file.h"

namespace tallamor {

SpellingList& current_list() {
  static SpellingList instance;
  return instance;
}

int read_spelling_list(const QByteArray& bytes, SpellingList& out) {
  // Filled aside and copied to out only on success, so a failed read leaves the caller's list as
  // it was.
  SpellingList list;
  ItemReader reader(bytes);
  for (int row = 0; row < kListRows; ++row) {
    ListEntry entry;
    QString* columns[] = {&entry.word, &entry.misspell_1, &entry.misspell_2, &entry.sentence, &entry.pronounce};
    for (QString* column : columns) {
      const auto item = reader.text();
      if (!item) {
        // A 25-row file (rows 0 to 24) is a whole list.
        if (row == 25) {
          out = list;
          return 0;
        }
        return kInputPastEnd;
      }
      *column = *item;
    }
    list.rows[row] = entry;
  }
  out = list;
  return 0;
}

QByteArray write_spelling_list(const SpellingList& list) {
  ItemWriter w;
  // Every row is written, blank ones too, so a saved file has 32 rows.
  for (const ListEntry& e : list.rows) {
    for (const QString* column : {&e.word, &e.misspell_1, &e.misspell_2, &e.sentence, &e.pronounce})
      w.trimmed_text(*column);
    w.end_line();
  }
  return w.bytes();
}

int load_spelling_list_file(const QString& path, SpellingList& out, ReadResult* failure) {
  ReadResult file = read_file(path, kListFileBound);
  if (file.error == 0) file.error = read_spelling_list(file.bytes, out);
  // Dropped before the copy, so failure carries the error without the file's contents.
  file.bytes.clear();
  if (failure) *failure = file;
  return file.error;
}

int save_spelling_list_file(const QString& path, const SpellingList& list) {
  return write_whole_file(path, write_spelling_list(list));
}

QString caption_for_list(const QString& path) {
  return path.isEmpty() ? kTitle : kTitle + QStringLiteral(" -  ") + path;
}

std::optional<QString> list_path_problem(const QString& path) {
  // No value means that the path can be used.
  if (!path.contains(QLatin1Char('"'))) return std::nullopt;
  return QStringLiteral("This list cannot be opened: its name or folder contains a double quote (\"), which "
                        "Tallamor cannot remember. Rename the file or folder without it and open the list "
                        "again.") +
         run_time().paragraph_break + path;
}

}  // namespace tallamor
