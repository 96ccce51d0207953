// The Word Search grid generator: size table, placement order, placement at
// every level, the retries and the bounded failure, and the draw order.
#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <random>

#include "activities/word_search_grid.h"
#include "test_support.h"

using namespace tallamor;

namespace {

// A seeded source of numbers in [0, 1).
WordSearchGrid::RandomSource seeded(unsigned seed) {
  auto engine = std::make_shared<std::mt19937_64>(seed);
  return [engine] { return static_cast<double>((*engine)() >> 11) * (1.0 / 9007199254740992.0); };
}

// A scripted source: the numbers given, then `rest` for ever; counts draws.
struct Script {
  std::vector<double> values;
  double rest = 0.0;
  std::shared_ptr<int> drawn = std::make_shared<int>(0);
  WordSearchGrid::RandomSource source() const {
    auto values_copy = values;
    auto rest_copy = rest;
    auto count = drawn;
    return [values_copy, rest_copy, count] {
      const int i = (*count)++;
      return i < static_cast<int>(values_copy.size()) ? values_copy[static_cast<std::size_t>(i)] : rest_copy;
    };
  }
};

// The value that draws cell `s` of `cells` (the middle of its interval).
double pick(int s, int cells) { return (s + 0.5) / cells; }

QStringList repeated(int count, int length, QChar first = QLatin1Char('a')) {
  QStringList words;
  for (int i = 0; i < count; ++i) {
    QString w;
    for (int k = 0; k < length; ++k) w += QChar(first.unicode() + (i + k) % 26);
    words << w;
  }
  return words;
}

// 32 words of 4 to 9 letters.
QStringList thirty_two_words() {
  QStringList words;
  for (int i = 0; i < 32; ++i) {
    const int length = 4 + i % 6;
    QString w;
    for (int k = 0; k < length; ++k) w += QChar(u'a' + (i * 7 + k * 3) % 26);
    words << w;
  }
  return words;
}

// 16 words of 17 letters and one of 16: 288 letters, placeable only row by row at level 1.
QStringList full_grid_words() {
  QStringList words = repeated(16, 17);
  words << repeated(1, 16, QLatin1Char('q'));
  return words;
}

// The delivered sample lists, by name.
QMap<QString, QStringList> sample_lists() {
  QMap<QString, QStringList> lists;
  QFile file(test::source_dir() + QStringLiteral("/data/lists/sample_lists.txt"));
  if (!file.open(QIODevice::ReadOnly)) return lists;
  QString current;
  for (const QString& raw : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
    const QString line = raw.trimmed();
    if (line.startsWith(QLatin1Char('['))) {
      current = line.mid(1, line.size() - 2);
    } else if (!current.isEmpty() && line.contains(QLatin1Char('|'))) {
      lists[current] << line.section(QLatin1Char('|'), 0, 0).trimmed();
    }
  }
  return lists;
}

QString upper_cells(const QString& word) {
  QString text;
  for (QChar c : word) text += WordSearchGrid::cell_character(c);
  return text;
}

// Every word placed, reading along its placement in an allowed direction,
// no cell used twice, ends recorded, fillers capital letters.
void verify_grid(const WordSearchGrid& grid, const QStringList& words, int level) {
  QVERIFY(!grid.build_failed());
  QCOMPARE(grid.placements().size(), static_cast<std::size_t>(words.size()));
  QSet<int> used;
  QSet<int> placed_words;
  for (int j = 0; j < static_cast<int>(grid.placements().size()); ++j) {
    const WordPlacement& p = grid.placements()[static_cast<std::size_t>(j)];
    QVERIFY(static_cast<int>(p.direction) < level);
    placed_words.insert(p.word_index);
    const std::vector<int> cells = grid.placement_cells(j);
    QCOMPARE(cells.size(), static_cast<std::size_t>(words[p.word_index].size()));
    QString read;
    for (std::size_t k = 0; k < cells.size(); ++k) {
      const int c = cells[k];
      QVERIFY(c >= 0 && c < grid.cell_count());
      QVERIFY2(!used.contains(c), "two words share a cell");
      used.insert(c);
      read += grid.cell(c);
      // Consecutive cells are neighbours: no wrapping round a row's end.
      if (k > 0) {
        const int n = grid.grid_size();
        QVERIFY(std::abs(c % n - cells[k - 1] % n) <= 1);
      }
    }
    QCOMPARE(read, upper_cells(words[p.word_index]));
    QCOMPARE(p.start_cell, cells.front());
    QCOMPARE(p.end_cell, cells.back());
    QCOMPARE(p.low_cell, std::min(p.start_cell, p.end_cell));
    QCOMPARE(p.high_cell, std::max(p.start_cell, p.end_cell));
    QCOMPARE(grid.find_placement(p.start_cell, p.end_cell), j);
    QCOMPARE(grid.find_placement(p.end_cell, p.start_cell), j);
  }
  QCOMPARE(placed_words.size(), words.size());
  for (int i = 0; i < grid.cell_count(); ++i) {
    if (used.contains(i)) continue;
    QVERIFY2(grid.cell(i) >= QLatin1Char('A') && grid.cell(i) <= QLatin1Char('Z'), "filler is not a capital");
  }
}

}  // namespace

