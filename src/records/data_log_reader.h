#pragma once
// Reads the data log back for the Progress window: one pass over the bytes,
// read in pieces, each line either a record or counted as unreadable (never
// fatal). Lines are parsed where they lie, as Windows-1252 bytes; only what
// is shown is ever turned into text.
#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>

#include "core/activity_kind.h"
#include "records/progress_log.h"


namespace tallamor {

// The fields of one record line, as views into the line's bytes.
struct DataLogFields {
  QDate date;
  QByteArrayView name;  // trailing blanks removed; empty: nobody signed in
  ActivityKind activity = ActivityKind::Words;
  int score = -1;  // percent; -1 for Word Search, which logs no score
  QByteArrayView option;  // "Word View", "Flash Word 3", ..., "n/a"
  QByteArrayView list_path;
  QByteArrayView misspelled;  // "  word*  word": taken apart by next_misspelled_word
};

// One line without its line end; nothing when it is not a record.
std::optional<DataLogFields> parse_data_log_fields(QByteArrayView line);
// Takes the next misspelled word off the front of `rest` (the hint mark "*"
// dropped); empty when there is none left.
QByteArrayView next_misspelled_word(QByteArrayView& rest);

// One record as text, for whoever needs the whole of it.
struct DataLogRecord {
  QDate date;
  QString name;
  ActivityKind activity = ActivityKind::Words;
  int score = -1;
  QString option;
  QString list_path;
  QStringList misspelled;  // in the order logged, without the hint mark
};
std::optional<DataLogRecord> parse_data_log_line(const QString& line);

// Cuts bytes into lines as they arrive, in pieces of any size, and hands
// each to the log. A line longer than any record can be is unreadable, and
// is skipped without being kept.
class DataLogLineReader {
 public:
  explicit DataLogLineReader(ProgressLog& log) : log_(log) {}
  void feed(QByteArrayView bytes);
  // The last line, when the bytes do not end with a line end; then the log's
  // indexes are built.
  void finish();

 private:
  void line(QByteArrayView raw);
  ProgressLog& log_;
  QByteArray partial_;
  bool overlong_ = false;
};

ProgressLog parse_data_log(QByteArrayView bytes);

// Reads the file in pieces into `out`; a missing file gives error 53 and an
// empty log.
int read_data_log_file(const QString& path, ProgressLog& out);

}  // namespace tallamor
