// Reading a data log of 100,000 lines for the Progress window: the one pass
// over the file, the names by recency, and one child's points and misspelled
// words. Prints each step's time and the whole in milliseconds (median of 5).
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "app/app_settings.h"
#include "app/cp1252.h"
#include "records/activity_tally.h"
#include "records/data_log.h"
#include "records/data_log_reader.h"

using namespace tallamor;

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int lines = argc > 1 ? std::atoi(argv[1]) : 100000;
  const QStringList names = {"ANNA", "BEN", "CARLA", "DEV", "", "EMIL", "FATIMA", "GUS"};
  QByteArray log;
  for (int i = 0; i < lines; ++i) {
    ActivityTally t;
    const auto kind = static_cast<ActivityKind>(i % 6);
    t.activity_title = activity_title_of(kind);
    t.word_count = 20;
    t.word_correct.assign(20, true);
    t.word_hinted.assign(20, false);
    for (int w = 0; w < 20; ++w) t.words[w] = QStringLiteral("word%1").arg((i + w) % 57);
    for (int w = 0; w < i % 4; ++w) t.word_correct[w] = false;
    AppSettings s;
    s.word_view = kOn;
    s.list_path = QStringLiteral("/home/teacher/lists/week %1.spl").arg(i % 30);
    log += encode_cp1252(data_log_line(t, s, names[i % names.size()], QDate(2020, 1, 1).addDays(i / 40)));
  }
  QTemporaryDir dir;
  const QString path = dir.filePath(kDataLogFileName);
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) || file.write(log) != log.size()) return 1;
  file.close();

  std::vector<double> total, read_ms;
  for (int run = 0; run < 5; ++run) {
    QElapsedTimer clock;
    clock.start();
    DataLog parsed;
    read_data_log_file(path, parsed);
    read_ms.push_back(clock.nsecsElapsed() / 1e6);
    const QStringList offered = names_by_recency(parsed);
    const auto points = progress_of(parsed, offered.value(0), std::nullopt);
    const auto words = misspelled_counts(parsed, offered.value(0), std::nullopt);
    total.push_back(clock.nsecsElapsed() / 1e6);
    if (parsed.records.size() != static_cast<std::size_t>(lines) || points.empty() || words.empty()) return 1;
  }
  std::sort(total.begin(), total.end());
  std::sort(read_ms.begin(), read_ms.end());
  std::printf("data log of %d lines (%.1f MB): read %.1f ms, read + names + one child %.1f ms (median of 5; target < 500 ms)\n",
              lines, log.size() / 1e6, read_ms[2], total[2]);
  return 0;
}
