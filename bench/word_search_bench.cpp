// Word Search timings for bench/word_search.sh:
//   grid <list> <level> <builds> <mean> <p99> <worst> <failed> <max attempts> <worst wall>
//     the generator alone: whole builds (every retry and growth included)
//     from successive seeds, in milliseconds of the thread's own processor
//     time (a loaded machine that preempts the thread does not count), and
//     the worst wall-clock time for comparison;
//   new <count> <median> <p95> <max>
//     the window with a 17 x 17 grid: New (without its question) until the
//     last cell of the new grid has been painted, in milliseconds.
// "grid-only" as the first argument skips the window.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QScreen>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <random>
#include <ctime>
#include <vector>

#include "activities/word_search.h"
#include "activities/word_search_grid.h"
#include "core/app_settings.h"
#include "core/random.h"
#include "lists/word_set.h"
#include "bench_support.h"
#include "records/activity_tally.h"

using namespace tallamor;
using namespace tallamor::bench;

namespace {

QStringList repeated(int count, int length, char16_t first = u'a') {
  QStringList words;
  for (int i = 0; i < count; ++i) {
    QString w;
    for (int k = 0; k < length; ++k) w += QChar(static_cast<char16_t>(first + (i + k) % 26));
    words << w;
  }
  return words;
}

QStringList thirty_two_words() {
  QStringList words;
  for (int i = 0; i < 32; ++i) {
    QString w;
    for (int k = 0; k < 4 + i % 6; ++k) w += QChar(static_cast<char16_t>(u'a' + (i * 7 + k * 3) % 26));
    words << w;
  }
  return words;
}

struct NamedList {
  const char* name;
  QStringList words;
  int lowest_level;
  int highest_level;
};

std::vector<NamedList> lists() {
  QStringList full = repeated(16, 17);
  full << repeated(1, 16, u'q');
  return {
      {"sample-1", {"bake", "lake", "rake", "hide", "ride", "side", "long", "song", "belong", "here", "hear"}, 1, 6},
      {"sample-2", {"asked", "Canada", "darted", "parted", "started", "muck", "stuck", "truck", "walk", "water"}, 1, 6},
      {"all-samples", {"asked", "bake", "belong", "Canada", "darted", "hear", "here", "hide", "lake", "long", "muck",
                       "parted", "rake", "ride", "side", "song", "started", "stuck", "truck", "walk", "water"}, 1, 6},
      {"ten-of-5", repeated(10, 5), 1, 6},
      {"32-of-4-to-9", thirty_two_words(), 1, 6},
      {"288-letters", full, 1, 1},
      {"32-of-9", repeated(32, 9), 6, 6},     // too dense: every attempt fails
      {"18-of-9", repeated(18, 9), 1, 1},     // impossible: fails at two sizes
  };
}

// The calling thread's processor time in milliseconds.
double thread_ms() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

void bench_grid(int builds) {
  for (const NamedList& list : lists()) {
    for (int level = list.lowest_level; level <= list.highest_level; ++level) {
      std::vector<double> ms;
      ms.reserve(static_cast<std::size_t>(builds));
      int failed = 0;
      int most_attempts = 0;
      double sum = 0;
      double worst_wall = 0;
      for (int seed = 1; seed <= builds; ++seed) {
        auto engine = std::make_shared<std::mt19937_64>(seed);
        WordSearchGrid grid([engine] { return static_cast<double>((*engine)() >> 11) * (1.0 / 9007199254740992.0); });
        QElapsedTimer timer;
        timer.start();
        const double cpu_start = thread_ms();
        grid.choose_grid_size(list.words);
        grid.build_grid(list.words, level);
        const double t = thread_ms() - cpu_start;
        worst_wall = std::max(worst_wall, timer.nsecsElapsed() / 1e6);
        ms.push_back(t);
        sum += t;
        if (grid.build_failed()) ++failed;
        most_attempts = std::max(most_attempts, grid.attempts_made());
      }
      const double worst = *std::max_element(ms.begin(), ms.end());
      std::printf("grid %s %d %d %.4f %.4f %.4f %d %d %.4f\n", list.name, level, builds, sum / builds, at(ms, 0.99),
                  worst, failed, most_attempts, worst_wall);
      std::fflush(stdout);
    }
  }
}

int bench_window(int rounds) {
  AppSettings& s = quiet_program();
  s.search_level = 6;
  // 32 words of 4 to 9 letters: a 17 x 17 grid.
  const QStringList words = thirty_two_words();
  SpellingList list;
  for (int i = 0; i < words.size(); ++i) list.rows[static_cast<std::size_t>(i)] = {words[i], {}, {}, {}, {}};
  random_generator().seed(1);
  WordSet play;
  shuffle_words(list, 31, random_generator(), play);

  word_search window(make_activity_session(ActivityKind::WordSearch, play, app_settings(), random_generator(), QString()), nullptr);
  if (!start_activity_window(window) || window.grid().grid_size() != 17) {
    std::fprintf(stderr, "the window did not start with a 17 x 17 grid\n");
    return 1;
  }
  settle(300);

  std::vector<double> ms;
  const int cells = 17 * 17;
  for (int r = 0; r < rounds; ++r) {
    std::vector<std::unique_ptr<PaintWatch>> watches;
    QStringList before;
    for (int i = 0; i < cells; ++i) {
      watches.push_back(std::make_unique<PaintWatch>(window.letter_label(i)));
      before << window.letter_label(i)->text();
    }
    QElapsedTimer since;
    since.start();
    window.new_grid();
    // Every cell whose letter changed has been painted again.
    std::vector<int> changed;
    for (int i = 0; i < cells; ++i)
      if (window.letter_label(i)->text() != before[i]) changed.push_back(i);
    auto all_painted = [&] {
      for (int i : changed)
        if (!watches[static_cast<std::size_t>(i)]->painted) return false;
      return true;
    };
    while (!all_painted() && since.elapsed() < 2000) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    ms.push_back(since.nsecsElapsed() / 1e6);
  }
  report("new", ms);
  window.done(0);
  return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
  const bool grid_only = argc > 1 && std::strcmp(argv[1], "grid-only") == 0;
  const int builds = argc > 2 ? std::atoi(argv[2]) : 10000;
  if (grid_only) {
    bench_grid(builds);
    return 0;
  }
  QApplication app(argc, argv);
  bench_grid(builds);
  return bench_window(50);
}
