// The rules of the activities that need no window: the countdown clock, the
// reactions to right and wrong answers, the tile colours, the answer check,
// the answer size of long words, the sentence layout and the keys of the
// on-screen alphabet.
#include <QSet>
#include <QtTest>
#include <cmath>

#include "activities/activity_clock.h"
#include "activities/alphabet_keys.h"
#include "activities/answer_check.h"
#include "activities/answer_reactions.h"
#include "activities/sentence_layout.h"
#include "activities/tile_colours.h"
#include "activities/word_search.h"
#include "core/app_settings.h"
#include "core/colour_contrast.h"
#include "core/palette16.h"
#include "core/random.h"
#include "records/hall_of_fame_rules.h"

using namespace tallamor;

namespace {

// The digits are kept ones first, so 998 is held as 8, 9, 9 and index 2 is the hundreds. Reading
// them back as one number lets the tests check that the shown places follow the value.
int clock_number(const ActivityClock& c) {
  return c.shown_digits[2] * 100 + c.shown_digits[1] * 10 + c.shown_digits[0];
}

// Only the three switches the reactions depend on are set. The other settings keep the values a
// fresh AppSettings has, so no test here reads or alters the program's own settings.
AppSettings options(bool board, bool sound, bool adult) {
  AppSettings s;
  s.sound_board = board ? kOn : kOff;
  s.sound = sound ? kOn : kOff;
  s.adult_mode = adult ? kOn : kOff;
  return s;
}

// Sentence texts 10 pixels a character at size 15, shrinking in proportion.
double char_width(const QString& text, int size) { return text.size() * 10.0 * size / 15.0; }

// The window is 1000 by 1000 pixels and the text is measured by char_width instead of a real font,
// so that every edge can be worked out by hand on any machine. At 15 twips to the pixel, 45 twips
// are 3 pixels. The expected positions in the sentence tests rest on these numbers; changing one
// here moves them all.
SentenceInput sentence(const QString& head, const QString& tail, double box_width = 100) {
  SentenceInput in;
  in.head = head;
  in.tail = tail;
  in.client_width = 1000;
  in.window_height = 1000;
  in.box_width = box_width;
  in.box_height = 50;
  in.twips_per_pixel = 15;
  in.text_width = char_width;
  return in;
}

}  // namespace

// Qt Test finds the tests through the private slots and runs them in the order declared. A slot
// whose name ends in _data fills the table for the slot of the same name, which then runs once per
// row. Each test that draws random numbers seeds a generator of its own, so its result does not
// depend on which tests ran before.
class ActivityRulesTest : public QObject {
  Q_OBJECT
 private slots:
  void clock_counts_down_one_per_tick();
  void clock_stops_at_zero();
  void clock_redraws_changed_places_only();
  void reactions_data();
  void reactions();
  void feedback_voices_by_mode();
  void tile_colours_data();
  void tile_colours();
  void every_tile_pair_is_readable_data();
  void every_tile_pair_is_readable();
  void every_fixed_colour_pair_is_readable_data();
  void every_fixed_colour_pair_is_readable();
  void contrast_ratios_data();
  void contrast_ratios();
  void readable_text_colour_on_every_colour();
  void answer_check_data();
  void answer_check();
  void words_answer_size_data();
  void words_answer_size();
  void sentence_on_one_line();
  void sentence_blanks_around_the_gap_data();
  void sentence_blanks_around_the_gap();
  void sentence_wraps_with_box_after_head();
  void sentence_wraps_with_box_before_tail();
  void long_sentence_shrinks();
  void alphabet_keys_from_words_data();
  void alphabet_keys_from_words();
  void alphabet_captions_and_clicks_data();
  void alphabet_captions_and_clicks();
  void alphabet_tiles_data();
  void alphabet_tiles();
  void fitting_point_size_data();
  void fitting_point_size();
};

void ActivityRulesTest::clock_counts_down_one_per_tick() {
  ActivityClock c;
  // A leftover value, so that reset has to overwrite it and cannot pass by finding a fresh clock.
  c.value = 17;
  c.reset();
  QCOMPARE(c.value, 1000);
  // The value is 1000 but there are only three places, so after a reset the clock shows 000 until
  // the first tick brings 999.
  QCOMPARE(clock_number(c), 0);
  c.tick(36000);  // the tick that reset is followed by
  QCOMPARE(c.value, 999);
  QCOMPARE(clock_number(c), 999);
  // Less than a whole second after the last decrement: nothing.
  c.tick(36000.9);
  // 0.9 seconds have passed since the decrement at 36000, so the value stays.
  QCOMPARE(c.value, 999);
  // One second per tick however long the gap (the program was blocked).
  c.tick(36042);
  // 42 seconds after the last decrement the value still drops by one, from 999 to 998, not to 957.
  QCOMPARE(c.value, 998);
  c.tick(36043);
  QCOMPARE(c.value, 997);
  QCOMPARE(clock_number(c), 997);
  // Past midnight the seconds start again from 0: still a decrement.
  c.tick(0);
  // 0 is far below 36043. A clock that only waited for a time one second later than the last would
  // stand still here.
  QCOMPARE(c.value, 996);
}

