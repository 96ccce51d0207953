#include "records/data_log.h"

#include <QDir>
#include <QFile>

#include "core/app_settings.h"
#include "core/cp1252.h"
#include "core/file_errors.h"
#include "core/messages.h"
#include "records/activity_tally.h"

namespace tallamor {

QString card_date_text(const QDate& date) { return date.toString(QStringLiteral("MM-dd-yyyy")); }

namespace {

QString option_column(const ActivityTally& tally, const AppSettings& settings) {
  if (is_word_search(tally)) return QStringLiteral("n/a           ");
  const OptionSetting option = option_setting(settings);
  switch (option.kind) {
    case OptionSetting::Kind::VoiceOnly: return QStringLiteral("Voice Only    ");
    case OptionSetting::Kind::FlashWord:
      // The delay is written as a number with its leading blank, then two
      // blanks: 14 columns for one digit, 15 for two.
      return QStringLiteral("Flash Word ") + QString::number(option.flash_delay) + QStringLiteral("  ");
    case OptionSetting::Kind::WordPreview: return QStringLiteral("Word Preview  ");
    case OptionSetting::Kind::WordView: break;
  }
  return QStringLiteral("Word View     ");
}

}  // namespace

QString data_log_line(const ActivityTally& tally, const AppSettings& settings, const QString& name,
                      const QDate& date) {
  QString line = card_date_text(date);
  line += QStringLiteral("  ");
  // The sign-in takes up to 25 characters; the column holds 21, and the rest
  // of the record keeps its columns.
  line += name.leftJustified(kDataLogNameWidth, QLatin1Char(' '), true);
  line += tally.activity_title.leftJustified(kDataLogActivityWidth, QLatin1Char(' '));
  if (!is_word_search(tally)) line += QString::number(tally_score(tally)).rightJustified(3) + QStringLiteral("%  ");
  line += option_column(tally, settings);
  line += settings.list_path;
  const int n = std::min<int>(tally.word_count, static_cast<int>(tally.word_correct.size()));
  for (int i = 0; i < n; ++i) {
    if (tally.word_correct[i]) continue;
    line += QStringLiteral("  ") + tally.words[i];
    if (i < static_cast<int>(tally.word_hinted.size()) && tally.word_hinted[i]) line += QLatin1Char('*');
  }
  line += QStringLiteral("\r\n");
  return line;
}

int append_whole_line(const QString& path, const QByteArray& line) {
  QFile file(path);
  // Unbuffered, so that the one write below reaches the file at once and its
  // count says how much really arrived.
  if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Unbuffered))
    return write_error(path, file.error());
  const qint64 before = file.size();
  const qint64 written = file.write(line);
  if (written == line.size()) return 0;
  const QFileDevice::FileError error = file.error();
  // Never leave half a record behind.
  if (written > 0) file.resize(before);
  if (written >= 0) return file_error::kDiskFull;
  return write_error(path, error == QFileDevice::NoError ? QFileDevice::WriteError : error);
}

QString data_log_path() { return QDir(run_time().ProgramFolder).filePath(kDataLogFileName); }

void append_data_log(const ActivityTally& tally, const AppSettings& settings, const QString& name) {
  const QString path = data_log_path();
  const QString line = data_log_line(tally, settings, name, QDate::currentDate());
  const int error = append_whole_line(path, encode_cp1252(line));
  if (error != 0) show_error(file_error_text(QStringLiteral("Data Log Write Error  "), error, QDir::toNativeSeparators(path)));
}

}  // namespace tallamor
