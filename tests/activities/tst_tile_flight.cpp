// The rules of Word Scramble's flying tiles: the bounce table in all eight
// directions (edges and corners), whole steps and parts of one, tiles kept
// inside the area across words, scattering, the characters of a word and the
// clicking of its tiles in order.
#include <QSet>
#include <QtTest>
#include <algorithm>
#include <array>

#include "activities/tile_flight.h"
#include "core/random.h"

using namespace tallamor;

// Checks the flight and click rules of Word Scramble's tiles without opening a window. The table
// tests take a starting place and an expected place from their _data method, send the first
// through move_tile or keep_inside and compare the result with the second. The others draw starts,
// directions and letter widths from a RandomGenerator with a fixed seed, so a failure comes back
// the same on the next run. TilePlace is made a metatype here because table columns carry it
// inside a QVariant. The word tests split words into characters and replay lists of clicks on a
// ScrambleWord.
Q_DECLARE_METATYPE(tallamor::TilePlace)

namespace {

// Steps of 10 sideways and 5 up or down in an area 100 wide, 50 high.
constexpr FlightStep kStep{10, 5};
// These are the least and greatest left and top a tile may have, so a left of exactly 100 is
// allowed. The kept_inside rows take the tile's width off first: a tile 30 wide then has 70 as its
// right limit.
constexpr FlightLimits kLimits{0, 0, 100, 50};

TilePlace at(double left, double top, int direction) { return {left, top, direction}; }

// One character for each click lets a row hold a whole run as a string such as "xttC". The switch
// has no default, so the compiler can warn when Click gains a value; the question mark matches no
// row and fails the comparison.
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

// QtTest finds the tests as private slots and takes the rows of each from the slot of the same
// name ending in _data. With a name that does not match, QFETCH would look for columns that are
// not there.
class TileFlightTest : public QObject {
  Q_OBJECT
 private slots:
  void bounce_data();
  void bounce();
  void wide_screens_keep_whole_limits_data();
  void wide_screens_keep_whole_limits();
  void tiles_never_leave_the_area();
  void words_keep_every_tile_on_the_screen();
  void parts_of_a_step_data();
  void parts_of_a_step();
  void kept_inside_data();
  void kept_inside();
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
  // Straight bounces: the distance gone past a limit comes back off it.
  QTest::newRow("up past the top") << at(50, 3, kUp) << at(50, 2, kDown);
  // 48 + 5 = 53 is 3 past the limit of 50, so the tile comes back to 47 and flies up.
  QTest::newRow("down past the bottom") << at(50, 48, kDown) << at(50, 47, kUp);
  QTest::newRow("left past the edge") << at(5, 20, kLeft) << at(5, 20, kRight);
  QTest::newRow("right past the edge") << at(95, 20, kRight) << at(95, 20, kLeft);
  // Diagonal bounces off one edge.
  QTest::newRow("up left, top") << at(50, 3, kUpLeft) << at(40, 2, kDownLeft);
  QTest::newRow("up left, left") << at(5, 20, kUpLeft) << at(5, 15, kUpRight);
  QTest::newRow("up right, top") << at(50, 3, kUpRight) << at(60, 2, kDownRight);
  QTest::newRow("up right, right") << at(95, 20, kUpRight) << at(95, 15, kUpLeft);
  QTest::newRow("down left, bottom") << at(50, 48, kDownLeft) << at(40, 47, kUpLeft);
  QTest::newRow("down left, left") << at(5, 20, kDownLeft) << at(5, 25, kDownRight);
  QTest::newRow("down right, bottom") << at(50, 48, kDownRight) << at(60, 47, kUpRight);
  QTest::newRow("down right, right") << at(95, 20, kDownRight) << at(95, 25, kDownLeft);
  // Corners: the horizontal rule comes last and decides; the tile stops on
  // the other limit and bounces off it with the next move.
  QTest::newRow("up left, corner") << at(5, 3, kUpLeft) << at(5, 0, kUpRight);
  // Both limits are passed. 95 + 10 = 105 comes back to 95 and turns right into left, but 3 - 5 =
  // -2 is held at 0 instead of coming back to 2, and the tile still flies up.
  QTest::newRow("up right, corner") << at(95, 3, kUpRight) << at(95, 0, kUpLeft);
  QTest::newRow("down left, corner") << at(5, 48, kDownLeft) << at(5, 50, kDownRight);
  QTest::newRow("down right, corner") << at(95, 48, kDownRight) << at(95, 50, kDownLeft);
  QTest::newRow("after the corner") << at(5, 0, kUpRight) << at(15, 5, kDownRight);
  // Straight moves are held inside the other limits too.
  QTest::newRow("up beside the left edge") << at(-3, 20, kUp) << at(0, 15, kUp);
  // Flying up does not change the left, yet 140 is brought to 100 in the same move. The direction
  // stays: being held is not a bounce.
  QTest::newRow("up beyond the right edge") << at(140, 20, kUp) << at(100, 15, kUp);
  QTest::newRow("down beyond the right edge") << at(103, 20, kDown) << at(100, 25, kDown);
  QTest::newRow("left below the bottom") << at(50, 60, kLeft) << at(40, 50, kLeft);
  QTest::newRow("right above the top") << at(50, -8, kRight) << at(60, 0, kRight);
  // A step longer than the area: the bounce cannot take the tile out.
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

void TileFlightTest::parts_of_a_step_data() {
  QTest::addColumn<double>("part");
  QTest::addColumn<TilePlace>("from");
  QTest::addColumn<TilePlace>("to");
  QTest::newRow("a third, free") << 0.3 << at(50, 20, kDownRight) << at(53, 21.5, kDownRight);
  QTest::newRow("a third, bounce") << 0.3 << at(1, 20, kLeft) << at(2, 20, kRight);
  // The step becomes 15 and 7.5. 90 + 15 = 105 comes back to 95 and turns left; 45 + 7.5 = 52.5 is
  // held at 50, as in any corner.
  QTest::newRow("a step and a half, corner") << 1.5 << at(90, 45, kDownRight) << at(95, 50, kDownLeft);
  // The step is 300 and 150. The left reaches 350, and 250 back from the limit of 100 would be
  // -150, so it is held at 0. The top, 20 - 150 = -130, is held at 0 too.
  QTest::newRow("longer than the area") << 30.0 << at(50, 20, kUpRight) << at(0, 0, kUpLeft);
}

void TileFlightTest::parts_of_a_step() {
  // A frame flies part of a step (or, at the fastest speeds, more than one):
  // the same rules, never outside the limits.
  QFETCH(double, part);
  QFETCH(TilePlace, from);
  QFETCH(TilePlace, to);
  const TilePlace moved = move_tile(from, {kStep.x * part, kStep.y * part}, kLimits);
  QCOMPARE(moved.left, to.left);
  QCOMPARE(moved.top, to.top);
  QCOMPARE(moved.direction, to.direction);
}

void TileFlightTest::kept_inside_data() {
  QTest::addColumn<double>("width");
  QTest::addColumn<TilePlace>("from");
  QTest::addColumn<TilePlace>("to");
  QTest::newRow("inside") << 30.0 << at(40, 20, kLeft) << at(40, 20, kLeft);
  QTest::newRow("on the right limit of its width") << 30.0 << at(70, 50, kUp) << at(70, 50, kUp);
  QTest::newRow("partly beyond the right edge") << 30.0 << at(85, 20, kDown) << at(70, 20, kDown);
  QTest::newRow("wholly beyond the right edge") << 30.0 << at(130, 20, kUp) << at(70, 20, kUp);
  QTest::newRow("left of the left edge") << 30.0 << at(-12, 20, kRight) << at(0, 20, kRight);
  QTest::newRow("above the top") << 30.0 << at(10, -4, kUpLeft) << at(10, 0, kUpLeft);
  QTest::newRow("below the bottom") << 30.0 << at(10, 57, kDownRight) << at(10, 50, kDownRight);
  QTest::newRow("beyond a corner") << 10.0 << at(104, 70, kLeft) << at(90, 50, kLeft);
  // 100 - 130 would put the right limit at -30, left of the left one. The tile is expected at 0,
  // with its left edge in sight.
  QTest::newRow("a tile wider than the area") << 130.0 << at(40, 20, kLeft) << at(0, 20, kLeft);
}

void TileFlightTest::kept_inside() {
  QFETCH(double, width);
  QFETCH(TilePlace, from);
  QFETCH(TilePlace, to);
  QCOMPARE(keep_inside(from, tile_limits(kLimits, width)), to);
}

void TileFlightTest::wide_screens_keep_whole_limits_data() {
  QTest::addColumn<double>("width");
  QTest::addColumn<double>("height");
  QTest::newRow("1024 x 768") << 1024.0 << 768.0;
  QTest::newRow("2560 x 1440") << 2560.0 << 1440.0;
  QTest::newRow("7680 x 4320") << 7680.0 << 4320.0;
}

void TileFlightTest::wide_screens_keep_whole_limits() {
  // A tile flying right turns back where its right edge reaches the edge of
  // the screen, however wide the screen (no 16-bit twips overflow).
  QFETCH(double, width);
  QFETCH(double, height);
  const FlightStep step{0.0868 * width, 0.0723 * height};
  const FlightLimits area{0, 0, width, 0.506 * height};
  const double tile_width = width / 10;
  const FlightLimits limits = tile_limits(area, tile_width);
  QCOMPARE(limits.right, width - tile_width);
  // From half a step short of the limit, a whole step goes half a step past it and comes back by
  // as much: the tile stands where it began, but flies left.
  TilePlace tile = at(limits.right - step.x / 2, limits.bottom / 2, kRight);
  tile = move_tile(tile, step, limits);
  QCOMPARE(tile.direction, int(kLeft));
  QCOMPARE(tile.left, limits.right - step.x / 2);
  tile = at(limits.right - step.x * 1.5, limits.bottom / 2, kDownRight);
  tile = move_tile(tile, step, limits);
  QCOMPARE(tile.direction, int(kDownRight));
  QCOMPARE(tile.left, limits.right - step.x / 2);
}

void TileFlightTest::tiles_never_leave_the_area() {
  RandomGenerator random;
  random.seed(7);
  for (int run = 0; run < 200; ++run) {
    TilePlace tile{};
    scatter_tile(tile, kLimits, random);
    // scatter_tile sets the place and leaves the direction alone. Without this line each run would
    // fly in direction 0.
    tile.direction = random_direction(random);
    for (int move = 0; move < 300; ++move) {
      tile = move_tile(tile, kStep, kLimits);
      QVERIFY2(tile.left >= kLimits.left && tile.left <= kLimits.right, qPrintable(QString::number(tile.left)));
      QVERIFY2(tile.top >= kLimits.top && tile.top <= kLimits.bottom, qPrintable(QString::number(tile.top)));
    }
  }
}

void TileFlightTest::words_keep_every_tile_on_the_screen() {
  // Five-letter words played one after another, as the window plays them, in
  // windows of many sizes: each word's tiles stay where the previous word
  // left them, get new directions and letters of other widths, and fly in
  // frames of random parts of a step. Every tile is wholly inside the
  // flight area all the time; above all, no word has a tile that is never
  // seen at all.
  RandomGenerator random;
  random.seed(28);
  constexpr int kLetters = 5;
  int words = 0;
  int words_with_a_lost_tile = 0;
  // 60 windows, 50 words, 200 frames and 5 tiles make 3,000,000 moments. They are counted and not
  // checked one by one, so that a failure can tell how large a share went wrong.
  long long moments = 0;
  long long moments_not_whole = 0;
  for (int window = 0; window < 60; ++window) {
    const double sw = 640 + random.below(1921);
    const double sh = 480 + random.below(961);
    const FlightLimits area{0, 0, sw, 0.506 * sh};
    const FlightStep step{0.0868 * sw, 0.0723 * sh};
    std::array<TilePlace, kLetters> tiles{};
    std::array<double, kLetters> widths{};
    for (int i = 0; i < kLetters; ++i) {
      widths[i] = sw * (0.02 + 0.06 * random.next());
      scatter_tile(tiles[i], tile_limits(area, widths[i]), random);
    }
    for (int word = 0; word < 50; ++word) {
      ++words;
      std::array<bool, kLetters> seen{};
      for (int i = 0; i < kLetters; ++i) {
        widths[i] = sw * (0.02 + 0.06 * random.next());
        tiles[i].direction = random_direction(random);
        // A wider letter may reach past the edge from the place the last word left. In a window
        // 1000 wide a letter of 20 may stand at 950, but one of 80 has its limit at 920 and is
        // pulled back to it. This has to follow the new width and come before the first frame.
        tiles[i] = keep_inside(tiles[i], tile_limits(area, widths[i]));
      }
      for (int frame = 0; frame < 200; ++frame) {
        const double part = 0.1 + 1.6 * random.next();
        for (int i = 0; i < kLetters; ++i) {
          TilePlace& t = tiles[i];
          t = move_tile(t, {step.x * part, step.y * part}, tile_limits(area, widths[i]));
          ++moments;
          if (!(t.left >= 0 && t.left + widths[i] <= sw && t.top >= 0 && t.top <= area.bottom)) ++moments_not_whole;
          // A weaker test than the one above: a strip of the tile within the width is enough. A
          // flag that stays false through all 200 frames of a word marks a lost tile.
          if (t.left < sw && t.left + widths[i] > 0) seen[i] = true;
        }
      }
      if (std::find(seen.begin(), seen.end(), false) != seen.end()) ++words_with_a_lost_tile;
    }
  }
  QVERIFY2(words_with_a_lost_tile == 0 && moments_not_whole == 0,
           qPrintable(QStringLiteral("%1 of %2 words (%3 %) had a tile never in sight; tiles not wholly inside the "
                                     "area %4 % of the time")
                          .arg(words_with_a_lost_tile)
                          .arg(words)
                          .arg(100.0 * words_with_a_lost_tile / words, 0, 'f', 1)
                          .arg(100.0 * static_cast<double>(moments_not_whole) / static_cast<double>(moments), 0, 'f',
                               1)));
}

void TileFlightTest::scatter_stays_inside_whole_pixels() {
  RandomGenerator random;
  random.seed(3);
  QSet<int> directions;
  for (int i = 0; i < 500; ++i) {
    // Starting at -1, outside the area, makes a coordinate that scatter_tile does not set fail the
    // range check. kUp shows that the direction is left alone.
    TilePlace tile = at(-1, -1, kUp);
    scatter_tile(tile, kLimits, random);
    QVERIFY(tile.left >= 0 && tile.left < kLimits.right);
    QVERIFY(tile.top >= 0 && tile.top < kLimits.bottom);
    QCOMPARE(tile.left, std::floor(tile.left));
    QCOMPARE(tile.top, std::floor(tile.top));
    QCOMPARE(tile.direction, int(kUp));
    directions.insert(random_direction(random));
  }
  // 500 draws are ample for 8 directions, and comparing whole sets also fails on a value outside 0
  // to 7.
  QCOMPARE(directions, (QSet<int>{0, 1, 2, 3, 4, 5, 6, 7}));
}

void TileFlightTest::word_characters_data() {
  QTest::addColumn<QString>("word");
  QTest::addColumn<QStringList>("characters");
  QTest::newRow("plain") << "cat" << QStringList{"c", "a", "t"};
  QTest::newRow("blank and apostrophe") << "it's on" << QStringList{"i", "t", "'", "s", " ", "o", "n"};
  QTest::newRow("letter case kept") << "Ann" << QStringList{"A", "n", "n"};
  // The accent is a combining mark after the e, so the string has 5 QChars but 4 characters.
  // Splitting by QChar would make the mark a tile of its own.
  QTest::newRow("accent as one character") << QString::fromUtf8("cafe\xCC\x81") << QStringList{"c", "a", "f", QString::fromUtf8("e\xCC\x81")};
  QStringList long_word;
  for (QChar c : QStringLiteral("pneumonoultramicroscopicsilicovolcanoconiosis")) long_word << QString(c);
  QTest::newRow("45 characters") << "pneumonoultramicroscopicsilicovolcanoconiosis" << long_word;
}

void TileFlightTest::word_characters() {
  QFETCH(QString, word);
  QFETCH(QStringList, characters);
  // The namespace is spelled out because this test method has the same name and would hide the
  // function.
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
  // Tiles 1 and 2 both carry an o, so tile 2 may stand for the first o and tile 1 for the second:
  // the letter decides, not the tile's number.
  QTest::newRow("repeated letter, later tile first") << "book" << QList<int>{0, 2, 1, 3} << "tttC" << "book";
  // The second click on tile 1 is ignored and not wrong, although the letter wanted next is again
  // an o.
  QTest::newRow("taken tile again") << "book" << QList<int>{0, 1, 1, 2, 3} << "tt-tC" << "book";
  QTest::newRow("letter case counts") << "Aa" << QList<int>{1, 0, 1} << "xtC" << "Aa";
  QTest::newRow("blank and apostrophe") << "o' k" << QList<int>{2, 0, 1, 2, 3} << "xtttC" << "o' k";
  QTest::newRow("no such tile") << "ab" << QList<int>{-1, 2, 0, 1} << "--tC" << "ab";
  // One letter completes the word at once, so its click gives C and not t; the click after that is
  // ignored.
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

// A core application is enough, since nothing here draws or opens a window, so the test runs
// without a display.
QTEST_GUILESS_MAIN(TileFlightTest)
#include "tst_tile_flight.moc"