void ActivityRulesTest::clock_stops_at_zero() {
  ActivityClock c;
  c.reset();
  double s = 100;
  // The ticks get 100, 101 and so on up to 1099. The first counts because it follows a reset, the
  // others because each is a whole second later, so exactly 1000 decrements bring 1000 down to 0.
  for (int i = 0; i < 1000; ++i) c.tick(s++);
  QCOMPARE(c.value, 0);
  QCOMPARE(clock_number(c), 0);
  // This tick comes at 1100 and the next at 1151. Both are late enough to count, so only the stop
  // at zero keeps the value from going negative and the digits from showing a wrapped number.
  c.tick(s++);
  c.tick(s + 50);
  QCOMPARE(c.value, 0);
  QCOMPARE(clock_number(c), 0);
}

// tick returns one flag per place, ones first as in shown_digits, telling which digits differ from
// those shown before. An order mistaken for hundreds first would still pass the first comparison,
// but not the second.
void ActivityRulesTest::clock_redraws_changed_places_only() {
  ActivityClock c;
  c.reset();
  using Changed = std::array<bool, 3>;
  QCOMPARE(c.tick(10), (Changed{true, true, true}));  // 000 -> 999
  QCOMPARE(c.tick(11), (Changed{true, false, false}));  // 998
  // Eight ticks take 998 to 990, so that the next one has to borrow from the tens: 990 to 989
  // changes the ones and the tens and leaves the hundreds at 9.
  for (int s = 12; s <= 19; ++s) c.tick(s);  // 990
  QCOMPARE(clock_number(c), 990);
  QCOMPARE(c.tick(20), (Changed{true, true, false}));  // 989
}

// The first two columns are the settings and the other four the expected plan. The beep belongs
// only to the board being off with the sound on; the faces appear in every case except when both
// are on.
void ActivityRulesTest::reactions_data() {
  QTest::addColumn<bool>("board");
  QTest::addColumn<bool>("sound");
  QTest::addColumn<bool>("correct_voice");
  QTest::addColumn<bool>("incorrect_voice");
  QTest::addColumn<bool>("beep");
  QTest::addColumn<bool>("faces");
  QTest::newRow("board on, sound on") << true << true << true << true << false << false;
  // The correct voice is drawn but play_wave_if_sound stays silent.
  QTest::newRow("board on, sound off") << true << false << true << false << false << true;
  QTest::newRow("board off, sound on") << false << true << false << false << true << true;
  QTest::newRow("board off, sound off") << false << false << false << false << false << true;
}

void ActivityRulesTest::reactions() {
  QFETCH(bool, board);
  QFETCH(bool, sound);
  QFETCH(bool, correct_voice);
  QFETCH(bool, incorrect_voice);
  QFETCH(bool, beep);
  QFETCH(bool, faces);
  // Adult mode decides which voices may be drawn, not whether one is drawn, so each row has to
  // hold in both modes.
  for (bool adult : {false, true}) {
    RandomGenerator random;
    random.seed(7);
    const AppSettings s = options(board, sound, adult);
    const CorrectReaction right = plan_correct_reaction(s, random);
    // A voice number of 0 or more means that a voice was chosen, a negative one that there is
    // none. Which voice it is gets checked in feedback_voices_by_mode.
    QCOMPARE(right.voice >= 0, correct_voice);
    const IncorrectReaction wrong = plan_incorrect_reaction(s, random);
    QCOMPARE(wrong.voice >= 0, incorrect_voice);
    QCOMPARE(wrong.beep, beep);
    QCOMPARE(wrong.faces, faces);
  }
}

// The sets are compared for equality, so a voice outside the range fails and so does one that
// never turns up. That needs many draws: spread evenly over 39 voices, 3000 draws give each about
// 77 turns. The fixed seed makes every run draw the same numbers.
void ActivityRulesTest::feedback_voices_by_mode() {
  RandomGenerator random;
  random.seed(11);
  QSet<int> adult_right, adult_wrong, youth_right, youth_wrong;
  for (int i = 0; i < 3000; ++i) {
    adult_right << plan_correct_reaction(options(true, true, true), random).voice;
    adult_wrong << plan_incorrect_reaction(options(true, true, true), random).voice;
    youth_right << plan_correct_reaction(options(true, true, false), random).voice;
    youth_wrong << plan_incorrect_reaction(options(true, true, false), random).voice;
  }
  QCOMPARE(adult_right, (QSet<int>{32, 33, 34}));
  QCOMPARE(adult_wrong, (QSet<int>{29, 30, 31}));
  QSet<int> all;
  // Without adult mode the draw covers all of 0 to 38, which includes the six voices adult mode
  // uses, and right and wrong answers share that range.
  for (int i = 0; i < 39; ++i) all << i;
  QCOMPARE(youth_right, all);
  QCOMPARE(youth_wrong, all);
}

