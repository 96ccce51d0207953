// The rules of Join Letters by table: capitals one character each, the
// shuffle of the capitals onto the word's own tiles, which drops are right,
// where the rows stand and how far the letters shrink to fit.
#include <QtTest>
#include <algorithm>
#include <numeric>

#include "activities/join_word.h"
#include "core/random.h"

using namespace tallamor;

using Places = std::vector<int>;
using Lefts = std::vector<double>;
using Drops = std::vector<int>;
using Verdicts = std::vector<bool>;
Q_DECLARE_METATYPE(Places)
Q_DECLARE_METATYPE(Lefts)
Q_DECLARE_METATYPE(Verdicts)

class JoinRulesTest : public QObject {
  Q_OBJECT
 private slots:
  void capitals_data();
  void capitals();
  void shuffle_by_draws_data();
  void shuffle_by_draws();
  void shuffle_is_a_permutation_of_the_words_tiles();
  void line_colours_are_never_the_window_colour();
  void drops_data();
  void drops();
  void upper_row_data();
  void upper_row();
  void lower_row_data();
  void lower_row();
  void fit_to_width_data();
  void fit_to_width();
};

void JoinRulesTest::capitals_data() {
  QTest::addColumn<QString>("character");
  QTest::addColumn<QString>("capital");
  QTest::newRow("small letter") << "a"
                                << "A";
  QTest::newRow("capital letter") << "Q"
                                  << "Q";
  QTest::newRow("accented") << QString(QChar(0xE9)) << QString(QChar(0xC9));
  QTest::newRow("y with diaeresis") << QString(QChar(0xFF)) << QString(QChar(0x178));
  // Its full capital is two letters; the tile keeps the one character.
  QTest::newRow("sharp s") << QString(QChar(0xDF)) << QString(QChar(0xDF));
  QTest::newRow("hyphen") << "-"
                          << "-";
  QTest::newRow("apostrophe") << "'"
                              << "'";
}

void JoinRulesTest::capitals() {
  QFETCH(QString, character);
  QFETCH(QString, capital);
  QCOMPARE(capital_of(character.at(0)), capital);
  QCOMPARE(capital_of(character.at(0)).size(), 1);
}