class WordSearchGridTest : public QObject {
  Q_OBJECT
 private slots:
  void size_table_data();
  void size_table();
  void longest_word_sets_the_minimum_data();
  void longest_word_sets_the_minimum();
  void placement_order_data();
  void placement_order();
  void every_word_is_placed_data();
  void every_word_is_placed();
  void a_seed_repeats_the_grid();
  void draws_come_cell_first_then_direction();
  void one_attempt_stops_after_its_budget();
  void find_placement_needs_both_ends();
  void line_cells_follow_the_eight_directions();
  void find_word_reads_the_letters_wherever_they_lie();
  void ordinary_lists_grow_the_grid_when_needed();
  void too_dense_a_list_fails_within_its_bounds_data();
  void too_dense_a_list_fails_within_its_bounds();
  void too_much_text_fails_at_once();
  void capitals_keep_one_character_per_cell_data();
  void capitals_keep_one_character_per_cell();
};

void WordSearchGridTest::size_table_data() {
  QTest::addColumn<int>("letters");
  QTest::addColumn<int>("n");
  const std::vector<std::pair<int, int>> bounds = {{54, 9},   {67, 10},  {81, 11},  {96, 12}, {113, 13},
                                                   {131, 14}, {150, 15}, {171, 16}, {288, 17}};
  int previous = 0;
  for (const auto& [bound, n] : bounds) {
    QTest::addRow("%d letters", previous + 1) << previous + 1 << n;
    QTest::addRow("%d letters", bound) << bound << n;
    previous = bound;
  }
  QTest::addRow("289 letters") << 289 << 0;
}

void WordSearchGridTest::size_table() {
  QFETCH(int, letters);
  QFETCH(int, n);
  QCOMPARE(WordSearchGrid::size_for_text(letters), n);
  // The same through a word list of two-letter words and one odd word.
  QStringList words;
  int left = letters;
  while (left > 3) {
    words << QStringLiteral("ab");
    left -= 2;
  }
  words << QString(left, QLatin1Char('x'));
  WordSearchGrid grid(seeded(1));
  grid.choose_grid_size(words);
  QCOMPARE(grid.build_failed(), n == 0);
  if (n != 0) QCOMPARE(grid.grid_size(), n);
}

void WordSearchGridTest::longest_word_sets_the_minimum_data() {
  QTest::addColumn<QStringList>("words");
  QTest::addColumn<int>("n");
  QTest::newRow("ten of five letters") << repeated(10, 5) << 9;
  QTest::newRow("three of 3 and one of 12") << (repeated(3, 3) << QString(12, QLatin1Char('l'))) << 12;
  QTest::newRow("one of 9") << repeated(1, 9) << 9;
  QTest::newRow("one of 10") << repeated(1, 10) << 10;
  QTest::newRow("two of 17") << repeated(2, 17) << 17;
  QTest::newRow("60 letters and a 14") << (repeated(23, 2) << QString(14, QLatin1Char('m'))) << 14;
}

void WordSearchGridTest::longest_word_sets_the_minimum() {
  QFETCH(QStringList, words);
  QFETCH(int, n);
  WordSearchGrid grid(seeded(3));
  grid.choose_grid_size(words);
  QVERIFY(!grid.build_failed());
  QCOMPARE(grid.grid_size(), n);
}