void ActivityRulesTest::tile_colours_data() {
  QTest::addColumn<bool>("exclude_13");
  QTest::newRow("words and scramble") << false;
  QTest::newRow("join letters") << true;
}

// Each pick is first held against the colour rules one by one. The picks are then collected and
// compared with the candidate list, which ties the random choice to the list that
// every_tile_pair_is_readable_data checks for contrast.
void ActivityRulesTest::tile_colours() {
  QFETCH(bool, exclude_13);
  RandomGenerator random;
  random.seed(3);
  QSet<int> backgrounds;
  QSet<QPair<int, int>> pairs;
  for (int i = 0; i < 20000; ++i) {
    const TileColours c = pick_tile_colours(exclude_13, random);
    QVERIFY(c.background >= 0 && c.background <= 15);
    QVERIFY(c.foreground >= 0 && c.foreground <= 15);
    // With 7 and 8 barred from both roles, the dark colours are 0 to 6 and the bright ones 9 to
    // 15.
    QVERIFY(c.background != 7 && c.background != 8);
    QVERIFY(c.foreground != 7 && c.foreground != 8);
    // Dark under bright and bright under dark, never the same hue.
    QCOMPARE(c.background <= 7, c.foreground >= 8);
    // A dark colour and its bright form are 8 apart in the palette, as 1 and 9 are, so 9 on 1 is
    // ruled out although it is bright on dark.
    QVERIFY(std::abs(c.foreground - c.background) != 8);
    if (exclude_13) QVERIFY(c.background != 13 && c.foreground != 13);
    backgrounds << c.background;
    pairs << qMakePair(c.background, c.foreground);
  }
  // Exactly the candidates turn up, and every candidate can be read.
  const std::vector<TileColours> candidates = tile_colour_candidates(exclude_13);
  QSet<QPair<int, int>> allowed;
  QSet<int> allowed_backgrounds;
  for (const TileColours& c : candidates) {
    allowed << qMakePair(c.background, c.foreground);
    allowed_backgrounds << c.background;
  }
  // Equality works both ways: no pick lies outside the candidates, and 20000 picks leave no
  // candidate undrawn.
  QCOMPARE(pairs, allowed);
  QCOMPARE(backgrounds, allowed_backgrounds);
  // The two comparisons above would also pass if the candidate list shrank to a single pair. This
  // lower bound keeps the tiles varied.
  QVERIFY(backgrounds.size() >= 10);
}

// The columns hold palette numbers, which the test turns into colours with palette16. Taking the
// pairs from tile_colour_candidates and WordSearchColours, not from copies, means that a colour
// changed there is tested without a change here.
void ActivityRulesTest::every_tile_pair_is_readable_data() {
  QTest::addColumn<int>("background");
  QTest::addColumn<int>("foreground");
  for (bool exclude_13 : {false, true})
    for (const TileColours& c : tile_colour_candidates(exclude_13))
      QTest::addRow("%s %d on %d", exclude_13 ? "join" : "plain", c.foreground, c.background)
          << c.background << c.foreground;
  // Word Search: the letters on a cell, selected or not, found or not; the
  // word list; the help line; the printout's caption.
  using C = WordSearchColours;
  for (int letter : {C::letter, C::found})
    for (int cell : {C::cell, C::selected})
      QTest::addRow("word search letter %d on %d", letter, cell) << cell << letter;
  QTest::addRow("word search word") << C::window << C::word_label;
  QTest::addRow("word search found word") << C::window << C::word_found;
  QTest::addRow("word search help") << C::window << C::help;
  QTest::addRow("word search caption") << C::white << C::caption;
  // Every colour the hint gives a word, for as many words as a list holds.
  QSet<int> hint;
  // Each colour is recorded before the next is asked for, so the starting colour 0 is tested too.
  // The set folds the repeats, leaving few rows out of 32 steps.
  for (int j = 0, k = 0; j < 32; ++j, k = next_hint_colour(k)) hint << k;
  // Pinning the set makes a changed hint sequence fail here, even if its new colours are readable.
  QCOMPARE(hint, (QSet<int>{0, 1, 4, 5, 9}));
  for (int k : hint) QTest::addRow("word search hint %d", k) << C::window << k;
}

