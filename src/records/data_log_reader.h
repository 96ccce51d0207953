#pragma once
// Reads the data log back: one record per well-formed line, in file order.
// Lines that do not have the log's fixed columns are skipped and counted,
// never fatal. One pass over the bytes.
#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

#include "app/activity_kind.h"

namespace tallamor {

struct DataLogRecord {
  QDate date;
  QString name;  // as logged, trailing blanks removed; empty: nobody signed in
  ActivityKind activity = ActivityKind::Words;
  int score = -1;  // percent; -1 for Word Search, which logs no score
  QString option;  // "Word View", "Flash Word 3", ..., "n/a"
  QString list_path;
  QStringList misspelled;  // in the order logged, without the hint mark
};

struct DataLog {
  std::vector<DataLogRecord> records;
  int skipped = 0;  // lines that could not be read
};

// One line without its line end; nothing when it is not a record.
std::optional<DataLogRecord> parse_data_log_line(const QString& line);
DataLog parse_data_log(const QByteArray& bytes);

// Reads the file; a missing file gives error 53 and an empty log.
int read_data_log_file(const QString& path, DataLog& out);

// The names found in the log, the one with the latest record first (a later
// line wins a tie of dates); the blank name is among them when logged.
QStringList names_by_recency(const DataLog& log);

// One point of a child's progress: the date of a record and its percentage
// (Word Search, which logs no score, counts as all words found: 100).
struct ProgressPoint {
  QDate date;
  int percent = 0;
};
// The points of one child, per activity, in log order; `activity` empty
// means every activity.
std::vector<std::pair<ActivityKind, std::vector<ProgressPoint>>> progress_of(
    const DataLog& log, const QString& name, std::optional<ActivityKind> activity);

// The words that child misspelled, most often first (then alphabetical),
// with their counts.
std::vector<std::pair<QString, int>> misspelled_counts(const DataLog& log, const QString& name,
                                                       std::optional<ActivityKind> activity);

// The earliest and latest date of the child's records (invalid when none).
std::pair<QDate, QDate> period_of(const DataLog& log, const QString& name, std::optional<ActivityKind> activity);

// "Words", "Sentence Complete", ... as shown to the user.
QString activity_display_name(ActivityKind kind);

}  // namespace tallamor