void WordSearchGridTest::placement_order_data() {
  QTest::addColumn<QStringList>("words");
  QTest::addColumn<std::vector<int>>("order");
  QTest::newRow("longest first, ties in list order")
      << QStringList{QStringLiteral("ab"), QStringLiteral("abcd"), QStringLiteral("xyz"), QStringLiteral("efgh"),
                     QStringLiteral("q1")}
      << std::vector<int>{1, 3, 2, 0, 4};
  QTest::newRow("all equal") << repeated(4, 3) << std::vector<int>{0, 1, 2, 3};
  QTest::newRow("rising") << QStringList{QStringLiteral("ab"), QStringLiteral("abc"), QStringLiteral("abcd")}
                          << std::vector<int>{2, 1, 0};
}

void WordSearchGridTest::placement_order() {
  QFETCH(QStringList, words);
  QFETCH(std::vector<int>, order);
  QCOMPARE(WordSearchGrid::placement_order(words), order);
  WordSearchGrid grid(seeded(5));
  grid.choose_grid_size(words);
  grid.build_grid(words, 1);
  QVERIFY(!grid.build_failed());
  for (std::size_t j = 0; j < order.size(); ++j) {
    QCOMPARE(grid.placements()[j].word_index, order[j]);
    QCOMPARE(grid.placements()[j].length, static_cast<int>(words[order[j]].size()));
  }
}

void WordSearchGridTest::every_word_is_placed_data() {
  QTest::addColumn<QStringList>("words");
  QTest::addColumn<int>("level");
  const QMap<QString, QStringList> samples = sample_lists();
  QVERIFY2(samples.size() >= 3, "the sample lists were not found");
  for (int level = 1; level <= 6; ++level) {
    for (auto it = samples.begin(); it != samples.end(); ++it)
      QTest::addRow("%s, level %d", qPrintable(it.key()), level) << it.value() << level;
    QTest::addRow("32 words of 4 to 9 letters, level %d", level) << thirty_two_words() << level;
    QTest::addRow("ten of five letters, level %d", level) << repeated(10, 5) << level;
  }
  QTest::newRow("288 letters, level 1") << full_grid_words() << 1;
  QTest::newRow("hyphen and apostrophe, level 6")
      << QStringList{QStringLiteral("x-ray"), QStringLiteral("don't"), QStringLiteral("straße")} << 6;
}

void WordSearchGridTest::every_word_is_placed() {
  QFETCH(QStringList, words);
  QFETCH(int, level);
  for (unsigned seed = 1; seed <= 25; ++seed) {
    WordSearchGrid grid(seeded(seed));
    grid.choose_grid_size(words);
    QVERIFY(!grid.build_failed());
    grid.build_grid(words, level);
    verify_grid(grid, words, level);
    if (QTest::currentTestFailed()) {
      qWarning("seed %u", seed);
      return;
    }
  }
}

void WordSearchGridTest::a_seed_repeats_the_grid() {
  const QStringList words = thirty_two_words();
  auto build = [&](unsigned seed) {
    WordSearchGrid grid(seeded(seed));
    grid.choose_grid_size(words);
    grid.build_grid(words, 6);
    QStringList cells = grid.rows();
    for (const WordPlacement& p : grid.placements())
      cells << QStringLiteral("%1:%2-%3").arg(p.word_index).arg(p.start_cell).arg(p.end_cell);
    return cells;
  };
  QCOMPARE(build(42), build(42));
  QVERIFY(build(42) != build(43));
}