void ActivityRulesTest::every_tile_pair_is_readable() {
  QFETCH(int, background);
  QFETCH(int, foreground);
  const double ratio = contrast_ratio(palette16(foreground), palette16(background));
  // 4.5 to 1 is the contrast WCAG level AA asks for text of normal size. The ratio is printed on
  // failure, which shows how far off the pair is.
  QVERIFY2(ratio >= 4.5, qPrintable(QString::number(ratio)));
}

// These colours are full QColor values, not numbers of the 16-colour palette, so they need a table
// of their own next to the tile pairs.
void ActivityRulesTest::every_fixed_colour_pair_is_readable_data() {
  QTest::addColumn<QColor>("text");
  QTest::addColumn<QColor>("background");
  QTest::newRow("found letters on the Word Search printout")
      << QColor(WordSearchColours::printed_found) << QColor(Qt::white);
  QTest::newRow("Hall of Fame heading") << QColor(HallOfFameColours::heading) << QColor(HallOfFameColours::background);
  QTest::newRow("Hall of Fame country") << QColor(HallOfFameColours::country) << QColor(HallOfFameColours::background);
}

void ActivityRulesTest::every_fixed_colour_pair_is_readable() {
  QFETCH(QColor, text);
  QFETCH(QColor, background);
  const double ratio = contrast_ratio(text, background);
  QVERIFY2(ratio >= 4.5, qPrintable(QString::number(ratio)));
}

// The ratio is the lighter luminance plus 0.05 over the darker plus 0.05. Black and white give
// 1.05 / 0.05 = 21, the largest possible. Red on blue gives (0.2126 + 0.05) / (0.0722 + 0.05) =
// 2.15.
void ActivityRulesTest::contrast_ratios_data() {
  QTest::addColumn<QColor>("a");
  QTest::addColumn<QColor>("b");
  QTest::addColumn<double>("ratio");
  QTest::newRow("black on white") << QColor(0, 0, 0) << QColor(255, 255, 255) << 21.0;
  // The same pair the other way round: the ratio must not depend on which colour is the text.
  QTest::newRow("white on black") << QColor(255, 255, 255) << QColor(0, 0, 0) << 21.0;
  QTest::newRow("same colour") << QColor(128, 0, 128) << QColor(128, 0, 128) << 1.0;
  // Reference values of the sRGB formula.
  QTest::newRow("blue on purple") << QColor(0, 0, 255) << QColor(128, 0, 128) << 1.10;
  QTest::newRow("red on blue") << QColor(255, 0, 0) << QColor(0, 0, 255) << 2.15;
  QTest::newRow("yellow on grey") << QColor(255, 255, 0) << QColor(192, 192, 192) << 1.69;
  QTest::newRow("black on purple") << QColor(0, 0, 0) << QColor(128, 0, 128) << 2.23;
  // This grey sits close to the limit of 4.5: one step lighter, 119, would give 4.48.
  QTest::newRow("grey on white, just over the linear part") << QColor(118, 118, 118) << QColor(255, 255, 255)
                                                             << 4.54;
  // 10 / 255 = 0.0392 is small enough to be divided by 12.92 and not raised to a power. That gives
  // 0.00304, and 0.05304 / 0.05 = 1.06.
  QTest::newRow("dark channel in the linear part") << QColor(10, 10, 10) << QColor(0, 0, 0) << 1.06;
}

void ActivityRulesTest::contrast_ratios() {
  QFETCH(QColor, a);
  QFETCH(QColor, b);
  QFETCH(double, ratio);
  // The table gives two decimals, so half a unit of the last one is the allowance.
  QVERIFY2(std::abs(tallamor::contrast_ratio(a, b) - ratio) < 0.005,
           qPrintable(QString::number(tallamor::contrast_ratio(a, b))));
}

// All 256 pairs are tried, among them each colour on itself, where the ratio is 1 and a
// replacement has to be found.
void ActivityRulesTest::readable_text_colour_on_every_colour() {
  for (int back = 0; back < 16; ++back) {
    for (int wanted = 0; wanted < 16; ++wanted) {
      const QColor got = readable_text_colour(palette16(wanted), palette16(back));
      QVERIFY2(readable(got, palette16(back)), qPrintable(QStringLiteral("%1 on %2").arg(wanted).arg(back)));
      // A readable colour is kept as it is.
      if (tallamor::contrast_ratio(palette16(wanted), palette16(back)) >= 4.5) QCOMPARE(got, palette16(wanted));
    }
  }
  // The nearest readable one: light red on light blue becomes yellow, yellow
  // on light grey dark red, black on purple light green.
  QCOMPARE(readable_text_colour(palette16(12), palette16(9)), palette16(14));
  QCOMPARE(readable_text_colour(palette16(14), palette16(7)), palette16(4));
  QCOMPARE(readable_text_colour(palette16(0), palette16(5)), palette16(10));
}

