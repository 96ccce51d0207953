#pragma once
// The data log "tm_data.log": one fixed-column line per report card, appended
// in the program folder so that a teacher or parent can follow a child's
// practice. The program only appends to it; the Progress window reads it
// (data_log_reader.h).
#include <QByteArray>
#include <QDate>
#include <QString>

#include "core/file_errors.h"

namespace tallamor {

struct ActivityTally;
struct AppSettings;

inline const QString kDataLogFileName = QStringLiteral("tm_data.log");
// The largest data log read: a line of about 150 bytes per activity played,
// over years of use.
inline constexpr FileBound kDataLogBound{qint64{512} * 1024 * 1024, "a data log"};
inline constexpr int kDataLogNameWidth = 21;
inline constexpr int kDataLogActivityWidth = 18;

// Two-digit month, hyphen, two-digit day, hyphen, four-digit year.
QString card_date_text(const QDate& date);

// The whole record, line end included: date, name (cut or filled to 21),
// activity (18), score (absent for Word Search), option, list path, and the
// misspelled words with "*" after those hinted before the first attempt.
QString data_log_line(const ActivityTally& tally, const AppSettings& settings, const QString& name,
                      const QDate& date);

// Appends the bytes to the file in one write, creating the file when needed.
// Whole lines only: when the write falls short the file is cut back to its
// previous size. Returns 0 or the file error number.
int append_whole_line(const QString& path, const QByteArray& line);

QString data_log_path();

// The record of a play's tally, settings and player, dated today, appended to
// the log in the program folder. A failure is reported in a message box, and
// the caller goes on.
void append_data_log(const ActivityTally& tally, const AppSettings& settings, const QString& name);

}  // namespace tallamor
