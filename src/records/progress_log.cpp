/*
 * Collects plays and misspelled words in log order, then regroups them so that one child's results
 * for one activity lie side by side. Both stages address data by a single key, the name's number
 * times kActivityKinds plus the activity, but the number is first the order of appearance and
 * later the child's place by recency. finish() converts one into the other, sorts the plays by day
 * and frees the loading tables. chart() and misspelled() read only what finish() produced, so it
 * must run after the last add and before them.
 */
#include "records/progress_log.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/cp1252.h"

namespace tallamor {

namespace {

// Numbers months without a gap at New Year: December 2023 is 24287 and January 2024 is 24288, so a
// difference counts calendar months.
std::int32_t month_index(QDate date) { return date.year() * 12 + date.month() - 1; }

// Floor division, so that weeks before the Julian day 0 split at Mondays too.
std::int32_t floor_div(std::int64_t a, std::int64_t b) {
  // Plain division rounds toward zero, which would put days -6 to 6 in one week. Here -1 and -7
  // both give -1, and -8 gives -2.
  return static_cast<std::int32_t>(a >= 0 ? a / b : -((-a + b - 1) / b));
}

}  // namespace

// Picks the finest period that keeps the number of points within kMaxChartPoints, with years as
// the last resort whatever their number. Invalid dates, a single day or a reversed range give
// days.
ChartPeriod chart_period_for(QDate from, QDate to) {
  if (!from.isValid() || !to.isValid() || to <= from) return ChartPeriod::Day;
  // Both ends count, hence the + 1. Weeks and months are counted as calendar units touched, not as
  // lengths: a Sunday and the Monday after it already make two weeks.
  if (from.daysTo(to) + 1 <= kMaxChartPoints) return ChartPeriod::Day;
  // Julian day 0 is a Monday.
  if (floor_div(to.toJulianDay(), 7) - floor_div(from.toJulianDay(), 7) + 1 <= kMaxChartPoints)
    return ChartPeriod::Week;
  if (month_index(to) - month_index(from) + 1 <= kMaxChartPoints) return ChartPeriod::Month;
  return ChartPeriod::Year;
}

QString chart_period_name(ChartPeriod period) {
  switch (period) {
    case ChartPeriod::Day: return QStringLiteral("day");
    case ChartPeriod::Week: return QStringLiteral("week");
    case ChartPeriod::Month: return QStringLiteral("month");
    case ChartPeriod::Year: return QStringLiteral("year");
  }
  return QString();
}

// Returns the first day of the period and the first day after it. In weeks, day 10 gives 7 and 14.
std::pair<std::int32_t, std::int32_t> period_bounds(std::int32_t day, ChartPeriod period) {
  switch (period) {
    case ChartPeriod::Day: return {day, day + 1};
    case ChartPeriod::Week: {
      const std::int32_t monday = floor_div(day, 7) * 7;
      return {monday, monday + 7};
    }
    case ChartPeriod::Month: {
      const QDate date = QDate::fromJulianDay(day);
      const QDate first(date.year(), date.month(), 1);
      return {static_cast<std::int32_t>(first.toJulianDay()),
              static_cast<std::int32_t>(first.addMonths(1).toJulianDay())};
    }
    case ChartPeriod::Year: {
      const QDate first(QDate::fromJulianDay(day).year(), 1, 1);
      return {static_cast<std::int32_t>(first.toJulianDay()),
              static_cast<std::int32_t>(first.addYears(1).toJulianDay())};
    }
  }
  return {day, day + 1};
}

// Expects plays sorted by day, since a period is closed as soon as a later one begins; unsorted
// input would split one period into several points.
std::vector<ProgressPoint> average_per_period(std::span<const DayScore> plays, ChartPeriod period) {
  std::vector<ProgressPoint> points;
  std::int32_t end = 0;
  std::int64_t day_sum = 0;
  std::int64_t percent_sum = 0;
  int count = 0;
  // Each play weighs the same, in the date as in the score. Plays on days 7, 8 and 8 with 50, 80
  // and 90 percent give one weekly point on day 8 (23 / 3 rounded) at 73 percent. An empty period
  // adds no point.
  auto close = [&] {
    if (count == 0) return;
    const auto mean = [count](std::int64_t sum) {
      return static_cast<std::int64_t>(std::llround(static_cast<double>(sum) / count));
    };
    points.push_back({QDate::fromJulianDay(mean(day_sum)), static_cast<int>(mean(percent_sum)), count});
    day_sum = percent_sum = 0;
    count = 0;
  };
  for (const DayScore& play : plays) {
    // The count test opens the first period, when end does not yet mean anything.
    if (count == 0 || play.day >= end) {
      close();
      end = period_bounds(play.day, period).second;
    }
    day_sum += play.day;
    percent_sum += play.percent;
    ++count;
  }
  close();
  return points;
}

void ProgressLog::add_play(QDate date, QByteArrayView name, ActivityKind activity, int score) {
  // The lookup borrows the caller's bytes without copying; only a new name gets its own copy,
  // because the table outlives this call.
  const QByteArray lookup = QByteArray::fromRawData(name.data(), name.size());
  auto found = name_ids_.constFind(lookup);
  std::uint32_t id;
  if (found != name_ids_.cend()) {
    id = *found;
  } else {
    id = static_cast<std::uint32_t>(logged_names_.size());
    logged_names_.emplace_back(name.data(), name.size());
    name_ids_.insert(logged_names_.back(), id);
    // The smallest possible day makes the first play count as the latest. latest_ and uncounted_
    // grow together with the names, so that each id has its entries.
    latest_.push_back({std::numeric_limits<std::int32_t>::min(), 0});
    uncounted_.resize(uncounted_.size() + kActivityKinds, 0);
  }
  const auto day = static_cast<std::int32_t>(date.toJulianDay());
  // The latest date wins; of equal dates, the later line.
  if (day >= latest_[id].day) latest_[id] = {day, plays_count_};
  // A negative score is stored as 100; the others must fit in a signed byte.
  raw_.push_back({day, id, static_cast<std::uint8_t>(activity), static_cast<std::int8_t>(score < 0 ? 100 : score)});
  // Remembers whose play this was: add_misspelled books its words on this key, so a play has to be
  // added before its misspellings.
  last_key_ = id * kActivityKinds + static_cast<std::uint32_t>(activity);
  ++plays_count_;
}

void ProgressLog::add_misspelled(QByteArrayView word) {
  const QByteArray lookup = QByteArray::fromRawData(word.data(), word.size());
  std::uint32_t id;
  auto found = word_ids_.constFind(lookup);
  if (found != word_ids_.cend()) {
    // Once kMaxCountedWords different words are known, known words go on counting, while new ones
    // only raise the uncounted total of the current play's key.
    id = *found;
  } else if (word_ids_.size() < kMaxCountedWords) {
    id = static_cast<std::uint32_t>(word_ids_.size());
    word_ids_.insert(QByteArray(word.data(), word.size()), id);
  } else {
    ++uncounted_[last_key_];
    return;
  }
  // Packs two numbers into one hash key, the play's key in the upper 32 bits and the word in the
  // lower 32; finish() takes them apart again. The number of such pairs is limited too, but pairs
  // already present keep counting.
  const quint64 pair = (static_cast<quint64>(last_key_) << 32) | id;
  auto count = raw_counts_.find(pair);
  if (count != raw_counts_.end())
    ++*count;
  else if (raw_counts_.size() < kMaxWordCounts)
    raw_counts_.insert(pair, 1);
  else
    ++uncounted_[last_key_];
}

void ProgressLog::finish() {
  const std::size_t name_count = logged_names_.size();
  // Children by recency.
  std::vector<std::uint32_t> order(name_count);
  for (std::uint32_t i = 0; i < name_count; ++i) order[i] = i;
  // Line numbers are unique, so children who last played on the same day still have a definite
  // order, the later line first.
  std::sort(order.begin(), order.end(), [this](std::uint32_t a, std::uint32_t b) {
    return std::pair(latest_[a].day, latest_[a].line) > std::pair(latest_[b].day, latest_[b].line);
  });
  names_.clear();
  names_.reserve(static_cast<qsizetype>(name_count));
  child_of_name_.assign(name_count, 0);
  for (std::uint32_t child = 0; child < name_count; ++child) {
    // Inverts the order: if order is 2, 0, 1, then name 2 becomes child 0, name 0 child 1 and name
    // 1 child 2.
    child_of_name_[order[child]] = child;
    names_ << decode_cp1252(logged_names_[order[child]]);
  }
  const std::size_t keys = name_count * kActivityKinds;
  // Swaps the name part of a key for the child number and leaves the activity part as it is.
  auto key_of = [this](std::uint32_t logged_key) {
    return child_of_name_[logged_key / kActivityKinds] * kActivityKinds + logged_key % kActivityKinds;
  };

  // Plays: counted per key, placed, then each key's range sorted by day.
  play_start_.assign(keys + 1, 0);
  // Counting one slot ahead lets the running sum turn counts into start positions: 2, 0 and 3
  // plays become 0, 2, 2, 5. Key k then owns the places from play_start_[k] up to, but not
  // including, play_start_[k + 1].
  for (const Play& play : raw_) ++play_start_[key_of(play.name * kActivityKinds + play.activity) + 1];
  for (std::size_t k = 0; k < keys; ++k) play_start_[k + 1] += play_start_[k];
  plays_by_key_.assign(raw_.size(), {});
  {
    // A copy serves as the write positions, because play_start_ itself must stay unchanged for
    // later lookups.
    std::vector<std::uint32_t> next(play_start_.begin(), play_start_.end() - 1);
    for (const Play& play : raw_)
      plays_by_key_[next[key_of(play.name * kActivityKinds + play.activity)]++] = {play.day, play.score};
  }
  // Swapping with an empty vector releases the memory, which clear() would keep, before the
  // sorting starts.
  std::vector<Play>().swap(raw_);
  for (std::size_t k = 0; k < keys; ++k)
    std::stable_sort(plays_by_key_.begin() + play_start_[k], plays_by_key_.begin() + play_start_[k + 1],
                     [](const DayScore& a, const DayScore& b) { return a.day < b.day; });

  // Words and their counts the same way.
  words_.assign(static_cast<std::size_t>(word_ids_.size()), QString());
  // Word ids run from 0 without gaps, so they serve directly as positions and the hash can be
  // dropped afterwards.
  for (auto it = word_ids_.cbegin(); it != word_ids_.cend(); ++it) words_[*it] = decode_cp1252(it.key());
  word_ids_ = {};
  count_start_.assign(keys + 1, 0);
  for (auto it = raw_counts_.cbegin(); it != raw_counts_.cend(); ++it)
    ++count_start_[key_of(static_cast<std::uint32_t>(it.key() >> 32)) + 1];
  for (std::size_t k = 0; k < keys; ++k) count_start_[k + 1] += count_start_[k];
  counts_by_key_.assign(static_cast<std::size_t>(raw_counts_.size()), {});
  {
    std::vector<std::uint32_t> next(count_start_.begin(), count_start_.end() - 1);
    for (auto it = raw_counts_.cbegin(); it != raw_counts_.cend(); ++it)
      counts_by_key_[next[key_of(static_cast<std::uint32_t>(it.key() >> 32))]++] = {
          static_cast<std::uint32_t>(it.key() & 0xffffffffu), *it};
  }
  raw_counts_ = {};
  std::vector<qint64> uncounted(keys, 0);
  // These totals were gathered under the loading keys and have to move to the child's keys like
  // the plays and words.
  for (std::uint32_t k = 0; k < keys; ++k) uncounted[key_of(k)] = uncounted_[k];
  uncounted_.swap(uncounted);

  name_ids_ = {};
  std::vector<QByteArray>().swap(logged_names_);
  std::vector<Latest>().swap(latest_);
}

ProgressChartData ProgressLog::chart(int child, std::optional<ActivityKind> activity) const {
  ProgressChartData data;
  if (child < 0 || child >= names_.size()) return data;
  std::vector<int> kinds;
  for (int a = 0; a < kActivityKinds; ++a)
    if (!activity || static_cast<int>(*activity) == a) kinds.push_back(a);
  auto range = [this, child](int a) {
    const std::size_t key = static_cast<std::size_t>(child) * kActivityKinds + a;
    return std::span<const DayScore>(plays_by_key_.data() + play_start_[key], play_start_[key + 1] - play_start_[key]);
  };
  // A first pass finds the dates over all chosen activities, because the period depends on the
  // whole span and the lines must share it. Each range is sorted, so its ends are its first and
  // last day.
  for (int a : kinds) {
    const auto plays = range(a);
    if (plays.empty()) continue;
    const QDate first = QDate::fromJulianDay(plays.front().day);
    const QDate last = QDate::fromJulianDay(plays.back().day);
    if (!data.first.isValid() || first < data.first) data.first = first;
    if (!data.last.isValid() || last > data.last) data.last = last;
    data.plays += static_cast<int>(plays.size());
  }
  data.period = chart_period_for(data.first, data.last);
  for (int a : kinds) {
    const auto plays = range(a);
    if (!plays.empty()) data.lines.emplace_back(static_cast<ActivityKind>(a), average_per_period(plays, data.period));
  }
  return data;
}

MisspelledWords ProgressLog::misspelled(int child, std::optional<ActivityKind> activity, int limit) const {
  MisspelledWords result;
  if (child < 0 || child >= names_.size()) return result;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> counts;
  // Stays empty when one activity is chosen, as a word then occurs only once per key.
  std::vector<std::uint32_t> merged;  // by word, when more than one activity adds up
  for (int a = 0; a < kActivityKinds; ++a) {
    if (activity && static_cast<int>(*activity) != a) continue;
    const std::size_t key = static_cast<std::size_t>(child) * kActivityKinds + a;
    result.uncounted += uncounted_[key];
    for (std::uint32_t i = count_start_[key]; i < count_start_[key + 1]; ++i) {
      const WordCount& c = counts_by_key_[i];
      if (activity) {
        counts.emplace_back(c.word, c.count);
        continue;
      }
      if (merged.empty()) merged.assign(words_.size(), 0);
      // A zero sum means the word is new, so it is listed once however many activities contain it.
      // Two misspellings in one and one in another give a single entry, which receives its total
      // of 3 after the loop.
      if (merged[c.word] == 0) counts.emplace_back(c.word, 0);
      merged[c.word] += c.count;
    }
  }
  if (!activity)
    for (auto& [word, count] : counts) count = merged[word];
  result.distinct = static_cast<int>(counts.size());
  const auto shown = counts.begin() + std::min<std::ptrdiff_t>(std::max(0, limit), static_cast<std::ptrdiff_t>(counts.size()));
  // Only the part to be shown is sorted, and a negative limit shows nothing. Equal counts go by
  // the word itself, so the list does not depend on hash order.
  std::partial_sort(counts.begin(), shown, counts.end(), [this](const auto& a, const auto& b) {
    if (a.second != b.second) return a.second > b.second;
    return words_[a.first] < words_[b.first];
  });
  for (auto it = counts.begin(); it != shown; ++it) result.words.emplace_back(words_[it->first], static_cast<int>(it->second));
  return result;
}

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

}  // namespace tallamor