void ActivityRulesTest::answer_check_data() {
  QTest::addColumn<QString>("answer");
  QTest::addColumn<QString>("word");
  QTest::addColumn<bool>("match_case");
  QTest::addColumn<bool>("right");
  QTest::newRow("exact") << "house" << "house" << false << true;
  // Blanks at either end are dropped before the comparison, but one inside the word, as in the
  // next row, makes the answer wrong.
  QTest::newRow("blanks around") << "  house   " << "house" << false << true;
  QTest::newRow("blank inside") << "hou se" << "house" << false << false;
  // Only the blank character is dropped at the ends. QString::trimmed() would remove the tab as
  // well and turn this answer into a right one.
  QTest::newRow("tab is not a blank") << "house\t" << "house" << false << false;
  QTest::newRow("other case") << "HoUsE" << "house" << false << true;
  QTest::newRow("other case, match case") << "HoUsE" << "house" << true << false;
  QTest::newRow("capital word, match case") << "Canada" << "Canada" << true << true;
  // With match_case the capital of the listed word counts as part of its spelling; without it this
  // answer would be right.
  QTest::newRow("capital word lower, match case") << "canada" << "Canada" << true << false;
  QTest::newRow("blanks and match case") << " Canada " << "Canada" << true << true;
  QTest::newRow("misspelled") << "hause" << "house" << false << false;
  QTest::newRow("empty") << "" << "house" << false << false;
  QTest::newRow("prefix") << "hous" << "house" << false << false;
}

void ActivityRulesTest::answer_check() {
  QFETCH(QString, answer);
  QFETCH(QString, word);
  QFETCH(bool, match_case);
  QFETCH(bool, right);
  QCOMPARE(answer_is_right(answer, word, match_case), right);
}

// Up to 25 characters the size follows from the length alone: 48 up to 13, 36 up to 19, 28 up to
// 25. Those rows have a widest_fitting of 0, meaning that no size fits, which shows that the
// window is not considered for them. From 26 on the fit decides.
void ActivityRulesTest::words_answer_size_data() {
  QTest::addColumn<int>("length");
  QTest::addColumn<int>("widest_fitting");  // the largest size that fits the window
  QTest::addColumn<int>("size");
  QTest::newRow("1") << 1 << 0 << 48;
  QTest::newRow("13") << 13 << 0 << 48;
  QTest::newRow("14") << 14 << 0 << 36;
  QTest::newRow("19") << 19 << 0 << 36;
  QTest::newRow("20") << 20 << 0 << 28;
  QTest::newRow("25") << 25 << 0 << 28;
  // Size 40 would fit, but a long word never gets more than 28, the size of the step before it.
  QTest::newRow("26, fits at 28") << 26 << 40 << 28;
  QTest::newRow("30, fits at 22") << 30 << 22 << 22;
  // Nothing above 3 fits, yet the search ends at 8, so such a word overflows instead of becoming
  // unreadable.
  QTest::newRow("80, fits nowhere") << 80 << 3 << 8;
}

void ActivityRulesTest::words_answer_size() {
  QFETCH(int, length);
  QFETCH(int, widest_fitting);
  QFETCH(int, size);
  // The test slot has the same name as the function it tests and hides it inside the class, hence
  // the namespace. The lambda stands in for measuring the word in the window.
  QCOMPARE(tallamor::words_answer_size(length, [&](int n) { return n <= widest_fitting; }), size);
}

void ActivityRulesTest::sentence_on_one_line() {
  // "The " 40, box 100, " sat." 50: 190 of 1000, centred.
  const SentenceLayout out = lay_out_sentence(sentence("The ", " sat."));
  QVERIFY(!out.two_lines);
  QCOMPARE(out.text_size, 15);
  // (1000 - 190) / 2 = 405. The box follows after the head's 40 pixels at 445 and the tail after
  // the box's 100 at 545.
  QCOMPARE(out.head_rect.left(), 405.0);
  QCOMPARE(out.box_rect.left(), 445.0);
  QCOMPARE(out.tail_rect.left(), 545.0);
  QCOMPARE(out.head_rect.top(), 650.0);
  QCOMPARE(out.box_rect.top(), 650.0);
  QCOMPARE(out.tail_rect.top(), 650.0);
  // The frame around the box: 45 twips left, 64 up, 96 and 110 larger.
  QCOMPARE(out.frame_rect, QRectF(445 - 3.0, 650 - 64 / 15.0, 100 + 96 / 15.0, 50 + 110 / 15.0));
}

