#include "records/data_log_reader.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <array>
#include <map>

#include "app/cp1252.h"
#include "app/file_errors.h"
#include "records/data_log.h"

namespace tallamor {

namespace {

constexpr int kDateWidth = 10;
constexpr int kNameStart = kDateWidth + 2;
constexpr int kActivityStart = kNameStart + kDataLogNameWidth;
constexpr int kScoreStart = kActivityStart + kDataLogActivityWidth;
constexpr int kScoreWidth = 6;

// Logged activity titles, trimmed, by activity number.
constexpr std::array<const char*, 6> kTitles = {"WORDS",         "SENTENCE COMPLETE", "WORD SCRAMBLE",
                                                "SENTENCE CORRECT", "WORD SEARCH",    "JOIN LETTERS"};

std::optional<ActivityKind> activity_of(QStringView column) {
  const QStringView title = column.trimmed();
  for (std::size_t i = 0; i < kTitles.size(); ++i)
    if (title == QLatin1String(kTitles[i])) return static_cast<ActivityKind>(i);
  return std::nullopt;
}

bool all_digits(QStringView text) {
  return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c.isDigit(); });
}

QDate date_of(QStringView text) {
  // MM-DD-YYYY
  if (text.size() != kDateWidth || text[2] != QLatin1Char('-') || text[5] != QLatin1Char('-')) return {};
  if (!all_digits(text.mid(0, 2)) || !all_digits(text.mid(3, 2)) || !all_digits(text.mid(6, 4))) return {};
  return QDate(text.mid(6, 4).toInt(), text.mid(0, 2).toInt(), text.mid(3, 2).toInt());
}

// The option column at `at`; returns its length, or -1.
int option_length(QStringView rest, QString& option) {
  static const std::array<const char*, 4> fixed = {"Voice Only    ", "Word Preview  ", "Word View     ",
                                                   "n/a           "};
  for (const char* text : fixed) {
    const QLatin1String f(text);
    if (rest.startsWith(f)) {
      option = QString(f).trimmed();
      return static_cast<int>(f.size());
    }
  }
  const QLatin1String flash("Flash Word ");
  if (!rest.startsWith(flash)) return -1;
  int end = flash.size();
  while (end < rest.size() && rest[end].isDigit()) ++end;
  if (end == flash.size() || rest.mid(end, 2) != QLatin1String("  ")) return -1;
  option = rest.left(end).toString();
  return end + 2;
}

}  // namespace

QString activity_display_name(ActivityKind kind) {
  switch (kind) {
    case ActivityKind::Words: return QStringLiteral("Words");
    case ActivityKind::SentenceComplete: return QStringLiteral("Sentence Complete");
    case ActivityKind::WordScramble: return QStringLiteral("Word Scramble");
    case ActivityKind::SentenceCorrect: return QStringLiteral("Sentence Correct");
    case ActivityKind::WordSearch: return QStringLiteral("Word Search");
    case ActivityKind::JoinLetters: return QStringLiteral("Join Letters");
  }
  return QString();
}

std::optional<DataLogRecord> parse_data_log_line(const QString& line) {
  const QStringView text(line);
  if (text.size() < kScoreStart) return std::nullopt;
  DataLogRecord r;
  r.date = date_of(text.left(kDateWidth));
  if (!r.date.isValid() || text.mid(kDateWidth, 2) != QLatin1String("  ")) return std::nullopt;
  r.name = text.mid(kNameStart, kDataLogNameWidth).toString();
  while (r.name.endsWith(QLatin1Char(' '))) r.name.chop(1);
  const std::optional<ActivityKind> activity = activity_of(text.mid(kActivityStart, kDataLogActivityWidth));
  if (!activity) return std::nullopt;
  r.activity = *activity;
  int at = kScoreStart;
  if (r.activity != ActivityKind::WordSearch) {
    const QStringView score = text.mid(at, kScoreWidth);
    if (score.size() != kScoreWidth || score.right(3) != QLatin1String("%  ")) return std::nullopt;
    const QStringView digits = score.left(3).trimmed();
    if (!all_digits(digits)) return std::nullopt;
    r.score = digits.toInt();
    if (r.score > 100) return std::nullopt;
    at += kScoreWidth;
  }
  const int option = option_length(text.mid(at), r.option);
  if (option < 0) return std::nullopt;
  if ((r.activity == ActivityKind::WordSearch) != (r.option == QLatin1String("n/a"))) return std::nullopt;
  at += option;

  // The list path, then "  word" for every misspelled word. A list path is
  // taken to end with its ".spl"; without one, at the first double blank.
  const QStringView rest = text.mid(at);
  qsizetype path_end = -1;
  for (qsizetype i = rest.lastIndexOf(QLatin1String(".spl"), -1, Qt::CaseInsensitive); i >= 0;
       i = i > 0 ? rest.lastIndexOf(QLatin1String(".spl"), i - 1, Qt::CaseInsensitive) : -1) {
    const qsizetype end = i + 4;
    if (end == rest.size() || rest.mid(end, 2) == QLatin1String("  ")) {
      path_end = end;
      break;
    }
  }
  if (path_end < 0) {
    path_end = rest.indexOf(QLatin1String("  "));
    if (path_end < 0) path_end = rest.size();
  }
  r.list_path = rest.left(path_end).toString();
  for (const QStringView piece : rest.mid(path_end).split(u"  ", Qt::SkipEmptyParts)) {
    QStringView word = piece;
    if (word.endsWith(QLatin1Char('*'))) word.chop(1);
    if (!word.isEmpty()) r.misspelled << word.toString();
  }
  return r;
}