void WordSearchGridTest::draws_come_cell_first_then_direction() {
  // "cat" and "dog" on a 9 x 9 grid at level 2: cat at cell 10 downwards;
  // dog first tries the taken cell 10, then goes to cell 40 left to right.
  const QStringList words{QStringLiteral("cat"), QStringLiteral("dog")};
  Script script;
  script.values = {pick(10, 81), pick(1, 2), pick(10, 81), pick(0, 2), pick(40, 81), pick(0, 2)};
  script.rest = pick(3, 26);  // every filler "D"
  WordSearchGrid grid(script.source());
  grid.choose_grid_size(words);
  QCOMPARE(grid.grid_size(), 9);
  QVERIFY(grid.build_attempt(words, 2));
  QCOMPARE(*script.drawn, 6 + 81 - 6);
  QCOMPARE(grid.placements()[0].start_cell, 10);
  QCOMPARE(grid.placements()[0].end_cell, 28);
  QCOMPARE(grid.placements()[0].direction, SearchDirection::top_to_bottom);
  QCOMPARE(grid.placements()[1].start_cell, 40);
  QCOMPARE(grid.placements()[1].end_cell, 42);
  QCOMPARE(grid.placements()[1].direction, SearchDirection::left_to_right);
  const QStringList rows = grid.rows();
  QCOMPARE(rows[1], QStringLiteral("DCDDDDDDD"));
  QCOMPARE(rows[2], QStringLiteral("DADDDDDDD"));
  QCOMPARE(rows[3], QStringLiteral("DTDDDDDDD"));
  QCOMPARE(rows[4], QStringLiteral("DDDDDOGDD"));
}

void WordSearchGridTest::one_attempt_stops_after_its_budget() {
  // Every try draws the last cell with direction 0, where "cat" cannot fit.
  const QStringList words{QStringLiteral("cat")};
  Script script;
  script.rest = 0.9999;
  WordSearchGrid grid(script.source());
  grid.choose_grid_size(words);
  QVERIFY(!grid.build_attempt(words, 1));
  QVERIFY(grid.build_failed());
  // 1000 tries of two draws, then a filler for each of the 81 cells.
  QCOMPARE(*script.drawn, 2 * WordSearchGrid::kTryBudget + 81);
  QCOMPARE(grid.placements()[0].start_cell, -1);
  QCOMPARE(grid.find_placement(-1, -1), -1);
  QVERIFY(grid.placement_cells(0).empty());
}

void WordSearchGridTest::find_placement_needs_both_ends() {
  // "horse" across row 0 from cell 2 (cells 2..6), "ant" backwards from cell 26 (26, 25, 24).
  const QStringList words{QStringLiteral("horse"), QStringLiteral("ant")};
  Script script;
  script.values = {pick(2, 81), pick(0, 4), pick(26, 81), pick(3, 4)};
  script.rest = 0.0;
  WordSearchGrid grid(script.source());
  grid.choose_grid_size(words);
  QVERIFY(grid.build_attempt(words, 4));
  QCOMPARE(grid.placements()[1].direction, SearchDirection::right_to_left);
  QCOMPARE(grid.placement_cells(1), (std::vector<int>{26, 25, 24}));
  struct Case {
    int a, b, expected;
  };
  const std::vector<Case> cases = {
      {2, 6, 0}, {6, 2, 0},     // both ends, either order
      {24, 26, 1}, {26, 24, 1}, // the backward word, either order
      {3, 5, -1},               // two inner letters
      {2, 5, -1}, {3, 6, -1},   // one end and an inner letter
      {2, 2, -1},               // the same cell twice
      {2, 26, -1},              // ends of two different words
      {0, 80, -1},
  };
  for (const Case& c : cases) QCOMPARE(grid.find_placement(c.a, c.b), c.expected);
}

// A 9 x 9 grid at level 1 whose fillers are all "D":
//   row 0  BELONGDDD   "Belong" from cell 0
//   row 2  LONGDDDDD   "long" from cell 18
//   row 3  SONGDDDDD   "song" from cell 27
//   row 4  X-RAYDDDD   "x-ray" from cell 36
//   row 5  DD...       "dd" from cell 45
// LONG can also be read in BELONG (cells 2..5), and DD in any two
// neighbouring filler cells, in each of the eight directions.
struct ReadableGrid {
  QStringList words{QStringLiteral("Belong"), QStringLiteral("long"), QStringLiteral("song"), QStringLiteral("x-ray"),
                    QStringLiteral("dd")};
  Script script;
  WordSearchGrid grid{[this] {
    script.values = {pick(0, 81), 0.0, pick(36, 81), 0.0, pick(18, 81), 0.0, pick(27, 81), 0.0, pick(45, 81), 0.0};
    script.rest = pick(3, 26);
    return script.source();
  }()};
  ReadableGrid() {
    grid.choose_grid_size(words);
    grid.build_attempt(words, 1);
  }
};