// A head that does not end in a blank gets one, and so does a tail that does not start with one,
// which keeps the words clear of the box. An empty text therefore becomes a single blank. Blanks
// already there are neither doubled nor reduced.
void ActivityRulesTest::sentence_blanks_around_the_gap_data() {
  QTest::addColumn<QString>("head");
  QTest::addColumn<QString>("tail");
  QTest::addColumn<QString>("shown_head");
  QTest::addColumn<QString>("shown_tail");
  QTest::newRow("blank first") << "" << " is red." << " " << " is red.";
  QTest::newRow("blank last") << "I like" << "" << "I like " << " ";
  QTest::newRow("no blanks around") << "A" << "b." << "A " << " b.";
  QTest::newRow("blanks already") << "A " << " b." << "A " << " b.";
  QTest::newRow("two blanks kept") << "A  " << "  b." << "A  " << "  b.";
}

void ActivityRulesTest::sentence_blanks_around_the_gap() {
  QFETCH(QString, head);
  QFETCH(QString, tail);
  const SentenceLayout out = lay_out_sentence(sentence(head, tail));
  // QTEST compares the value with the column of that name in the current row.
  QTEST(out.head, "shown_head");
  QTEST(out.tail, "shown_tail");
  // The box follows the head directly and the tail the box.
  QCOMPARE(out.box_rect.left(), out.head_rect.left() + out.head_rect.width());
  // QRectF::right() is exactly left plus width, without the one-pixel offset of QRect::right(), so
  // the edges can be compared directly.
  QCOMPARE(out.tail_rect.left(), out.box_rect.right());
}

void ActivityRulesTest::sentence_wraps_with_box_after_head() {
  // Head 30 characters (300), tail 80 (800), box 100: two lines, the short
  // head with the box first.
  const SentenceLayout out = lay_out_sentence(sentence(QString(29, 'h'), QString(79, 't')));
  QVERIFY(out.two_lines);
  QVERIFY(!out.box_leads_second_line);
  QCOMPARE(out.head_rect.left(), (1000 - 400) / 2.0);
  // The head and the box are centred as one piece of 400 pixels starting at 300, so the box begins
  // at 600.
  QCOMPARE(out.box_rect.left(), 300 + 300.0);
  QCOMPARE(out.box_rect.top(), 650.0);
  QCOMPARE(out.head_rect.top(), 650.0);
  QCOMPARE(out.tail_rect.top(), 720.0);
  // The tail stands alone on the second line and is centred by itself: (1000 - 800) / 2 = 100.
  QCOMPARE(out.tail_rect.left(), 100.0);
  QCOMPARE(out.text_size, 15);
}

// The mirror case: now the tail is the short part, so the box moves down to it. Box and tail form
// the centred piece of 400 pixels, with the box at 300 and the tail at 400, while the head of 800
// is centred alone at 100.
void ActivityRulesTest::sentence_wraps_with_box_before_tail() {
  const SentenceLayout out = lay_out_sentence(sentence(QString(79, 'h'), QString(29, 't')));
  QVERIFY(out.two_lines);
  QVERIFY(out.box_leads_second_line);
  QCOMPARE(out.head_rect.top(), 650.0);
  QCOMPARE(out.head_rect.left(), 100.0);
  QCOMPARE(out.box_rect.top(), 720.0);
  QCOMPARE(out.tail_rect.top(), 720.0);
  QCOMPARE(out.box_rect.left(), (1000 - 400) / 2.0);
  QCOMPARE(out.tail_rect.left(), 300 + 100.0);
}

void ActivityRulesTest::long_sentence_shrinks() {
  // A head of 120 characters (1200 at size 15) is too wide: it shrinks to the
  // largest size at which it fits, 12 (960).
  SentenceLayout out = lay_out_sentence(sentence(QString(119, 'h'), QString(39, 't')));
  QVERIFY(out.box_leads_second_line);
  // At 13 the head would still be 1200 * 13 / 15 = 1040 pixels wide.
  QCOMPARE(out.text_size, 12);
  QVERIFY(out.head_rect.width() <= 1000);
  // The box leading the second line is centred again with the narrower tail.
  const double tail = 40 * 10.0 * 12 / 15;
  // The tail of 40 characters shrinks with the head to 320 pixels, so the box starts at (1000 -
  // 420) / 2 = 290. Keeping the place worked out for size 15 would leave the line off centre.
  QCOMPARE(out.box_rect.left(), (1000 - (tail + 100)) / 2);
  QCOMPARE(out.tail_rect.left(), out.box_rect.right());

  // A head too wide even at size 8 ends at 8.
  out = lay_out_sentence(sentence(QString(299, 'h'), QString(39, 't')));
  QCOMPARE(out.text_size, 8);
  // 300 characters at size 8 are 1600 pixels. The lower limit on the size wins over the fit, so
  // the head runs past the window.
  QVERIFY(out.head_rect.width() > 1000);

  // Head and box first: the box stays right after the shrunk head, and the
  // tail keeps its left edge; nothing starts left of the window.
  out = lay_out_sentence(sentence(QString(99, 'h'), QString(139, 't')));
  QVERIFY(out.two_lines && !out.box_leads_second_line);
  // Here the tail sets the size: its 140 characters are 1027 pixels wide at 11 and 933 at 10.
  QCOMPARE(out.text_size, 10);
  QCOMPARE(out.box_rect.left(), out.head_rect.left() + out.head_rect.width());
  // Centred at size 10 the tail would start at about 33. The expected 0 is the edge from size 15,
  // where 1400 pixels would have started at -200 and were held at the window's edge.
  QCOMPARE(out.tail_rect.left(), 0.0);
  QCOMPARE(out.head_rect.left(), 0.0);
}


