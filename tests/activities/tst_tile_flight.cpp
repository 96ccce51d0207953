// The rules of Word Scramble's flying tiles: the bounce table in all eight
// directions (edges and corners), scattering, the characters of a word and
// the clicking of its tiles in order.
#include <QSet>
#include <QtTest>

#include "activities/tile_flight.h"
#include "app/random.h"

using namespace tallamor;

Q_DECLARE_METATYPE(tallamor::TilePlace)

namespace {

// Steps of 10 sideways and 5 up or down in an area 100 wide, 50 high.
constexpr FlightStep kStep{10, 5};
constexpr FlightLimits kLimits{0, 0, 100, 50};

TilePlace at(double left, double top, int direction) { return {left, top, direction}; }

char result_code(ScrambleWord::Click click) {
  switch (click) {
    case ScrambleWord::Click::Ignored: return '-';
    case ScrambleWord::Click::Wrong: return 'x';
    case ScrambleWord::Click::Taken: return 't';
    case ScrambleWord::Click::Completed: return 'C';
  }
  return '?';
}

}  // namespace

class TileFlightTest : public QObject {
  Q_OBJECT
 private slots:
  void bounce_data();
  void bounce();
  void wide_screens_keep_whole_limits_data();
  void wide_screens_keep_whole_limits();
  void tiles_never_leave_the_area();
  void scatter_stays_inside_whole_pixels();
  void word_characters_data();
  void word_characters();
  void clicks_in_order_data();
  void clicks_in_order();
};

void TileFlightTest::bounce_data() {
  QTest::addColumn<TilePlace>("from");
  QTest::addColumn<TilePlace>("to");
  // Free moves.
  QTest::newRow("up") << at(50, 20, kUp) << at(50, 15, kUp);
  QTest::newRow("down") << at(50, 20, kDown) << at(50, 25, kDown);
  QTest::newRow("left") << at(50, 20, kLeft) << at(40, 20, kLeft);
  QTest::newRow("right") << at(50, 20, kRight) << at(60, 20, kRight);
  QTest::newRow("up left") << at(50, 20, kUpLeft) << at(40, 15, kUpLeft);
  QTest::newRow("up right") << at(50, 20, kUpRight) << at(60, 15, kUpRight);
  QTest::newRow("down left") << at(50, 20, kDownLeft) << at(40, 25, kDownLeft);
  QTest::newRow("down right") << at(50, 20, kDownRight) << at(60, 25, kDownRight);
  // Reaching a limit exactly is not passing it.
  QTest::newRow("up to the top") << at(50, 5, kUp) << at(50, 0, kUp);
  QTest::newRow("down to the bottom") << at(50, 45, kDown) << at(50, 50, kDown);
  QTest::newRow("left to the edge") << at(10, 20, kLeft) << at(0, 20, kLeft);
  QTest::newRow("right to the edge") << at(90, 20, kRight) << at(100, 20, kRight);
  // Straight bounces.
  QTest::newRow("up past the top") << at(50, 3, kUp) << at(50, -2, kDown);
  QTest::newRow("down past the bottom") << at(50, 48, kDown) << at(50, 53, kUp);
  QTest::newRow("left past the edge") << at(5, 20, kLeft) << at(-5, 20, kRight);
  QTest::newRow("right past the edge") << at(95, 20, kRight) << at(105, 20, kLeft);
  // Diagonal bounces off one edge.
  QTest::newRow("up left, top") << at(50, 3, kUpLeft) << at(40, -2, kDownLeft);
  QTest::newRow("up left, left") << at(5, 20, kUpLeft) << at(-5, 15, kUpRight);
  QTest::newRow("up right, top") << at(50, 3, kUpRight) << at(60, -2, kDownRight);
  QTest::newRow("up right, right") << at(95, 20, kUpRight) << at(105, 15, kUpLeft);
  QTest::newRow("down left, bottom") << at(50, 48, kDownLeft) << at(40, 53, kUpLeft);
  QTest::newRow("down left, left") << at(5, 20, kDownLeft) << at(-5, 25, kDownRight);
  QTest::newRow("down right, bottom") << at(50, 48, kDownRight) << at(60, 53, kUpRight);
  QTest::newRow("down right, right") << at(95, 20, kDownRight) << at(105, 25, kDownLeft);
  // Corners: the horizontal rule comes last and decides.
  QTest::newRow("up left, corner") << at(5, 3, kUpLeft) << at(-5, -2, kUpRight);
  QTest::newRow("up right, corner") << at(95, 3, kUpRight) << at(105, -2, kUpLeft);
  QTest::newRow("down left, corner") << at(5, 48, kDownLeft) << at(-5, 53, kDownRight);
  QTest::newRow("down right, corner") << at(95, 48, kDownRight) << at(105, 53, kDownLeft);
  // Straight moves ignore the other edges.
  QTest::newRow("up beside the left edge") << at(-3, 20, kUp) << at(-3, 15, kUp);
  QTest::newRow("left below the bottom") << at(50, 60, kLeft) << at(40, 60, kLeft);
  QTest::newRow("no such direction") << at(50, 20, 8) << at(50, 20, 8);
}

void TileFlightTest::bounce() {
  QFETCH(TilePlace, from);
  QFETCH(TilePlace, to);
  const TilePlace moved = move_tile(from, kStep, kLimits);
  QCOMPARE(moved.left, to.left);
  QCOMPARE(moved.top, to.top);
  QCOMPARE(moved.direction, to.direction);
}