void WordSearchGridTest::line_cells_follow_the_eight_directions() {
  ReadableGrid g;
  QVERIFY(!g.grid.build_failed());
  QCOMPARE(g.grid.grid_size(), 9);
  struct Case {
    int a, b;
    std::vector<int> cells;
  };
  const std::vector<Case> cases = {
      {2, 5, {2, 3, 4, 5}},        // along a row
      {5, 2, {5, 4, 3, 2}},        // backwards along a row
      {4, 31, {4, 13, 22, 31}},    // down a column
      {31, 4, {31, 22, 13, 4}},    // up a column
      {0, 30, {0, 10, 20, 30}},    // down to the right
      {30, 0, {30, 20, 10, 0}},    // up to the left
      {8, 24, {8, 16, 24}},        // down to the left
      {24, 8, {24, 16, 8}},        // up to the right
      {8, 9, {}},                  // the end of a row is not next to the next row's start
      {8, 25, {}},                 // a knight's move
      {7, 10, {}},                 // two rows, six columns
      {3, 3, {}},                  // one cell
      {-1, 3, {}}, {3, 81, {}},    // outside the grid
  };
  for (const Case& c : cases) QCOMPARE(g.grid.line_cells(c.a, c.b), c.cells);
}

void WordSearchGridTest::find_word_reads_the_letters_wherever_they_lie() {
  ReadableGrid g;
  QVERIFY(!g.grid.build_failed());
  QCOMPARE(g.grid.rows()[0], QStringLiteral("BELONGDDD"));
  QCOMPARE(g.grid.rows()[2], QStringLiteral("LONGDDDDD"));
  QCOMPARE(g.grid.rows()[4], QStringLiteral("X-RAYDDDD"));
  using Found = std::vector<bool>;
  const Found none(5, false);
  struct Case {
    const char* what;
    int a, b;
    Found found;
    int expected;
  };
  const std::vector<Case> cases = {
      {"a word on its own placement", 18, 21, none, 1},
      {"a word read inside another", 2, 5, none, 1},
      {"the same, last letter first", 5, 2, none, 1},
      {"the longer word, written in capitals and small letters", 0, 5, none, 0},
      {"a word with a hyphen, as its cells show it", 36, 40, none, 3},
      {"a word read down to the left, never used by the grid", 8, 16, none, 4},
      {"a word read up to the right", 16, 8, none, 4},
      {"a word read up a column", 17, 8, none, 4},
      {"a word already found, found nowhere else", 2, 5, Found{false, true, false, false, false}, 1},
      {"a found list shorter than the words", 2, 5, Found{}, 1},
      {"letters of a word, too few", 3, 5, none, -1},
      {"letters of a word, one too many", 1, 5, none, -1},
      {"letters spelling no word", 0, 4, none, -1},
      {"neighbouring indices across a row's end", 8, 9, none, -1},
      {"not on one line", 8, 25, none, -1},
      {"one cell", 6, 6, none, -1},
  };
  for (const Case& c : cases) QVERIFY2(g.grid.find_word(c.a, c.b, g.words, c.found) == c.expected, c.what);

  // A word listed twice: the copy not yet found is the one found.
  const QStringList twice{QStringLiteral("cat"), QStringLiteral("cat")};
  Script script;
  script.values = {pick(0, 81), 0.0, pick(18, 81), 0.0};
  WordSearchGrid grid(script.source());
  grid.choose_grid_size(twice);
  QVERIFY(grid.build_attempt(twice, 1));
  QCOMPARE(grid.find_word(18, 20, twice, {false, false}), 0);
  QCOMPARE(grid.find_word(18, 20, twice, {true, false}), 1);
  QCOMPARE(grid.find_word(2, 0, twice, {false, true}), 0);
  QCOMPARE(grid.find_word(0, 2, twice, {true, true}), 0);
}