// The extra column lists the keys beyond A to Z in the order they must appear, so a row fixes
// their order as well as their choice.
void ActivityRulesTest::alphabet_keys_from_words_data() {
  QTest::addColumn<QStringList>("words");
  QTest::addColumn<QString>("extra");
  QTest::newRow("plain words need A to Z only") << QStringList{"cat", "House", "ZOO"} << "";
  // Letters first, then the other characters, each in code order: ß (DF)
  // before é (E9), the blank (20) before the apostrophe (27).
  QTest::newRow("accents, ß, apostrophe, blank")
      << QStringList{"café", "Straße", "don't", "ice cream"} << QStringLiteral("ßé '");
  QTest::newRow("a capital and its small letter are one key") << QStringList{"CAFÉ", "Émile", "café"} << "é";
  // None of these is a letter, so plain code order decides: hyphen (2D), 4 (34), curly apostrophe
  // (2019).
  QTest::newRow("hyphen, digit, curly apostrophe")
      << QStringList{"x-ray", "4th", QStringLiteral("don\u2019t")} << QStringLiteral("-4\u2019");
  // The micro sign (B5) counts as a letter and so comes before the digit 5 (35), although its code
  // is higher.
  QTest::newRow("a letter of one case stays itself") << QStringList{QStringLiteral("5\u00b5m")}
                                                     << QStringLiteral("\u00b55");
  QTest::newRow("same keys whatever the order")
      << QStringList{"ice cream", "Straße", "don't", "café"} << QStringLiteral("ßé '");
  // Without words there are no extra keys, but the test still expects the 26 letters.
  QTest::newRow("no words") << QStringList{} << "";
}

void ActivityRulesTest::alphabet_keys_from_words() {
  QFETCH(QStringList, words);
  QFETCH(QString, extra);
  QString got;
  for (QChar c : extra_alphabet_keys(words)) got += c;
  QCOMPARE(got, extra);
  // The full list is a to z followed by the extra keys, with the 26 letters present even if no
  // word uses them. The letter at index 25 must therefore be z whatever the words are.
  const QList<QChar> keys = alphabet_keys(words);
  QCOMPARE(keys.size(), 26 + extra.size());
  QCOMPARE(keys.front(), QChar('a'));
  QCOMPARE(keys[25], QChar('z'));
  // Every character of every word can be clicked: its key is there.
  for (const QString& word : words)
    for (QChar c : word)
      QVERIFY2(keys.contains(c) || keys.contains(c.toLower()), qPrintable(word));
}

// The three captions belong to the modes 0, 1 and 2 of alphabet_caption: capitals, small letters,
// both. A left click types the key itself and a right click its capital, if it has one.
void ActivityRulesTest::alphabet_captions_and_clicks_data() {
  QTest::addColumn<QChar>("key");
  QTest::addColumn<QString>("upper_caption");
  QTest::addColumn<QString>("lower_caption");
  QTest::addColumn<QString>("both_caption");
  QTest::addColumn<QChar>("left_click");
  QTest::addColumn<QChar>("right_click");
  QTest::newRow("plain letter") << QChar('g') << "G" << "g" << "gG" << QChar('g') << QChar('G');
  QTest::newRow("accented letter") << QChar(0xE9) << "É" << "é" << "éÉ" << QChar(0xE9) << QChar(0xC9);
  // The capital of ß is the two letters SS, which do not fit into one QChar, so both clicks give ß
  // and the caption for both cases shows it once.
  QTest::newRow("sharp s has one case") << QChar(0xDF) << "ß" << "ß" << "ß" << QChar(0xDF) << QChar(0xDF);
  // A bare blank would leave the tile looking empty, so the caption is the open box sign, while
  // the clicks still type a real blank.
  QTest::newRow("blank shows a sign") << QChar(' ') << "\u2423" << "\u2423" << "\u2423" << QChar(' ')
                                     << QChar(' ');
  QTest::newRow("apostrophe") << QChar('\'') << "'" << "'" << "'" << QChar('\'') << QChar('\'');
  QTest::newRow("hyphen") << QChar('-') << "-" << "-" << "-" << QChar('-') << QChar('-');
  // Its capital would be a Greek letter that reads as M.
  QTest::newRow("micro sign") << QChar(0xB5) << "\u00b5" << "\u00b5" << "\u00b5" << QChar(0xB5) << QChar(0xB5);
}

