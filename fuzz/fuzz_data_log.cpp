// The data log reader: any bytes as tm_data.log. Every line is either a
// record or skipped, and the summaries of the progress window hold together.
#include <set>

#include "fuzz_check.h"
#include "records/data_log_reader.h"

using namespace tallamor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const QByteArray bytes = fuzz::bytes_of(data, size);
  const DataLog log = parse_data_log(bytes);
  FUZZ_CHECK(log.skipped >= 0);
  FUZZ_CHECK(static_cast<qsizetype>(log.records.size()) + log.skipped <= bytes.count('\n') + 1);
  std::set<QString> logged;
  for (const DataLogRecord& record : log.records) {
    FUZZ_CHECK(record.date.isValid());
    logged.insert(record.name);
  }
  const QStringList names = names_by_recency(log);
  FUZZ_CHECK(static_cast<size_t>(names.size()) == logged.size());
  for (const QString& name : names) {
    FUZZ_CHECK(logged.count(name) == 1);
    size_t points = 0;
    for (const auto& [kind, series] : progress_of(log, name, std::nullopt)) points += series.size();
    FUZZ_CHECK(points > 0);
    misspelled_counts(log, name, std::nullopt);
    const auto [first, last] = period_of(log, name, std::nullopt);
    FUZZ_CHECK(first.isValid() && last.isValid() && first <= last);
  }
  return 0;
}