void WordSearchGridTest::ordinary_lists_grow_the_grid_when_needed() {
  // Ten five-letter words cannot lie in nine rows of nine cells at level 1:
  // the grid grows to 10 x 10 rather than failing.
  const QStringList words = repeated(10, 5);
  for (unsigned seed = 1; seed <= 20; ++seed) {
    WordSearchGrid grid(seeded(seed));
    grid.choose_grid_size(words);
    QCOMPARE(grid.grid_size(), 9);
    grid.build_grid(words, 1);
    verify_grid(grid, words, 1);
    QCOMPARE(grid.grid_size(), 10);
    QVERIFY(grid.attempts_made() > WordSearchGrid::kAttemptsPerSize);
  }
  // A rebuild keeps the grown size.
  WordSearchGrid grid(seeded(7));
  grid.choose_grid_size(words);
  grid.build_grid(words, 1);
  grid.clear_grid();
  grid.build_grid(words, 6);
  verify_grid(grid, words, 6);
  QCOMPARE(grid.grid_size(), 10);
}

void WordSearchGridTest::too_dense_a_list_fails_within_its_bounds_data() {
  QTest::addColumn<QStringList>("words");
  QTest::addColumn<int>("level");
  QTest::addColumn<int>("first_size");
  QTest::addColumn<int>("attempts");
  // 288 letters in 32 words of 9 cannot be packed at random.
  QTest::newRow("32 of 9 letters, level 6") << repeated(32, 9) << 6 << 17 << WordSearchGrid::kAttemptsPerSize;
  // At level 1 a row holds one nine-letter word: 18 of them never fit 17 rows.
  QTest::newRow("18 of 9 letters, level 1") << repeated(18, 9) << 1 << 16 << 2 * WordSearchGrid::kAttemptsPerSize;
}

void WordSearchGridTest::too_dense_a_list_fails_within_its_bounds() {
  QFETCH(QStringList, words);
  QFETCH(int, level);
  QFETCH(int, first_size);
  QFETCH(int, attempts);
  WordSearchGrid grid(seeded(11));
  grid.choose_grid_size(words);
  QCOMPARE(grid.grid_size(), first_size);
  grid.build_grid(words, level);
  QVERIFY(grid.build_failed());
  QCOMPARE(grid.grid_size(), WordSearchGrid::kMaxSize);
  QCOMPARE(grid.attempts_made(), attempts);
}

void WordSearchGridTest::too_much_text_fails_at_once() {
  QStringList words = repeated(17, 17);  // 289 letters
  Script script;
  WordSearchGrid grid(script.source());
  grid.choose_grid_size(words);
  QVERIFY(grid.build_failed());
  grid.build_grid(words, 1);
  QVERIFY(grid.build_failed());
  QCOMPARE(grid.attempts_made(), 0);
  QCOMPARE(*script.drawn, 0);
}

void WordSearchGridTest::capitals_keep_one_character_per_cell_data() {
  QTest::addColumn<QString>("word");
  QTest::addColumn<QString>("cells");
  QTest::newRow("plain") << QStringLiteral("cat") << QStringLiteral("CAT");
  QTest::newRow("sharp s") << QStringLiteral("straße") << QStringLiteral("STRAßE");
  QTest::newRow("hyphen") << QStringLiteral("x-ray") << QStringLiteral("X-RAY");
  QTest::newRow("apostrophe") << QStringLiteral("don't") << QStringLiteral("DON'T");
  QTest::newRow("accents") << QStringLiteral("café") << QStringLiteral("CAFÉ");
  QTest::newRow("y diaeresis") << QStringLiteral("ÿes") << QStringLiteral("ŸES");
  QTest::newRow("digits and blank") << QStringLiteral("a 1b") << QStringLiteral("A 1B");
}

void WordSearchGridTest::capitals_keep_one_character_per_cell() {
  QFETCH(QString, word);
  QFETCH(QString, cells);
  const QStringList words{word};
  WordSearchGrid grid(seeded(2));
  grid.choose_grid_size(words);
  grid.build_grid(words, 1);
  QVERIFY(!grid.build_failed());
  QString read;
  for (int c : grid.placement_cells(0)) read += grid.cell(c);
  QCOMPARE(read, cells);
  QCOMPARE(read.size(), word.size());
}

QTEST_GUILESS_MAIN(WordSearchGridTest)
#include "tst_word_search_grid.moc"