void JoinRulesTest::shuffle_by_draws_data() {
  QTest::addColumn<int>("length");
  QTest::addColumn<Places>("draws");
  QTest::addColumn<Places>("places");
  QTest::newRow("no collisions") << 3 << Places{1, 2, 0} << Places{1, 2, 0};
  QTest::newRow("collision moves on") << 3 << Places{0, 0, 0} << Places{0, 1, 2};
  // A collision on the word's last tile goes round to tile 0, never past the
  // word onto a tile that is not shown.
  QTest::newRow("round after the last tile") << 3 << Places{2, 2, 2} << Places{2, 0, 1};
  QTest::newRow("round from the middle") << 4 << Places{3, 1, 3, 3} << Places{3, 1, 0, 2};
  QTest::newRow("one letter") << 1 << Places{0} << Places{0};
  QTest::newRow("seventeen, all on the last")
      << 17 << Places(17, 16) << Places{16, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
}

void JoinRulesTest::shuffle_by_draws() {
  QFETCH(int, length);
  QFETCH(Places, draws);
  QFETCH(Places, places);
  std::size_t next = 0;
  bool other_range = false;
  const Places got = shuffle_places(length, [&](int n) {
    // Each draw is asked for a whole number below the word's length.
    other_range |= n != length;
    return next < draws.size() ? draws[next++] : 0;
  });
  QCOMPARE(got, places);
  QCOMPARE(next, draws.size());
  QVERIFY(!other_range);
}

void JoinRulesTest::shuffle_is_a_permutation_of_the_words_tiles() {
  RandomGenerator random;
  for (int length = 1; length <= kJoinTiles; ++length) {
    Places all(static_cast<std::size_t>(length));
    std::iota(all.begin(), all.end(), 0);
    for (unsigned seed = 1; seed <= 200; ++seed) {
      random.seed(seed);
      Places places = shuffle_places(length, random);
      std::sort(places.begin(), places.end());
      QVERIFY2(places == all, qPrintable(QStringLiteral("length %1 seed %2").arg(length).arg(seed)));
    }
  }
  // The capitals of a word are its own letters, each on a tile of its own.
  random.seed(7);
  const QString word = QStringLiteral("Mississippi");
  const JoinWord joined(word, shuffle_places(static_cast<int>(word.size()), random));
  QString capitals;
  for (int i = 0; i < joined.length(); ++i) capitals += joined.capital_tile(i);
  QString sorted = capitals;
  QString expected = word.toUpper();
  std::sort(sorted.begin(), sorted.end());
  std::sort(expected.begin(), expected.end());
  QCOMPARE(sorted, expected);
  QVERIFY(joined.capital_tile(joined.length()).isEmpty());
}

void JoinRulesTest::line_colours_are_never_the_window_colour() {
  RandomGenerator random;
  random.seed(3);
  std::vector<int> seen(16, 0);
  for (int i = 0; i < 2000; ++i) ++seen[static_cast<std::size_t>(pick_line_colour(random))];
  QCOMPARE(seen[13], 0);
  for (int c = 0; c < 16; ++c)
    if (c != 13) QVERIFY2(seen[static_cast<std::size_t>(c)] > 0, qPrintable(QString::number(c)));
}

void JoinRulesTest::drops_data() {
  QTest::addColumn<QString>("word");
  QTest::addColumn<Places>("places");
  QTest::addColumn<QString>("upper_row");
  QTest::addColumn<Places>("drops");
  QTest::addColumn<Verdicts>("verdicts");
  QTest::addColumn<QString>("assembled");
  // c -> 2, a -> 0, t -> 1: the upper row reads A T C.
  QTest::newRow("capitals match small letters")
      << "cat" << Places{2, 0, 1} << "ATC" << Places{0, 2, 2, 0, 1} << Verdicts{false, true, false, true, true}
      << "cat";
  QTest::newRow("a used tile is refused")
      << "Dog" << Places{0, 1, 2} << "DOG" << Places{0, 0, 1, 1} << Verdicts{true, false, true, false} << "Do";
  // Either N takes an n while it is free; once used it is wrong.
  QTest::newRow("repeated letters")
      << "noon" << Places{0, 1, 2, 3} << "NOON" << Places{3, 3, 0, 2, 1, 3, 0}
      << Verdicts{true, false, false, true, true, false, true} << "noon";
  QTest::newRow("word in its own case")
      << "McDonald" << Places{0, 1, 2, 3, 4, 5, 6, 7} << "MCDONALD" << Places{0, 1, 7, 2} << Verdicts{true, true, true, false}
      << "McD";
  QTest::newRow("sharp s stays one tile")
      << QStringLiteral("Stra\u00DFe") << Places{5, 4, 3, 2, 1, 0} << QStringLiteral("E\u00DFARTS")
      << Places{5, 4, 3, 2, 0, 1, 0} << Verdicts{true, true, true, true, false, true, true}
      << QStringLiteral("Stra\u00DFe");
  QTest::newRow("past the word's tiles")
      << "ox" << Places{1, 0} << "XO" << Places{2, -1, 16, 1} << Verdicts{false, false, false, true} << "o";
}

void JoinRulesTest::drops() {
  QFETCH(QString, word);
  QFETCH(Places, places);
  QFETCH(QString, upper_row);
  QFETCH(Places, drops);
  QFETCH(Verdicts, verdicts);
  QFETCH(QString, assembled);
  JoinWord joined(word, places);
  QCOMPARE(joined.length(), int(word.size()));
  QString row;
  for (int i = 0; i < joined.length(); ++i) row += joined.capital_tile(i);
  QCOMPARE(row, upper_row);
  Verdicts got;
  for (int tile : drops) {
    const bool right = joined.judge(tile);
    got.push_back(right);
    if (right) joined.join(tile);
  }
  QCOMPARE(got, verdicts);
  QCOMPARE(joined.assembled(), assembled);
  QCOMPARE(joined.taken(), int(assembled.size()));
  QCOMPARE(joined.complete(), assembled == word);
  // Nothing is judged right once the word is complete.
  if (joined.complete())
    for (int i = -1; i <= kJoinTiles; ++i) QVERIFY(!joined.judge(i));
}

void JoinRulesTest::upper_row_data() {
  QTest::addColumn<double>("width");
  QTest::addColumn<double>("tile");
  QTest::addColumn<int>("length");
  QTest::addColumn<Lefts>("lefts");
  // gap = (100 - 30) / 4 = 17.5, a half: to the even 18.
  QTest::newRow("half to even, up") << 100.0 << 10.0 << 3 << Lefts{18, 46, 74};
  // gap = (96 - 30) / 4 = 16.5, a half: to the even 16.
  QTest::newRow("half to even, down") << 96.0 << 10.0 << 3 << Lefts{16, 42, 68};
  // gap = (110 - 30) / 4 = 20.
  QTest::newRow("even gaps") << 110.0 << 10.0 << 3 << Lefts{20, 50, 80};
  // gap = (98 - 30) / 4 = 17.
  QTest::newRow("whole gap") << 98.0 << 10.0 << 3 << Lefts{17, 44, 71};
  // gap = (1024 - 60) / 2 = 482: one tile in the middle.
  QTest::newRow("one tile") << 1024.0 << 60.0 << 1 << Lefts{482};
  // gap = (1024 - 17 x 56) / 18 = 4 (4.0)
  QTest::newRow("seventeen tiles")
      << 1024.0 << 56.0 << 17
      << Lefts{4, 64, 124, 184, 244, 304, 364, 424, 484, 544, 604, 664, 724, 784, 844, 904, 964};
  // gap = (30 - 20) / 3 = 3.33: 3.
  QTest::newRow("gap rounds down") << 30.0 << 10.0 << 2 << Lefts{3, 16};
  QTest::newRow("no word") << 1024.0 << 60.0 << 0 << Lefts{};
}

void JoinRulesTest::upper_row() {
  QFETCH(double, width);
  QFETCH(double, tile);
  QFETCH(int, length);
  QFETCH(Lefts, lefts);
  QCOMPARE(upper_row_lefts(width, tile, length), lefts);
}

void JoinRulesTest::lower_row_data() {
  QTest::addColumn<double>("width");
  QTest::addColumn<Lefts>("widths");
  QTest::addColumn<Lefts>("lefts");
  QTest::newRow("centred side by side") << 100.0 << Lefts{10, 20, 10} << Lefts{30, 40, 60};
  QTest::newRow("half a pixel") << 101.0 << Lefts{10, 20, 10} << Lefts{30.5, 40.5, 60.5};
  QTest::newRow("one tile") << 50.0 << Lefts{10} << Lefts{20};
  QTest::newRow("exactly full") << 40.0 << Lefts{10, 20, 10} << Lefts{0, 10, 30};
}

void JoinRulesTest::lower_row() {
  QFETCH(double, width);
  QFETCH(Lefts, widths);
  QFETCH(Lefts, lefts);
  QCOMPARE(lower_row_lefts(width, widths), lefts);
}

void JoinRulesTest::fit_to_width_data() {
  // A letter of p points is p x `advance` wide and p x 1.2 high; the lower row
  // is `length` letters, an upper tile one letter.
  QTest::addColumn<int>("points");
  QTest::addColumn<int>("length");
  QTest::addColumn<double>("advance");
  QTest::addColumn<double>("width");
  QTest::addColumn<double>("height");
  QTest::addColumn<int>("fitted");
  QTest::newRow("short word keeps its size") << 58 << 3 << 1.0 << 1024.0 << 92.0 << 58;
  // 17 x 58 = 986 fits in 1024.
  QTest::newRow("seventeen narrow letters") << 58 << 17 << 1.0 << 1024.0 << 92.0 << 58;
  // 17 wide letters: 17 x 58 x 1.3 = 1282 > 1024; 17 x 46 x 1.3 = 1016.6 fits.
  QTest::newRow("seventeen wide letters shrink") << 58 << 17 << 1.3 << 1024.0 << 92.0 << 46;
  QTest::newRow("exactly the width") << 60 << 16 << 1.0 << 960.0 << 92.0 << 60;
  // Letters taller than the tile shrink too: 92 / 1.2 = 76.7.
  QTest::newRow("too high") << 90 << 3 << 1.0 << 1024.0 << 92.0 << 76;
  QTest::newRow("never below 1") << 20 << 17 << 1.0 << 10.0 << 92.0 << 1;
}

void JoinRulesTest::fit_to_width() {
  QFETCH(int, points);
  QFETCH(int, length);
  QFETCH(double, advance);
  QFETCH(double, width);
  QFETCH(double, height);
  QFETCH(int, fitted);
  const int got = fit_tile_points(points, length, width, height, [&](int p) {
    RowNeeds needs;
    needs.lower_total = length * p * advance;
    needs.upper_tile = p * advance;
    needs.letter_height = p * 1.2;
    return needs;
  });
  QCOMPARE(got, fitted);
}

QTEST_GUILESS_MAIN(JoinRulesTest)
#include "tst_join_rules.moc"