void ActivityRulesTest::alphabet_captions_and_clicks() {
  QFETCH(QChar, key);
  QFETCH(QString, upper_caption);
  QFETCH(QString, lower_caption);
  QFETCH(QString, both_caption);
  QFETCH(QChar, left_click);
  QFETCH(QChar, right_click);
  QCOMPARE(alphabet_caption(key, 0), upper_caption);
  QCOMPARE(alphabet_caption(key, 1), lower_caption);
  QCOMPARE(alphabet_caption(key, 2), both_caption);
  QCOMPARE(alphabet_character(key, false), left_click);
  QCOMPARE(alphabet_character(key, true), right_click);
}

// The tiles always make two rows, so the columns are half the count rounded up: 27 keys take 14,
// with 13 left for the second row, and 71 take 36.
void ActivityRulesTest::alphabet_tiles_data() {
  QTest::addColumn<int>("count");
  QTest::addColumn<int>("columns");
  QTest::newRow("A to Z: two rows of 13") << 26 << 13;
  QTest::newRow("one extra key: still 14 to a row") << 27 << 14;
  QTest::newRow("four extra keys") << 30 << 15;
  QTest::newRow("many extra keys") << 71 << 36;
}

void ActivityRulesTest::alphabet_tiles() {
  QFETCH(int, count);
  QFETCH(int, columns);
  // With 26 tiles this width gives columns of exactly 100 pixels.
  const double width = 1300;
  const double height = 1000;
  const std::vector<QRectF> tiles = alphabet_tile_rects(count, width, height);
  QCOMPARE(int(tiles.size()), count);
  for (int i = 0; i < count; ++i) {
    const QRectF& t = tiles[static_cast<std::size_t>(i)];
    QCOMPARE(t.height(), 150.0);
    QCOMPARE(t.top(), i < columns ? 0.0 : 150.0);
    QVERIFY(std::abs(t.left() - width / columns * (i % columns)) < 1e-9);
    // Dividing by a tenth of a column less makes each tile slightly wider than its column, 1300 /
    // 12.9 = 100.78 against 100, so neighbours overlap a little and no gap shows between them. The
    // last tile of a row ends that much past the window, which is why the check below allows one
    // pixel.
    QVERIFY(std::abs(t.width() - width / (columns - 0.1)) < 1e-9);
    // Within the window, with at most a pixel's overlap into the next tile.
    QVERIFY(t.right() <= width + 1);
    // The first tile of a row is skipped, as the tile before it in the list is at the far end of
    // the row above.
    if (i % columns > 0) QVERIFY(t.left() >= tiles[static_cast<std::size_t>(i - 1)].right() - 1);
  }
  // As the layout of A to Z: tile 13 starts the second row at the left.
  if (count == 26) QCOMPARE(tiles[13].topLeft(), QPointF(0, 150));
}

void ActivityRulesTest::fitting_point_size_data() {
  QTest::addColumn<int>("wanted");
  QTest::addColumn<QSizeF>("room");
  QTest::addColumn<int>("size");
  // Captions 0.6 of their size wide and 1.2 high.
  QTest::newRow("the wanted size fits") << 40 << QSizeF(100, 100) << 40;
  QTest::newRow("too wide: 60 x 0.6 = 36 fits, 61 does not") << 96 << QSizeF(36, 200) << 60;
  // At 51 the caption would be 61.2 high. The width is no limit here: 50 * 0.6 = 30 of 200.
  QTest::newRow("too high: 50 x 1.2 = 60") << 96 << QSizeF(200, 60) << 50;
  // Even with no room at all the result stays at 1, since a font's point size must be greater than
  // 0.
  QTest::newRow("nothing fits: size 1") << 20 << QSizeF(0, 0) << 1;
}

void ActivityRulesTest::fitting_point_size() {
  QFETCH(int, wanted);
  QFETCH(QSizeF, room);
  QFETCH(int, size);
  // The namespace is needed because this slot hides the function of the same name. The lambda
  // replaces the font measurement with fixed proportions, so the expected sizes do not depend on
  // the fonts installed.
  QCOMPARE(tallamor::fitting_point_size(wanted, room, [](int s) { return QSizeF(s * 0.6, s * 1.2); }), size);
}

// The macro supplies main(). The test class is defined in a .cpp file, so the code moc generates
// for it has to be included here, after the class, or the program would not link.
QTEST_MAIN(ActivityRulesTest)
#include "tst_activity_rules.moc"