DataLog parse_data_log(const QByteArray& bytes) {
  DataLog log;
  qsizetype start = 0;
  while (start < bytes.size()) {
    qsizetype end = bytes.indexOf('\n', start);
    if (end < 0) end = bytes.size();
    QByteArrayView raw(bytes.constData() + start, end - start);
    if (raw.endsWith('\r')) raw.chop(1);
    start = end + 1;
    if (raw.trimmed().isEmpty()) continue;
    if (std::optional<DataLogRecord> record = parse_data_log_line(decode_cp1252(raw)))
      log.records.push_back(std::move(*record));
    else
      ++log.skipped;
  }
  return log;
}

int read_data_log_file(const QString& path, DataLog& out) {
  out = DataLog{};
  const ReadResult file = read_file(path, kDataLogBound);
  if (file.error != 0) return file.error;
  out = parse_data_log(file.bytes);
  return 0;
}

QStringList names_by_recency(const DataLog& log) {
  // Latest date, then latest line, per name.
  std::map<QString, std::pair<QDate, std::size_t>> latest;
  for (std::size_t i = 0; i < log.records.size(); ++i) {
    const DataLogRecord& r = log.records[i];
    auto [it, fresh] = latest.try_emplace(r.name, r.date, i);
    if (!fresh && (r.date >= it->second.first)) it->second = {r.date, i};
  }
  std::vector<std::pair<QString, std::pair<QDate, std::size_t>>> order(latest.begin(), latest.end());
  std::sort(order.begin(), order.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  QStringList names;
  for (const auto& entry : order) names << entry.first;
  return names;
}

namespace {
bool wanted(const DataLogRecord& r, const QString& name, std::optional<ActivityKind> activity) {
  return r.name == name && (!activity || r.activity == *activity);
}
}  // namespace

std::vector<std::pair<ActivityKind, std::vector<ProgressPoint>>> progress_of(
    const DataLog& log, const QString& name, std::optional<ActivityKind> activity) {
  std::array<std::vector<ProgressPoint>, 6> by_kind;
  for (const DataLogRecord& r : log.records) {
    if (!wanted(r, name, activity)) continue;
    by_kind[static_cast<int>(r.activity)].push_back({r.date, r.score < 0 ? 100 : r.score});
  }
  std::vector<std::pair<ActivityKind, std::vector<ProgressPoint>>> result;
  for (std::size_t i = 0; i < by_kind.size(); ++i)
    if (!by_kind[i].empty()) result.emplace_back(static_cast<ActivityKind>(i), std::move(by_kind[i]));
  return result;
}

std::vector<std::pair<QString, int>> misspelled_counts(const DataLog& log, const QString& name,
                                                       std::optional<ActivityKind> activity) {
  std::map<QString, int> counts;
  for (const DataLogRecord& r : log.records)
    if (wanted(r, name, activity))
      for (const QString& word : r.misspelled) ++counts[word];
  std::vector<std::pair<QString, int>> result(counts.begin(), counts.end());
  std::stable_sort(result.begin(), result.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  return result;
}

std::pair<QDate, QDate> period_of(const DataLog& log, const QString& name, std::optional<ActivityKind> activity) {
  QDate first, last;
  for (const DataLogRecord& r : log.records) {
    if (!wanted(r, name, activity)) continue;
    if (!first.isValid() || r.date < first) first = r.date;
    if (!last.isValid() || r.date > last) last = r.date;
  }
  return {first, last};
}

}  // namespace tallamor