void TileFlightTest::wide_screens_keep_whole_limits_data() {
  QTest::addColumn<double>("width");
  QTest::addColumn<double>("height");
  QTest::newRow("1024 x 768") << 1024.0 << 768.0;
  QTest::newRow("2560 x 1440") << 2560.0 << 1440.0;
  QTest::newRow("7680 x 4320") << 7680.0 << 4320.0;
}

void TileFlightTest::wide_screens_keep_whole_limits() {
  // A tile flying right turns back only past the full width, however wide
  // the screen (no 16-bit twips overflow).
  QFETCH(double, width);
  QFETCH(double, height);
  const FlightStep step{0.0868 * width, 0.0723 * height};
  const FlightLimits limits{0, 0, width, 0.506 * height};
  TilePlace tile = at(width - step.x / 2, limits.bottom / 2, kRight);
  tile = move_tile(tile, step, limits);
  QCOMPARE(tile.direction, int(kLeft));
  QVERIFY(tile.left > width);
  tile = at(width - step.x * 1.5, limits.bottom / 2, kDownRight);
  tile = move_tile(tile, step, limits);
  QCOMPARE(tile.direction, int(kDownRight));
  QVERIFY(tile.left > width - step.x && tile.left < width);
}

void TileFlightTest::tiles_never_leave_the_area() {
  RandomGenerator random;
  random.seed(7);
  for (int run = 0; run < 200; ++run) {
    TilePlace tile{};
    scatter_tile(tile, kLimits, random);
    tile.direction = random_direction(random);
    for (int move = 0; move < 300; ++move) {
      tile = move_tile(tile, kStep, kLimits);
      QVERIFY2(tile.left >= kLimits.left - 2 * kStep.x && tile.left <= kLimits.right + 2 * kStep.x,
               qPrintable(QString::number(tile.left)));
      QVERIFY2(tile.top >= kLimits.top - 2 * kStep.y && tile.top <= kLimits.bottom + 2 * kStep.y,
               qPrintable(QString::number(tile.top)));
    }
  }
}

void TileFlightTest::scatter_stays_inside_whole_pixels() {
  RandomGenerator random;
  random.seed(3);
  QSet<int> directions;
  for (int i = 0; i < 500; ++i) {
    TilePlace tile = at(-1, -1, kUp);
    scatter_tile(tile, kLimits, random);
    QVERIFY(tile.left >= 0 && tile.left < kLimits.right);
    QVERIFY(tile.top >= 0 && tile.top < kLimits.bottom);
    QCOMPARE(tile.left, std::floor(tile.left));
    QCOMPARE(tile.top, std::floor(tile.top));
    QCOMPARE(tile.direction, int(kUp));
    directions.insert(random_direction(random));
  }
  QCOMPARE(directions, (QSet<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

void TileFlightTest::word_characters_data() {
  QTest::addColumn<QString>("word");
  QTest::addColumn<QStringList>("characters");
  QTest::newRow("plain") << "cat" << QStringList{"c", "a", "t"};
  QTest::newRow("blank and apostrophe") << "it's on" << QStringList{"i", "t", "'", "s", " ", "o", "n"};
  QTest::newRow("letter case kept") << "Ann" << QStringList{"A", "n", "n"};
  QTest::newRow("accent as one character") << QString::fromUtf8("cafe\xCC\x81") << QStringList{"c", "a", "f", QString::fromUtf8("e\xCC\x81")};
  QStringList long_word;
  for (QChar c : QStringLiteral("pneumonoultramicroscopicsilicovolcanoconiosis")) long_word << QString(c);
  QTest::newRow("45 characters") << "pneumonoultramicroscopicsilicovolcanoconiosis" << long_word;
}

void TileFlightTest::word_characters() {
  QFETCH(QString, word);
  QFETCH(QStringList, characters);
  QCOMPARE(tallamor::word_characters(word), characters);
  const ScrambleWord scramble(word);
  QCOMPARE(scramble.length(), int(characters.size()));
}

void TileFlightTest::clicks_in_order_data() {
  QTest::addColumn<QString>("word");
  QTest::addColumn<QList<int>>("clicks");
  QTest::addColumn<QString>("results");
  QTest::addColumn<QString>("assembled");
  QTest::newRow("in order") << "cat" << QList<int>{0, 1, 2} << "ttC" << "cat";
  QTest::newRow("wrong first") << "cat" << QList<int>{2, 0, 1, 2} << "xttC" << "cat";
  QTest::newRow("repeated letter, later tile first") << "book" << QList<int>{0, 2, 1, 3} << "tttC" << "book";
  QTest::newRow("taken tile again") << "book" << QList<int>{0, 1, 1, 2, 3} << "tt-tC" << "book";
  QTest::newRow("letter case counts") << "Aa" << QList<int>{1, 0, 1} << "xtC" << "Aa";
  QTest::newRow("blank and apostrophe") << "o' k" << QList<int>{2, 0, 1, 2, 3} << "xtttC" << "o' k";
  QTest::newRow("no such tile") << "ab" << QList<int>{-1, 2, 0, 1} << "--tC" << "ab";
  QTest::newRow("after the end") << "a" << QList<int>{0, 0} << "C-" << "a";
}

void TileFlightTest::clicks_in_order() {
  QFETCH(QString, word);
  QFETCH(QList<int>, clicks);
  QFETCH(QString, results);
  QFETCH(QString, assembled);
  ScrambleWord scramble(word);
  QString got;
  for (int tile : clicks) got += QLatin1Char(result_code(scramble.click(tile)));
  QCOMPARE(got, results);
  QCOMPARE(scramble.assembled(), assembled);
  QVERIFY(scramble.complete());
  QCOMPARE(scramble.taken(), scramble.length());
}

QTEST_GUILESS_MAIN(TileFlightTest)
#include "tst_tile_flight.moc"
