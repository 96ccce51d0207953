// The Progress window over a large data log: a log of `lines` records is
// written to a temporary program folder, then the real window is opened (read,
// first paint) and the name and the activity are changed (each until the chart
// has painted again). Prints each time in milliseconds (median of the runs),
// the points the chart draws and the peak resident memory of the process.
//
//   progress_bench [lines] [kind] [runs]
//     kind: "mixed" (default): eight children, the six activities, a few
//           misspelled words out of 57; "distinct": one child whose every
//           misspelled word is different from all others.
//   Run with QT_QPA_PLATFORM=offscreen (or under a display).
#include <sys/resource.h>
#include <time.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "core/app_settings.h"
#include "core/cp1252.h"
#include "records/activity_tally.h"
#include "records/data_log.h"
#include "records/progress_chart.h"
#include "records/progress_form.h"

using namespace tallamor;

namespace {

// Written in pieces, so that the log never sits whole in this process.
bool write_log(const QString& path, int lines, bool distinct) {
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) return false;
  const QStringList names = {"ANNA", "BEN", "CARLA", "DEV", "", "EMIL", "FATIMA", "GUS"};
  QString piece;
  for (int i = 0; i < lines; ++i) {
    ActivityTally t;
    const auto kind = static_cast<ActivityKind>(i % 6);
    t.activity_title = activity_title_of(kind);
    t.activity_kind = kind;
    t.word_count = 20;
    t.word_correct.assign(20, true);
    t.word_hinted.assign(20, false);
    for (int w = 0; w < 20; ++w)
      t.words[w] = distinct ? QStringLiteral("miss%1x%2").arg(i).arg(w) : QStringLiteral("word%1").arg((i + w) % 57);
    for (int w = 0; w < (distinct ? 1 + i % 3 : i % 4); ++w) t.word_correct[w] = false;
    AppSettings s;
    s.word_view = kOn;
    s.list_path = QStringLiteral("/home/teacher/lists/week %1.spl").arg(i % 30);
    // Forty plays a day: 100,000 lines span about seven years.
    piece += data_log_line(t, s, distinct ? QStringLiteral("ANNA") : names[i % names.size()],
                           QDate(2020, 1, 1).addDays(i / 40));
    if (piece.size() > (1 << 20) || i == lines - 1) {
      if (file.write(encode_cp1252(piece)) < 0) return false;
      piece.clear();
    }
  }
  return true;
}

double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Processor time of this thread: the figure that holds on a busy machine.
double cpu_ms() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

long peak_rss_mb() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss / 1024;
}

// Until every pending event, the chart's paint among them, has been handled.
void settle(QWidget& window) {
  QCoreApplication::processEvents();
  window.repaint();
  QCoreApplication::processEvents();
}

}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  const int lines = argc > 1 ? std::atoi(argv[1]) : 100000;
  const bool distinct = argc > 2 && QByteArray(argv[2]) == "distinct";
  const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 3;

  QTemporaryDir dir;
  run_time().ProgramFolder = dir.path();
  const QString path = QDir(dir.path()).filePath(kDataLogFileName);
  if (!write_log(path, lines, distinct)) return 1;
  const long rss_before = peak_rss_mb();

  std::vector<double> open_ms, open_cpu_ms, name_ms, activity_ms;
  std::size_t points = 0;
  for (int run = 0; run < runs; ++run) {
    QElapsedTimer clock;
    clock.start();
    const double cpu_start = cpu_ms();
    progress_form window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) return 1;
    settle(window);
    open_ms.push_back(clock.nsecsElapsed() / 1e6);
    open_cpu_ms.push_back(cpu_ms() - cpu_start);

    QComboBox* names = window.name_box();
    clock.restart();
    names->setCurrentIndex((names->currentIndex() + 1) % std::max(1, names->count()));
    settle(window);
    name_ms.push_back(clock.nsecsElapsed() / 1e6);

    clock.restart();
    window.activity_box()->setCurrentIndex(1);
    settle(window);
    activity_ms.push_back(clock.nsecsElapsed() / 1e6);

    window.activity_box()->setCurrentIndex(0);
    settle(window);
    points = 0;
    for (const ChartLine& line : window.chart()->lines()) points += line.points.size();
  }
  std::printf(
      "%d lines (%s, %.1f MB): open %.0f ms (processor %.0f ms), change of name %.0f ms, change of activity %.0f ms "
      "(median of %d; aim < 500 ms); chart points %zu; peak RSS %ld MB (%ld MB after writing the log; aim < 200 MB)\n",
      lines, distinct ? "one child, distinct misspellings" : "eight children", QFileInfo(path).size() / 1e6,
      median(open_ms), median(open_cpu_ms), median(name_ms), median(activity_ms), runs, points, peak_rss_mb(), rss_before);
  return 0;
}
