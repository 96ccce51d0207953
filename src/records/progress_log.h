#pragma once
// What the Progress window shows of the logged plays, kept compactly and
// indexed by child and activity: per play only the child (an index into the
// names), the activity, the day and the score; the misspelled words only as
// counts per child and activity. Whoever reads the plays (the data log
// reader) adds them one by one and then calls finish(); a change of child or
// activity then reads only that child's plays.
//
// The chart's points are averages: over a day, a week or a month (a year for
// very long spans), whichever keeps a line within kMaxChartPoints points.
#include <QByteArray>
#include <QByteArrayView>
#include <QDate>
#include <QHash>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "core/activity_kind.h"

namespace tallamor {

// How many plays one point of the chart stands for.
enum class ChartPeriod { Day, Week, Month, Year };

inline constexpr int kMaxChartPoints = 200;

// The finest period that spans `from` to `to` in at most kMaxChartPoints
// periods.
ChartPeriod chart_period_for(QDate from, QDate to);
// "day", "week", "month", "year".
QString chart_period_name(ChartPeriod period);

// One point of the chart: the average score of the plays of one period (Word
// Search, which logs no score, counts as all words found: 100), placed at
// their average date.
struct ProgressPoint {
  QDate date;
  int percent = 0;
  int plays = 1;
};

// One child's plays of one activity: day (Julian day number) and score.
struct DayScore {
  std::int32_t day = 0;
  std::int32_t percent = 0;
};

// The Julian day numbers of the first day of the period holding `day` and of
// the next period's first day. Weeks run Monday to Sunday.
std::pair<std::int32_t, std::int32_t> period_bounds(std::int32_t day, ChartPeriod period);
// Averages per period of plays sorted by day.
std::vector<ProgressPoint> average_per_period(std::span<const DayScore> plays, ChartPeriod period);

struct ProgressChartData {
  QDate first;  // the period the plays span (invalid when none)
  QDate last;
  ChartPeriod period = ChartPeriod::Day;
  int plays = 0;
  std::vector<std::pair<ActivityKind, std::vector<ProgressPoint>>> lines;  // per activity played
};

struct MisspelledWords {
  std::vector<std::pair<QString, int>> words;  // most often first, then alphabetical
  int distinct = 0;  // words counted, of which `words` holds the first
  // Misspellings left uncounted, because the log holds more different words
  // than are counted (kMaxCountedWords).
  qint64 uncounted = 0;
};

class ProgressLog {
 public:
  // Different words whose misspellings are counted; the misspellings of
  // further words are only tallied as uncounted.
  static constexpr int kMaxCountedWords = 50000;
  // Different (child, activity, word) counts kept.
  static constexpr int kMaxWordCounts = 1000000;

  // One play, in log order: its date, the child's name as logged (Windows-1252
  // bytes), the activity and the score (-1: none logged, Word Search). Then
  // each word misspelled in it.
  void add_play(QDate date, QByteArrayView name, ActivityKind activity, int score);
  void add_misspelled(QByteArrayView word);
  void add_unreadable_line() { ++unreadable_; }
  // Builds the indexes; no play is added after it.
  void finish();

  qint64 plays() const { return plays_count_; }
  qint64 unreadable_lines() const { return unreadable_; }
  // The names (empty: nobody signed in), the one with the latest play first
  // (a later line wins a tie of dates). A child is named by its index here.
  const QStringList& names() const { return names_; }

  ProgressChartData chart(int child, std::optional<ActivityKind> activity) const;
  // At most `limit` words, most often first.
  MisspelledWords misspelled(int child, std::optional<ActivityKind> activity, int limit) const;

 private:
  struct Play {
    std::int32_t day;
    std::uint32_t name;  // by first appearance
    std::uint8_t activity;
    std::int8_t score;
  };
  struct WordCount {
    std::uint32_t word;
    std::uint32_t count;
  };
  struct Latest {
    std::int32_t day;
    qint64 line;
  };

  // While adding.
  QHash<QByteArray, std::uint32_t> name_ids_;
  std::vector<QByteArray> logged_names_;
  std::vector<Latest> latest_;
  std::vector<Play> raw_;
  QHash<QByteArray, std::uint32_t> word_ids_;
  QHash<quint64, std::uint32_t> raw_counts_;  // (name * 6 + activity) << 32 | word
  std::uint32_t last_key_ = 0;  // of the play added last

  // After finish(): per (child by recency, activity), its plays sorted by
  // day and its word counts, each a range of one flat array.
  QStringList names_;
  std::vector<std::uint32_t> child_of_name_;  // name by appearance -> child
  std::vector<QString> words_;
  std::vector<std::uint32_t> play_start_;
  std::vector<DayScore> plays_by_key_;
  std::vector<std::uint32_t> count_start_;
  std::vector<WordCount> counts_by_key_;
  std::vector<qint64> uncounted_;  // per (name by appearance * 6 + activity), then per key
  qint64 plays_count_ = 0;
  qint64 unreadable_ = 0;
};

// "Words", "Sentence Complete", ... as shown to the user.
QString activity_display_name(ActivityKind kind);

}  // namespace tallamor
