// The data log reader: any bytes as tm_data.log, whole and cut into pieces at
// any place. Every line is either a play or unreadable, the pieces change
// nothing, and the summaries of the progress window hold together.
#include <set>

#include "fuzz_check.h"
#include "records/data_log_reader.h"

using namespace tallamor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes = fuzz::bytes_of(data, size);
  const ProgressLog log = parse_data_log(bytes);
  FUZZ_CHECK(log.unreadable_lines() >= 0);
  FUZZ_CHECK(log.plays() + log.unreadable_lines() <= bytes.count('\n') + 1);

  // The same bytes fed in pieces of a length taken from the input.
  ProgressLog pieces;
  {
    DataLogLineReader reader(pieces);
    const qsizetype step = bytes.isEmpty() ? 1 : 1 + static_cast<std::uint8_t>(bytes.front()) % 17;
    for (qsizetype at = 0; at < bytes.size(); at += step) reader.feed(QByteArrayView(bytes).sliced(at, std::min(step, bytes.size() - at)));
    reader.finish();
  }
  FUZZ_CHECK(pieces.plays() == log.plays() && pieces.unreadable_lines() == log.unreadable_lines());
  FUZZ_CHECK(pieces.names() == log.names());

  const std::set<QString> names(log.names().begin(), log.names().end());
  FUZZ_CHECK(names.size() == static_cast<std::size_t>(log.names().size()));
  qint64 plays = 0;
  for (int child = 0; child < log.names().size(); ++child) {
    const ProgressChartData chart = log.chart(child, std::nullopt);
    FUZZ_CHECK(chart.plays > 0 && chart.first.isValid() && chart.last.isValid() && chart.first <= chart.last);
    plays += chart.plays;
    for (const auto& [kind, points] : chart.lines) {
      FUZZ_CHECK(!points.empty() && points.size() <= static_cast<std::size_t>(chart.plays));
      for (const ProgressPoint& point : points)
        FUZZ_CHECK(point.date >= chart.first && point.date <= chart.last && point.percent >= 0 && point.percent <= 100);
    }
    const MisspelledWords words = log.misspelled(child, std::nullopt, 10);
    FUZZ_CHECK(words.words.size() <= 10 && static_cast<int>(words.words.size()) <= words.distinct);
  }
  FUZZ_CHECK(plays == log.plays());
  return 0;
}
