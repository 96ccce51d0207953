// The Words, Sentence Complete and Sentence Correct window driven for real:
// keys into the answer box, clicks on the alphabet and the buttons, the exit
// question answered, and a whole play from the main window to the data log.
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

#include "activities/activity_frame.h"
#include "activities/answer_reactions.h"
#include "activities/hint_form.h"
#include "activities/spell_word_form.h"
#include "activity_test_support.h"
#include "core/app_settings.h"
#include "core/extra_options.h"
#include "core/palette16.h"
#include "core/picture_box.h"
#include "core/random.h"
#include "core/settings_file.h"
#include "core/widget_style.h"
#include "app/spell_form.h"
#include "lists/word_set.h"
#include "records/activity_tally.h"
#include "records/hall_of_fame_form.h"
#include "sound/feedback_sounds.h"
#include "sound/sound_device.h"
#include "sound/sound_player.h"
#include "sound/wave_device.h"
#include "sound_fixtures.h"

using namespace tallamor;
using namespace tallamor::test;

namespace {

// Reads the colour set in the tile's palette rather than pixels on the screen, so a test can
// compare it exactly with a palette16() entry at once, without waiting for a repaint.
QColor tile_background(const QLabel* tile) { return tile->palette().color(QPalette::Window); }

// The tiles of the on-screen alphabet, in their order.
QList<QLabel*> alphabet_tiles(const spell_word_form& window) {
  // The tiles are found by object name, alphabet_0, alphabet_1 and so on, and the loop has no
  // upper bound: the first number without a label ends it. The numbering must therefore have no
  // gap, or the tiles behind the gap would be left out. With 40 tiles, alphabet_0 to alphabet_39
  // are found and the search for alphabet_40 returns the list.
  QList<QLabel*> tiles;
  for (int i = 0;; ++i) {
    auto* tile = window.findChild<QLabel*>(QStringLiteral("alphabet_%1").arg(i));
    if (tile == nullptr) return tiles;
    tiles << tile;
  }
}

// The tile a child would click for `c` when the alphabet shows capitals: the
// one whose caption is c's capital (the blank's caption is "␣"); nullptr when
// there is none.
QLabel* tile_for(const spell_word_form& window, QChar c) {
  // QChar::toUpper() maps one character to one character, so é looks for É, while ß, the
  // apostrophe and digits look for themselves. A whole-string toUpper() would turn ß into SS,
  // which no single key could carry.
  const QString caption = c == QLatin1Char(' ') ? QStringLiteral("\u2423") : QString(c.toUpper());
  for (QLabel* tile : alphabet_tiles(window))
    if (tile->text() == caption) return tile;
  return nullptr;
}

// Counts the paint events a widget receives while a flag is up.
class PaintCounter : public QObject {
 public:
  // The filter sits on the watched widget alone. Qt drops a filter by itself when the filter
  // object is destroyed, so a counter may go before its widget without being removed by hand.
  explicit PaintCounter(QWidget* watched) { watched->installEventFilter(this); }
  int during = 0;
  // Raised by the test just before the stretch it measures and lowered just after, so paints from
  // opening the window are not counted.
  bool counting = false;

 protected:
  // Returning false lets the event go on to the widget: the paint is counted and still carried
  // out.
  bool eventFilter(QObject*, QEvent* e) override {
    if (counting && e->type() == QEvent::Paint) ++during;
    return false;
  }
};

}  // namespace

// Qt Test runs these slots in the order they are declared, with init() before each test and each
// row of a table. A slot whose name ends in _data fills the table for the slot of the same name
// without that ending. Settings, the clock, the beep count, the wave player and the Hall of Fame
// are reached through free functions and outlive a window, so tests set what they depend on and
// compare counts with a value taken beforehand.
class SpellWordFormTest : public QObject {
  Q_OBJECT
 private slots:
  void init();
  void whole_play_from_the_main_window();
  void stays_maximised_without_minimise_or_maximise_box();
  void clock_starts_at_999_and_counts();
  void faces_block_the_window_but_repaint();
  void help_line_stops_after_tenth_blink();
  void answer_length_is_limited();
  void alphabet_letter_case_data();
  void alphabet_letter_case();
  void tile_flashes_for_200_ms();
  void editing_and_checking();
  void match_case();
  void answer_size_by_word_length_data();
  void answer_size_by_word_length();
  void presentation_modes_data();
  void presentation_modes();
  void sentence_layout_data();
  void sentence_layout();
  void sentence_correct_starts_from_a_misspelling();
  void answer_line_has_one_monospaced_face_data();
  void answer_line_has_one_monospaced_face();
  void exit_answered_no_keeps_the_play();
  void exit_answered_yes_leaves_no_trace();
  void wrong_answer_reactions_data();
  void wrong_answer_reactions();
  void correct_voice_plays_to_its_end();
  void hint_marks_only_before_a_wrong_try();
  void word_button_with_sound_off();
  void words_without_recordings_are_spoken();
  void every_text_can_be_read_data();
  void every_text_can_be_read();
  void words_answered_by_mouse_alone_data();
  void words_answered_by_mouse_alone();
  void alphabet_fits_the_window_data();
  void alphabet_fits_the_window();
};

// The blink count belongs to the process and not to a window, so what one test leaves would
// otherwise be carried into the next, where a count that has reached 10 means the help line no
// longer blinks.
void SpellWordFormTest::init() { help_blink_count() = 0; }

// The activity kind travels through the table as an int, which Qt's meta-type system knows
// already, and the test casts it back to the enum.
void SpellWordFormTest::every_text_can_be_read_data() {
  QTest::addColumn<int>("kind");
  QTest::newRow("Words") << int(ActivityKind::Words);
  QTest::newRow("Sentence Complete") << int(ActivityKind::SentenceComplete);
  QTest::newRow("Sentence Correct") << int(ActivityKind::SentenceCorrect);
}

void SpellWordFormTest::every_text_can_be_read() {
  QFETCH(int, kind);
  ActivityFolder folder;
  // With Word Preview on, the word itself is on screen when a Words window opens, so its text is
  // among those examined there.
  app_settings().word_preview = kOn;
  use_words({entry(QStringLiteral("cat"))});
  auto window = open_activity(static_cast<ActivityKind>(kind));
  // Checked on its own first, so that a hidden progress line cannot slip through the readability
  // check that follows.
  QVERIFY(window->findChild<QLabel*>(QStringLiteral("progress_label"))->isVisible());
  const QStringList unreadable = unreadable_texts(*window);
  QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(QStringLiteral(", "))));
  // The answerer has to exist before the click. The exit question is modal, so click() does not
  // return until somebody has answered it, and without an answerer the test would hang there. The
  // same pair closes many of the tests below.
  ModalAnswerer yes({QStringLiteral("Yes")});
  window->button(0)->click();
}

// The play runs nested: launch_activity() opens modal windows and returns after they have closed,
// so everything the player does is set up beforehand as steps and answers. The results are then
// read from four places: the windows seen, the tally of the last play, the Hall of Fame and the
// data log.
void SpellWordFormTest::whole_play_from_the_main_window() {
  ActivityFolder folder;
  SpellingList list;
  list.rows[0] = entry(QStringLiteral("cat"));
  list.rows[1] = entry(QStringLiteral("house"));
  list.rows[2] = entry(QStringLiteral("tree"));
  AppSettings s = app_settings();
  // An empty Hall of Fame table is written with the settings, so the entry found in first place
  // after the play can only have come from this play.
  folder.write(QStringLiteral("tallamor.set"), write_settings(s, PasswordCodes{}, HallOfFameTable{}));
  folder.write(QStringLiteral("week.spl"), write_spelling_list(list));
  for (const QString& name : QDir(program_dir()).entryList({QStringLiteral("mnugra*.svg")}, QDir::Files))
    QFile::copy(QDir(program_dir()).filePath(name), folder.file(name));

  spell_form main_window;
  // The spy is connected before the window is shown, and wait() returns true only for a signal
  // that arrives during the wait itself. The test therefore relies on started coming later, from
  // the event loop, and not from inside showMaximized().
  QSignalSpy started(&main_window, &spell_form::started);
  main_window.showMaximized();
  QVERIFY(started.wait(10000));
  help_blink_count() = 10;  // a play before: the new one blinks again from 0

  QStringList practised;
  QString misspelled;
  bool help_blinking = false;
  int shown_digits = 0;
  // One answer for the whole play. The texts collected here are compared as a complete list at the
  // end, so a second, unexpected question would fail the test as well.
  ModalAnswerer answers({QStringLiteral("Yes")});
  ModalSteps steps;
  // The cast is sound because the step is chosen by the object name of the window. All three words
  // are played inside this one handler: the click on the hint button and the last right answer
  // open further modal windows, and their steps are served while this handler is still waiting for
  // those calls to return.
  steps.on(QStringLiteral("spell_word_form"), [&](QWidget* w) {
         auto* window = static_cast<spell_word_form*>(w);
         help_blinking = window->help_timer()->isActive();
         // Place 0 holds the units, 1 the tens and 2 the hundreds, so three nines give 9 * 100 + 9
         // * 10 + 9 = 999. The value is taken before the first answer, while the clock has hardly
         // had time to tick.
         shown_digits = window->shown_clock_digit(2) * 100 + window->shown_clock_digit(1) * 10 +
                        window->shown_clock_digit(0);
         // Word 1: a hint before the first try, then right.
         practised << current_word(*window);
         window->button(2)->click();
         answer(*window, current_word(*window));
         // Word 2: one wrong try, then right.
         practised << current_word(*window);
         // Kept now, because the right answer below moves the window on and current_word() would
         // then give the third word. The data log is later searched for it.
         misspelled = current_word(*window);
         answer(*window, QStringLiteral("zzz"));
         answer(*window, current_word(*window));
         // Word 3: right at once; the activity ends.
         practised << current_word(*window);
         // Given in capitals: with Match Case off, TREE is as good as tree, and the word still
         // counts as right at the first try.
         answer(*window, current_word(*window).toUpper());
       });
  // Adds the steps for the windows after the spelling itself. The name is given in small letters
  // and is expected in the Hall of Fame as AB.
  answer_hint_and_end(steps, QStringLiteral("ab"));

  // Blocks until the activity window and the windows that follow it have closed, so the checks
  // below can read finished results without waiting.
  main_window.launch_activity(ActivityKind::Words);

  QCOMPARE(steps.remaining(), 0);
  // The activity window is seen again between its modal windows whenever a
  // poll comes in between.
  QStringList seen = steps.seen();
  QCOMPARE(seen.value(0), QStringLiteral("spell_word_form"));
  seen.removeAll(QStringLiteral("spell_word_form"));
  // With the repeats of the activity window taken out, the order of the others is fixed: the hint
  // during the first word, then the three windows at the end of the play.
  QCOMPARE(seen, (QStringList{"hint_form", "hf_input", "hall_of_fame", "results_form"}));
  QVERIFY(help_blinking);
  QCOMPARE(shown_digits, 999);
  QVERIFY(main_window.last_play());
  const ActivityTally& tally = main_window.last_play()->tally;
  QCOMPARE(tally.activity_title, QStringLiteral("WORDS "));
  QCOMPARE(tally.word_count, 3);
  QCOMPARE(QStringList(tally.words.begin(), tally.words.begin() + 3), practised);
  // Only the second word had a wrong try. The hint before the first word is recorded in
  // word_hinted but does not cost the word its point.
  QCOMPARE(tally.word_correct, (std::vector<bool>{true, false, true}));
  QCOMPARE(tally.word_hinted, (std::vector<bool>{true, false, false}));
  // Two of three words right is 66.67 per cent, rounded to 67.
  QCOMPARE(tally_score(tally), 67);
  // A range, since the clock runs on while the windows are being answered: up to 14 ticks may be
  // lost on a slow machine.
  QVERIFY2(tally.clock_left >= 985 && tally.clock_left <= 999, qPrintable(QString::number(tally.clock_left)));

  const HallOfFameEntry& first = hall_of_fame().of(ActivityKind::Words)[0];
  QCOMPARE(first.player_name, QStringLiteral("AB"));
  // The Hall of Fame ranks by the clock left at the end, not by the percentage of 67.
  QCOMPARE(int(first.score), tally.clock_left);

  // Records end with CR LF, so splitting leaves an empty piece after the last one, which is
  // skipped. One play must leave exactly one record.
  const QStringList log = QString::fromLatin1(folder.read(QStringLiteral("tm_data.log")))
                              .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  QCOMPARE(log.size(), 1);
  QVERIFY(log[0].contains(QStringLiteral("WORDS")));
  QVERIFY(log[0].contains(QStringLiteral("67")));
  QVERIFY(log[0].contains(misspelled));
  QCOMPARE(answers.texts(), QStringList{QStringLiteral("Do you want to exit before printing a report card?")});
  main_window.close();
}

// The window manager carries out state changes some time after they are asked for, hence the
// retrying checks. Both a restore and a minimise must end with the window maximised again.
void SpellWordFormTest::stays_maximised_without_minimise_or_maximise_box() {
  ActivityFolder folder;
  use_words({entry(QStringLiteral("cat"))});
  auto window = open_activity(ActivityKind::Words);
  const Qt::WindowFlags flags = window->windowFlags();
  QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
  QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
  QVERIFY(flags & Qt::WindowCloseButtonHint);
  QVERIFY(window->isModal());
  QTRY_VERIFY(window->isMaximized());
  window->showNormal();
  QTRY_VERIFY(window->isMaximized());
  window->showMinimized();
  // Both states are asked for, because a window can carry the maximised and the minimised flag at
  // the same time.
  QTRY_VERIFY(window->isMaximized() && !window->isMinimized());
  ModalAnswerer yes({QStringLiteral("Yes")});
  window->button(0)->click();
}

void SpellWordFormTest::clock_starts_at_999_and_counts() {
  ActivityFolder folder;
  use_words({entry(QStringLiteral("cat"))});
  auto window = open_activity(ActivityKind::Words);
  QVERIFY(window->started());
  QCOMPARE(int(activity_clock().value), 999);
  for (int place = 0; place < 3; ++place) {
    // The number and the picture are checked separately, since the digit a place reports and the
    // picture it shows could come apart.
    QCOMPARE(window->shown_clock_digit(place), 9);
    QVERIFY(window->clock_digit(place)->picture_path().endsWith(QStringLiteral("digit9.svg")));
  }
  QVERIFY(window->clock_frame_widget()->isVisible());
  // One tick takes 999 to 998: the units change to 8 while the tens stay at 9. The limit of 2.5
  // seconds leaves room for a late timer.
  QTRY_COMPARE_WITH_TIMEOUT(int(activity_clock().value), 998, 2500);
  QVERIFY(window->clock_digit(0)->picture_path().endsWith(QStringLiteral("digit8.svg")));
  QCOMPARE(window->shown_clock_digit(1), 9);
  ModalAnswerer yes({QStringLiteral("Yes")});
  window->button(0)->click();
}

// The animation holds up the event loop for at least 1.2 seconds, so no timer fires and the clock
// stands still, yet the faces must be drawn as they move. The test watches both sides at once: a
// probe timer for the event loop and a paint counter on each face.
void SpellWordFormTest::faces_block_the_window_but_repaint() {
  ActivityFolder folder;
  use_words({entry(QStringLiteral("cat"))});
  auto window = open_activity(ActivityKind::Words);
  // A tick has just come: the next is due in a second, within the animation.
  const int before_tick = activity_clock().value;
  // Starting right after a tick makes the later comparison meaningful. The next tick falls due
  // after one second, inside the 1.2 seconds of the animation, so an unchanged clock shows that
  // the tick was held back and not merely that none was due.
  QTRY_VERIFY_WITH_TIMEOUT(activity_clock().value != before_tick, 2500);
  const int value = activity_clock().value;

  bool timer_fired_during = false;
  bool shaking = false;
  QTimer probe;
  probe.setInterval(50);
  // Set once, the flag stays set. At 50 ms the probe would fire some 24 times in 1.2 seconds if
  // events were being handled, and its firings before and after the animation do not count because
  // shaking is false then.
  connect(&probe, &QTimer::timeout, [&] { timer_fired_during |= shaking; });
  probe.start();
  PaintCounter left_paints(window->left_face());
  PaintCounter right_paints(window->right_face());
  left_paints.counting = right_paints.counting = true;

  QElapsedTimer took;
  took.start();
  shaking = true;
  // answer() returns only after the faces have finished, so the elapsed time and the flags around
  // this call cover the whole animation.
  answer(*window, QStringLiteral("dog"));
  shaking = false;
  const qint64 elapsed = took.elapsed();
  left_paints.counting = right_paints.counting = false;

  QVERIFY2(elapsed >= 1200, qPrintable(QString::number(elapsed)));
  QCOMPARE(window->faces_shaken(), 1);
  QVERIFY(!timer_fired_during);
  // Read before any event is handled again: once the event loop runs, the delayed tick may arrive
  // and change the value.
  QCOMPARE(int(activity_clock().value), value);  // the clock lost the 1.2 s
  // No timer fired, yet the faces were painted, so these paints were made directly during the
  // animation and not left for the event loop.
  QVERIFY(left_paints.during >= 3);
  QVERIFY(right_paints.during >= 3);
  QVERIFY(!window->left_face()->isVisible());
  QVERIFY(!window->right_face()->isVisible());
  QCOMPARE(window->right_face()->y(), window->left_face()->y());
  // At rest the right face stands to the left of the left face by 1.25 per cent of the window's
  // outer width, for example 24 pixels at a width of 1920.
  QCOMPARE(window->right_face()->x(), window->left_face()->x() - qRound(window->frameGeometry().width() * 0.0125));
  ModalAnswerer yes({QStringLiteral("Yes")});
  window->button(0)->click();
}

void SpellWordFormTest::help_line_stops_after_tenth_blink() {
  ActivityFolder folder;
  use_words({entry(QStringLiteral("cat"))});
  // Starting at 8 leaves two counts to go before the limit of 10, which keeps the test short.
  help_blink_count() = 8;
  auto window = open_activity(ActivityKind::Words);
  QVERIFY(window->help_line()->isVisible());
  QCOMPARE(window->help_line()->text(), QStringLiteral(" Spell Word - Type word or left / right click alphabet "));
  // The line must be seen hidden first. Otherwise a line that never blinked would pass the checks
  // for a visible line below.
  QTRY_VERIFY_WITH_TIMEOUT(!window->help_line()->isVisible(), 2500);
  QTRY_COMPARE_WITH_TIMEOUT(int(help_blink_count()), 10, 5000);
  QVERIFY(!window->help_timer()->isActive());
  QVERIFY(window->help_line()->isVisible());
  // Waits on after the timer has stopped, to show that the line ends visible and stays so and that
  // the count does not move past 10.
  QTest::qWait(1300);
  QVERIFY(window->help_line()->isVisible());
  QCOMPARE(int(help_blink_count()), 10);
  ModalAnswerer yes({QStringLiteral("Yes")});
  window->button(0)->click();
}

void SpellWordFormTest::answer_length_is_limited() {
  ActivityFolder folder;
  use_words({entry(QStringLiteral("cat"))});
  auto window = open_activity(ActivityKind::Words);
  QLineEdit* box = window->answer_box();
  // The box takes two characters more than the word has, here 3 + 2 = 5, and the row of dashes is
  // as long. A child can thus type too many letters without being told the exact length by the
  // box.
  QCOMPARE(box->maxLength(), 5);
  QCOMPARE(window->dashes_label()->text().size(), 5);
  // The beep count runs on through the process, so only the difference from this value says
  // anything about this window.
  const int beeps = beeps_given();
  QTest::keyClicks(box, QStringLiteral("catsx"));
  QCOMPARE(beeps_given(), beeps);
  // The box is full with catsx, so y and z are refused with one beep each and the text does not
  // change.
  QTest::keyClicks(box, QStringLiteral("yz"));
  QCOMPARE(box->text(), QStringLiteral("catsx"));
  QCOMPARE(beeps_given(), beeps + 2);
  // A click on the alphabet keeps to the same limit as the keyboard and gives the third beep.
  QTest::mouseClick(window->alphabet_tile(0), Qt::LeftButton);
  QCOMPARE(box->text(), QStringLiteral("catsx"));
  QCOMPARE(beeps_given(), beeps + 3);
  // Backspace still works on a full box, and a letter fits again.
  QTest::keyClick(box, Qt::Key_Backspace);
  // Backspace has left cats, so the letter b fits and no beep is added.
  QTest::mouseClick(window->alphabet_tile(1), Qt::LeftButton);
  QCOMPARE(box->text(), QStringLiteral("catsb"));
  QCOMPARE(beeps_given(), beeps + 3);
  ModalAnswerer yes({QStringLiteral("Yes")});
  window->button(0)->click();
}

void SpellWordFormTest::alphabet_letter_case_data() {
  // The setting has three values, 0 for capitals, 1 for small letters and 2 for both on one tile,
  // small letter first.
  QTest::addColumn<int>("alphabet_case");
  QTest::addColumn<QString>("caption");
  QTest::newRow("upper case") << 0 << "G";
  QTest::newRow("lower case") << 1 << "g";
  QTest::newRow("both") << 2 << "gG";
}

void SpellWordFormTest::alphabet_letter_case() {
  QFETCH(int, alphabet_case);
  QFETCH(QString, caption);
  ActivityFolder folder;
  app_settings().alphabet_case = static_cast<std::int16_t>(alphabet_case);
  use_words({entry(QStringLiteral("dog"))});
  auto window = open_activity(ActivityKind::Words);
  QCOMPARE(window->alphabet_tile(6)->text(), caption);
  // The last character is turned into a capital before comparing, so one check fits all three
  // captions: Z, z and zZ.
  QCOMPARE(window->alphabet_tile(25)->text().back().toUpper(), QChar('Z'));
  // Left click lower case, right click upper case, whatever the captions.
  QTest::mouseClick(window->alphabet_tile(3), Qt::LeftButton);
  // Tile numbers count from a = 0, so 3, 14 and 6 are d, o and g. The right click on the second
  // gives the capital in dOg, in every row of the table.
  QTest::mouseClick(window->alphabet_tile(14), Qt::RightButton);
  QTest::mouseClick(window->alphabet_tile(6), Qt::LeftButton);
  QCOMPARE(window->answer_box()->text(), QStringLiteral("dOg"));
  // A click on a tile must hand the focus back to the answer box, or the next key would not reach
  // it. This may take a turn of the event loop, hence the retry.
  QTRY_VERIFY(window->answer_box()->hasFocus());
  // The tiles stand in two rows of 13.
  QCOMPARE(window->alphabet_tile(0)->y(), 0);
  QCOMPARE(window->alphabet_tile(12)->y(), 0);
  QVERIFY(window->alphabet_tile(13)->y() > 0);
  QCOMPARE(window->alphabet_tile(13)->x(), 0);
  // QRect::right() is the last column inside the rectangle, so a tile that fits exactly ends at
  // width - 1. The limit used here leaves two more pixels for rounding the tile widths.
  QVERIFY(window->alphabet_tile(12)->geometry().right() <= window->width() + 1);
  ModalAnswerer yes({QStringLiteral("Yes")});
  window->button(0)->click();
}

void SpellWordFormTest::tile_flashes_for_200_ms() {
  ActivityFolder folder;
  use_words({entry(QStringLiteral("cat"))});
  auto window = open_activity(ActivityKind::Words);
  for (int i = 0; i < 26; ++i) {
    // Each tile has a pair of palette16() numbers, background and foreground. Entries 7 and 8 may
    // appear in neither place.
    const auto [back, fore] = window->tile_colours(i);
    QCOMPARE(tile_background(window->alphabet_tile(i)), palette16(back));
    QVERIFY(back != 7 && back != 8 && fore != 7 && fore != 8);
  }
  const auto [back2, fore2] = window->tile_colours(2);
  const auto [back3, fore3] = window->tile_colours(3);
  QTest::mouseClick(window->alphabet_tile(2), Qt::LeftButton);
  // During the flash the tile's foreground colour is its background. The check stands directly
  // after the click, before the flash can run out.
  QCOMPARE(tile_background(window->alphabet_tile(2)), palette16(fore2));
  // A second tile at once: the first takes its own colours back.
  QTest::mouseClick(window->alphabet_tile(3), Qt::LeftButton);
  // Only one tile flashes at a time. If the second click simply started the flash over, tile 2
  // would be left in its swapped colours.
  QCOMPARE(tile_background(window->alphabet_tile(2)), palette16(back2));
  QCOMPARE(tile_background(window->alphabet_tile(3)), palette16(fore3));
  QTRY_COMPARE_WITH_TIMEOUT(tile_background(window->alphabet_tile(3)), palette16(back3), 1000);
  QCOMPARE(window->alphabet_tile(3)->palette().color(QPalette::WindowText), palette16(fore3));
  // Clicking during a flash loses no letter: both clicks reach the box.
  QCOMPARE(window->answer_box()->text(), QStringLiteral("cd"));
  ModalAnswerer yes({QStringLiteral("Yes")});
  window->button(0)->click();
}

void SpellWordFormTest::editing_and_checking() {
  ActivityFolder folder;
  use_words({entry(QStringLiteral("house")), entry(QStringLiteral("tree"))});
  auto window = open_activity(ActivityKind::Words);
  QLineEdit* box = window->answer_box();
  // The order of the words is not assumed: the word is read from the window, so the test holds
  // whichever of the two comes first.
  const QString first = current_word(*window);
  QCOMPARE(window->progress_line()->text(), QStringLiteral("Word 1 of 2"));
  QTest::keyClicks(box, QStringLiteral("xyz"));
  QTest::keyClick(box, Qt::Key_Return);  // wrong: the answer stays
  QCOMPARE(box->text(), QStringLiteral("xyz"));
  QCOMPARE(window->current_word(), 0);
  QVERIFY(!window->first_try());
  QVERIFY(box->hasFocus());
  QTest::keyClick(box, Qt::Key_Backspace);
  QCOMPARE(box->text(), QStringLiteral("xy"));
  window->button(4)->click();  // Undo
  // Undo takes away one character, just as Backspace does: xyz has become xy by the key and x by
  // the button. On an empty box it does nothing.
  QCOMPARE(box->text(), QStringLiteral("x"));
  window->button(3)->click();  // Reset
  QCOMPARE(box->text(), QString());
  window->button(4)->click();  // Undo on an empty box
  QCOMPARE(box->text(), QString());
  // Blanks before the word do not make the answer wrong. Enter on the number pad is used here,
  // while the wrong answer above was given with Return, so both keys are covered.
  QTest::keyClicks(box, QStringLiteral("  ") + first + QStringLiteral(" "));
  QTest::keyClick(box, Qt::Key_Enter);
  QCOMPARE(window->current_word(), 1);
  // The mark for a wrong try belongs to one word and is cleared when the next word starts.
  QVERIFY(window->first_try());
  QCOMPARE(box->text(), QString());
  QCOMPARE(window->progress_line()->text(), QStringLiteral("Word 2 of 2"));
  QCOMPARE(window->word_viewer()->text(), current_word(*window));
  // Both are false for different reasons: the first word was spelled right only after a wrong try,
  // and the second has not been answered yet.
  QCOMPARE(window->session().tally.word_correct, (std::vector<bool>{false, false}));
  ModalAnswerer yes({QStringLiteral("Yes")});
  window->button(0)->click();
}

void SpellWordFormTest::match_case() {
  ActivityFolder folder;
  app_settings().match_case = kOn;
  use_words({entry(QStringLiteral("Canada"))});
  auto window = open_activity(ActivityKind::Words);
  answer(*window, QStringLiteral("canada"));
  QCOMPARE(window->current_word(), 0);
  QVERIFY(!window->first_try());
  ModalSteps steps;
  // The right answer below is the last one of the play, so the closing windows open inside that
  // call. Their step, the answer Yes, the disabled data log and the filled Hall of Fame must all
  // be in place before it.
  steps.on(QStringLiteral("results_form"), leave_report_card);
  ModalAnswerer yes({QStringLiteral("Yes")});
  app_settings().data_log_disabled = kOn;
  fill_hall_of_fame();
  answer(*window, QStringLiteral("Canada"));
  QVERIFY(window->finished());
  QVERIFY(!window->isVisible());
  // The right spelling ends the play but earns no point, since canada was counted as a wrong try.
  QCOMPARE(window->session().tally.word_correct, std::vector<bool>{false});
}

void SpellWordFormTest::answer_size_by_word_length_data() {
  QTest::addColumn<int>("length");
  QTest::addColumn<int>("size");
  // The rows stand on both sides of each change of size: 48 points up to 13 letters, 36 from 14 to
  // 19, and 28 from 20 to 25. In the last row 0 is no size but a mark that the test has to work
  // out the limit itself.
  QTest::newRow("13") << 13 << 48;
  QTest::newRow("14") << 14 << 36;
  QTest::newRow("19") << 19 << 36;
  QTest::newRow("20") << 20 << 28;
  QTest::newRow("25") << 25 << 28;
  QTest::newRow("70") << 70 << 0;  // the largest that fits
}

void SpellWordFormTest::answer_size_by_word_length() {
  QFETCH(int, length);
  QFETCH(int, size);
  ActivityFolder folder;
  const QString word = QString(length, QLatin1Char('m'));
  use_words({entry(word)});
  auto window = open_activity(ActivityKind::Words);
  QLineEdit* box = window->answer_box();
  const int points = window->answer_size();
  if (size > 0) {
    QCOMPARE(points, size);
  } else {
    QVERIFY(points < 28);
    // Proves that the size is the largest that fits: one point more, and a full box of wide
    // letters, 70 + 2 = 72 of them, would be wider than the window. The check further down shows
    // that the chosen size itself does fit.
    QFont larger = box->font();
    larger.setPointSize(points + 1);
    QVERIFY(QFontMetrics(larger).horizontalAdvance(QString(length + 2, 'W')) > window->width());
  }
  QCOMPARE(qRound(box->font().pointSizeF()), points);
  QCOMPARE(qRound(window->dashes_label()->font().pointSizeF()), points);
  QVERIFY(window->dashes_label()->font().underline());
  // The box and the underlined dashes share size and height, so that the typed letters and the
  // dashes match.
  QCOMPARE(box->height(), window->dashes_label()->height());
  QVERIFY(QFontMetrics(box->font()).horizontalAdvance(QString(length + 2, 'W')) <= window->width());
  QCOMPARE(box->x(), 0);
  QCOMPARE(box->width(), window->width());
  ModalAnswerer yes({QStringLiteral("Yes")});
  window->button(0)->click();
}

// Each column is the expected visibility of the word at one moment, in the order in which the test
// reaches them. Word Preview and Flash Word differ in how the word goes away: the first hides at
// the first letter even from the mouse, while the second is still there after a click but not
// after a key.
void SpellWordFormTest::presentation_modes_data() {
  QTest::addColumn<QString>("mode");
  QTest::addColumn<bool>("at_start");
  QTest::addColumn<bool>("after_click");
  QTest::addColumn<bool>("after_key");
  QTest::addColumn<bool>("after_delay");
  QTest::newRow("Word View") << "word_view" << true << true << true << true;
  QTest::newRow("Word Preview") << "word_preview" << true << false << false << true;
  QTest::newRow("Flash Word") << "flash_word" << true << true << false << false;
  QTest::newRow("Voice Only") << "voice_only" << false << false << false << false;
}

void SpellWordFormTest::presentation_modes() {
  QFETCH(QString, mode);
  QFETCH(bool, at_start);
  QFETCH(bool, after_click);
  QFETCH(bool, after_key);
  QFETCH(bool, after_delay);
  ActivityFolder folder;
  AppSettings& s = app_settings();
  // All four switches are set, not just the one wanted, so that exactly one mode is on whatever
  // the defaults are.
  s.word_view = mode == "word_view" ? kOn : kOff;
  s.word_preview = mode == "word_preview" ? kOn : kOff;
  s.flash_word = mode == "flash_word" ? kOn : kOff;
  s.voice_only = mode == "voice_only" ? kOn : kOff;
  s.flash_delay = 1;
  use_words({entry(QStringLiteral("house")), entry(QStringLiteral("tree"))});
  auto window = open_activity(ActivityKind::Words);
  QLabel* viewer = window->word_viewer();
  QCOMPARE(viewer->isVisible(), at_start);
  // The viewer holds the current word even when it is hidden, as in Voice Only.
  QCOMPARE(viewer->text(), current_word(*window));
  // Centred in the window, with one pixel allowed for the halving of an odd number.
  QVERIFY(qAbs(viewer->x() - (window->width() - viewer->width()) / 2) <= 1);
  QTest::mouseClick(window->alphabet_tile(7), Qt::LeftButton);
  QCOMPARE(viewer->isVisible(), after_click);
  QTest::keyClick(window->answer_box(), Qt::Key_O);
  QCOMPARE(viewer->isVisible(), after_key);
  // Empties the box of the h and o entered so far. clear() sends no key event, so the next step
  // starts from a plain empty answer.
  window->answer_box()->clear();
  QTest::keyClicks(window->answer_box(), current_word(*window));
  QTest::keyClick(window->answer_box(), Qt::Key_Return);
  QCOMPARE(window->current_word(), 1);
  // A new word starts the mode afresh: a word that a key or a click had hidden is shown again.
  QCOMPARE(viewer->isVisible(), at_start);
  // Longer than the flash delay of 1 set above. By now a flashed word has gone by itself, while a
  // previewed word stays until the first letter.
  QTest::qWait(1400);
  QCOMPARE(viewer->isVisible(), after_delay);
  ModalAnswerer yes({QStringLiteral("Yes")});
  window->button(0)->click();
}

void SpellWordFormTest::sentence_layout_data() {
  QTest::addColumn<QString>("sentence");
  QTest::addColumn<QString>("head");
  QTest::addColumn<QString>("tail");
  QTest::addColumn<bool>("two_lines");
  QTest::addColumn<bool>("shrunk");
  QTest::newRow("blank first") << "* is a colour." << " " << " is a colour." << false << false;
  QTest::newRow("no blanks around") << "I see*." << "I see " << " ." << false << false;
  QTest::newRow("blanks kept") << "The * is red." << "The " << " is red." << false << false;
  const QString long_head =
      QStringLiteral("Once upon a time in a land far far away beyond the hills there lived a little girl who ");
  const QString long_tail = QStringLiteral(" every single day of the week with her grandmother and her dog.");
  QTest::newRow("wraps") << long_head + QStringLiteral("*") + long_tail << long_head << long_tail << true << false;
  QString very_long;
  // Nine times 25 characters make a head of 225, too long for the normal size on the space there
  // is, so the text has to become smaller.
  for (int i = 0; i < 9; ++i) very_long += QStringLiteral("and the dog ran far away ");
  QTest::newRow("shrinks") << very_long + QStringLiteral("*.") << very_long << " ." << true << true;
}

void SpellWordFormTest::sentence_layout() {
  QFETCH(QString, sentence);
  QFETCH(QString, head);
  QFETCH(QString, tail);
  QFETCH(bool, two_lines);
  QFETCH(bool, shrunk);
  ActivityFolder folder;
  use_words({entry(QStringLiteral("red"), sentence)});
  auto window = open_activity(ActivityKind::SentenceComplete);
  QLabel* t1 = window->sentence_head_label();
  QLabel* t2 = window->sentence_tail_label();
  QLineEdit* box = window->answer_box();
  QCOMPARE(t1->text(), head);
  QCOMPARE(t2->text(), tail);
  QVERIFY(t1->isVisible() && t2->isVisible() && box->isVisible() && window->answer_frame()->isVisible());
  QVERIFY(!window->dashes_label()->isVisible());
  // Sentences have a fixed answer size of 18 and do not use the steps by word length. The limit on
  // the text is the same as for words: 3 + 2 = 5.
  QCOMPARE(window->answer_size(), 18);
  QCOMPARE(box->maxLength(), 5);
  QCOMPARE(box->text(), QString());
  QVERIFY(window->word_viewer()->isVisible());
  const int h = window->frameGeometry().height();
  // Position and height follow the outer height of the window: at 1080 pixels the box is 59 high
  // and the sentence starts at 702.
  QCOMPARE(box->height(), qRound(h * 0.055));
  QCOMPARE(t1->y(), qRound(h * 0.65));
  // A break may fall before the gap or after it, so either the box or the tail standing on another
  // line counts as two lines.
  const bool on_two = t2->y() != t1->y() || box->y() != t1->y();
  QCOMPARE(on_two, two_lines);
  if (shrunk) {
    // The size goes down from 15 but stops at 8, below which the text would be too small to read.
    QVERIFY(window->sentence_size() < 15);
    QVERIFY(window->sentence_size() >= 8);
  } else {
    QCOMPARE(window->sentence_size(), 15);
  }
  QCOMPARE(qRound(t1->font().pointSizeF()), window->sentence_size());
  QVERIFY(t1->width() <= window->width() + 1);
  QVERIFY(t2->width() <= window->width() + 1);
  // The frame stands around the box.
  QVERIFY(window->answer_frame()->geometry().contains(box->geometry()));
  QVERIFY(box->hasFocus());
  // The answer goes in the gap and is checked like a word.
  QTest::keyClicks(box, QStringLiteral("RED"));
  ModalSteps steps;
  // This list has a single word, so Return ends the play and opens the closing windows from inside
  // the key click. Step and answer are ready before it.
  steps.on(QStringLiteral("results_form"), leave_report_card);
  ModalAnswerer yes({QStringLiteral("Yes")});
  app_settings().data_log_disabled = kOn;
  fill_hall_of_fame();
  QTest::keyClick(box, Qt::Key_Return);
  QVERIFY(window->finished());
  QCOMPARE(window->session().tally.activity_title, QStringLiteral("SENTENCE COMPLETE "));
}

void SpellWordFormTest::sentence_correct_starts_from_a_misspelling() {
  ActivityFolder folder;
  std::vector<ListEntry> rows;
  for (int i = 0; i < 8; ++i) {
    const QString word = QStringLiteral("word") + QChar('a' + i);
    // Each of these eight words has two different misspellings, told apart by their last
    // character, so the test can see which one was drawn.
    rows.push_back(entry(word, QStringLiteral("A * b."), word + QStringLiteral("1"), word + QStringLiteral("2")));
  }
  // The two misspellings of cat are the same, so the starting text is known whatever is drawn.
  // With nine letters they are longer than the 3 + 2 = 5 the box takes.
  rows.push_back(entry(QStringLiteral("cat"), QStringLiteral("The * sat."), QStringLiteral("kaaaaaaat"),
                       QStringLiteral("kaaaaaaat")));
  use_words(rows, 5);
  auto window = open_activity(ActivityKind::SentenceCorrect);
  // Sentence Correct keeps Words in its title, followed by the path of the list.
  QCOMPARE(window->windowTitle(), QStringLiteral("Tallamor - Words  ") + folder.file(QStringLiteral("week.spl")));
  QSet<QChar> endings;
  for (int n = 0; n < 9; ++n) {
    const QString word = current_word(*window);
    const QString start = window->answer_box()->text();
    QVERIFY(!window->word_viewer()->isVisible());
    if (word == QStringLiteral("cat")) {
      QCOMPARE(start, QStringLiteral("kaaaa"));  // cut to the longest answer
    } else {
      QVERIFY2(start == word + "1" || start == word + "2", qPrintable(start));
      endings << start.back();
    }
    if (n == 0) {
      // Reset leaves an empty box and does not bring back the misspelling the word started with.
      window->button(3)->click();  // Reset empties the box
      QCOMPARE(window->answer_box()->text(), QString());
    }
    // The last word is left unanswered, so the play is still going and the window can be left
    // through the exit question at the end.
    if (n == 8) break;
    answer(*window, word);
  }
  // Over eight draws both misspellings must have come up. A window that took the first one each
  // time would fail here.
  QCOMPARE(endings, (QSet<QChar>{'1', '2'}));
  QCOMPARE(window->session().tally.activity_title, QStringLiteral("SENTENCE CORRECT "));
  ModalAnswerer yes({QStringLiteral("Yes")});
  window->button(0)->click();
}

void SpellWordFormTest::answer_line_has_one_monospaced_face_data() {
  QTest::addColumn<int>("kind");
  QTest::addColumn<QString>("typed");
  QTest::newRow("Words, typed") << int(ActivityKind::Words) << QStringLiteral("sang");
  QTest::newRow("Sentence Complete, typed") << int(ActivityKind::SentenceComplete) << QStringLiteral("sang");
  // An empty text stands for nothing typed: in Sentence Correct the box already holds the
  // misspelling.
  QTest::newRow("Sentence Correct, misspelling shown") << int(ActivityKind::SentenceCorrect) << QString();
}

void SpellWordFormTest::answer_line_has_one_monospaced_face() {
  QFETCH(int, kind);
  QFETCH(QString, typed);
  ActivityFolder folder;
  use_words({entry(QStringLiteral("sang"), QStringLiteral("The bird * a song."), QStringLiteral("lonng"),
                   QStringLiteral("lonng"))});
  auto window = open_activity(static_cast<ActivityKind>(kind));
  QLineEdit* box = window->answer_box();
  if (typed.isEmpty()) {
    QCOMPARE(box->text(), QStringLiteral("lonng"));
  } else {
    QTest::keyClicks(box, typed);
    QCOMPARE(box->text(), typed);
  }
  // The face is an installed fixed-pitch family, Courier New or its
  // metric-compatible twin that the set-up installs.
  const QString family = courier_family();
  QVERIFY2(family == QLatin1String("Courier New") || family == QLatin1String("Liberation Mono"), qPrintable(family));
  QVERIFY(QFontDatabase::hasFamily(family));
  QVERIFY(QFontDatabase::isFixedPitch(family));

  auto* length_test = window->findChild<QLabel*>(QStringLiteral("length_test"));
  QVERIFY(length_test);
  const QList<QWidget*> answer_line = {box, length_test, window->dashes_label(), window->alphabet_tile(0)};
  for (QWidget* widget : answer_line) {
    // QFontInfo describes the font really in use, while QFont only repeats what was asked for. A
    // silent substitution by the system would therefore show up in these three checks.
    const QFontInfo info = widget->fontInfo();
    QCOMPARE(info.family(), family);
    QVERIFY2(info.fixedPitch(), qPrintable(widget->objectName()));
    QVERIFY2(info.exactMatch(), qPrintable(widget->objectName()));
  }
  // The box draws every letter equally wide...
  const QFontMetrics drawn = box->fontMetrics();
  // In a proportional face five i would be far narrower than five W, so equal widths prove that
  // the drawing, too, is monospaced.
  QCOMPARE(drawn.horizontalAdvance(QStringLiteral("iiiii")), drawn.horizontalAdvance(QStringLiteral("WWWWW")));
  QCOMPARE(drawn.horizontalAdvance(QStringLiteral("sang")), drawn.horizontalAdvance(QStringLiteral("lonn")));
  // ...and is measured with the face it draws with.
  QCOMPARE(QFontInfo(length_test->font()).family(), box->fontInfo().family());
  QCOMPARE(length_test->font().pointSizeF(), box->font().pointSizeF());
  if (window->sentence_mode()) {
    // In a sentence the box is as wide as the word with a blank on each side, six characters for
    // sang, which is also the most it takes. In Words it spans the window instead, and the face
    // decides its height.
    QVERIFY(qAbs(box->width() - QFontMetricsF(box->font()).horizontalAdvance(QStringLiteral(" sang "))) <= 1.0);
  } else {
    QCOMPARE(box->height(), qRound(QFontMetricsF(box->font()).height()));
  }
  ModalAnswerer yes({QStringLiteral("Yes")});
  window->button(0)->click();
}

void SpellWordFormTest::exit_answered_no_keeps_the_play() {
  ActivityFolder folder;
  use_words({entry(QStringLiteral("house")), entry(QStringLiteral("tree"))});
  auto window = open_activity(ActivityKind::Words);
  answer(*window, QStringLiteral("hose"));
  // Puts unfinished typing on top of a wrong try, so that there is something to lose if the
  // question disturbed the play.
  QTest::keyClicks(window->answer_box(), QStringLiteral("x"));
  const QString text = window->answer_box()->text();
  {
    // The answerer lives in a block of its own, so this No is gone before another question is
    // asked.
    ModalAnswerer no({QStringLiteral("No")});
    window->button(0)->click();
    QCOMPARE(no.texts(), QStringList{QStringLiteral("Do you really want to exit?")});
    QCOMPARE(no.titles(), QStringList{QStringLiteral("Tallamor ")});
  }
  QVERIFY(window->isVisible());
  QVERIFY(window->still_open());
  QCOMPARE(window->answer_box()->text(), text);
  QCOMPARE(window->current_word(), 0);
  QVERIFY(!window->first_try());
  QVERIFY(window->activity_clock_timer()->isActive());
  QTRY_VERIFY(window->answer_box()->hasFocus());
  {
    // The close box asks the same question.
    ModalAnswerer no({QStringLiteral("No")});
    window->close();
    // A refused close leaves the window open, and the question has been asked once and not twice.
    QCOMPARE(no.answered(), 1);
  }
  QVERIFY(window->isVisible());
  const int value = activity_clock().value;
  // An active timer alone does not prove that the clock runs, so a further tick is waited for.
  QTRY_VERIFY_WITH_TIMEOUT(activity_clock().value < value, 2500);
  ModalAnswerer yes({QStringLiteral("Yes")});
  window->button(0)->click();
}

void SpellWordFormTest::exit_answered_yes_leaves_no_trace() {
  ActivityFolder folder;
  use_words({entry(QStringLiteral("house")), entry(QStringLiteral("tree"))});
  auto window = open_activity(ActivityKind::Words);
  // One word is answered first, so there is a result that a careless exit could have logged or
  // entered.
  answer(*window, current_word(*window));
  // No step is given: the object is here only to record which windows appear.
  ModalSteps steps;
  ModalAnswerer yes({QStringLiteral("Yes")});
  window->button(0)->click();
  QCOMPARE(yes.answered(), 1);
  QVERIFY(!window->isVisible());
  QVERIFY(!window->still_open());
  QVERIFY(!window->finished());
  QVERIFY(!window->activity_clock_timer()->isActive());
  // Gives a window opened with a delay the chance to appear before its absence is checked.
  QTest::qWait(100);
  QVERIFY(!steps.seen().contains(QStringLiteral("results_form")));
  QVERIFY(!steps.seen().contains(QStringLiteral("hf_input")));
  QVERIFY(!QFile::exists(folder.file(QStringLiteral("tm_data.log"))));
  QVERIFY(hall_of_fame().of(ActivityKind::Words)[0].empty());
}

void SpellWordFormTest::wrong_answer_reactions_data() {
  QTest::addColumn<bool>("board");
  QTest::addColumn<bool>("sound");
  QTest::addColumn<bool>("voice");
  QTest::addColumn<bool>("beep");
  QTest::addColumn<bool>("faces");
  // The voice needs both the board and the sound, and it takes the place of the faces. Sound
  // without the board gives a beep along with the faces, and with sound off the faces stand alone.
  QTest::newRow("board and sound") << true << true << true << false << false;
  QTest::newRow("board, no sound") << true << false << false << false << true;
  QTest::newRow("sound, no board") << false << true << false << true << true;
  QTest::newRow("neither") << false << false << false << false << true;
}

void SpellWordFormTest::wrong_answer_reactions() {
  QFETCH(bool, board);
  QFETCH(bool, sound);
  QFETCH(bool, voice);
  QFETCH(bool, beep);
  QFETCH(bool, faces);
  ActivityFolder folder(true);
  AppSettings& s = app_settings();
  s.sound_board = board ? kOn : kOff;
  s.sound = sound ? kOn : kOff;
  s.adult_mode = kOn;
  use_words({entry(QStringLiteral("house"))});
  auto window = open_activity(ActivityKind::Words);
  // The first word may have been played when the window opened. Closing the player makes sure that
  // the file found below belongs to the wrong answer.
  close_wave_player();
  const int beeps = beeps_given();
  QElapsedTimer took;
  took.start();
  answer(*window, QStringLiteral("hose"));
  const qint64 elapsed = took.elapsed();
  QCOMPARE(window->faces_shaken(), faces ? 1 : 0);
  QCOMPARE(beeps_given() - beeps, beep ? 1 : 0);
  // Works in both directions: rows with faces must block for 1.2 seconds, and the row with a voice
  // must not take as long.
  QCOMPARE(elapsed >= 1200, faces);
  const QString playing = QFileInfo(wave_player().file_name()).fileName();
  if (voice) {
    // Adult Mode: one of the incorrect voices 29 to 31, not waited for.
    QVERIFY2(QStringList({"WRNG29.WAV", "WRNG30.WAV", "WRNG31.WAV"}).contains(playing), qPrintable(playing));
    QVERIFY(elapsed < 1000);
  } else {
    // Without a voice the player may be closed or may hold some other recording, but not one of
    // the incorrect voices.
    QVERIFY(wave_player().mode() == DeviceMode::NotOpen || !playing.startsWith(QLatin1String("WRNG")));
  }
  close_wave_player();
  s.sound = kOff;
  ModalAnswerer yes({QStringLiteral("Yes")});
  window->button(0)->click();
}

void SpellWordFormTest::correct_voice_plays_to_its_end() {
  ActivityFolder folder(true);
  AppSettings& s = app_settings();
  s.sound_board = kOn;
  s.sound = kOn;
  use_words({entry(QStringLiteral("lake")), entry(QStringLiteral("bake"))});
  auto window = open_activity(ActivityKind::Words);
  // The voice the window will draw, and how long it lasts.
  RandomGenerator draw = random_generator();
  const int voice = plan_correct_reaction(s, draw).voice;
  QVERIFY(voice >= 0 && voice < 39);
  // A separate device opens the file only to learn its length, so the program's own player is not
  // touched.
  WaveDevice probe;
  QVERIFY(probe.open(feedback_sounds().correct_waves[voice]));
  const qint64 length = probe.length_ms();
  // Guards the timing check below, which would say little about a very short voice.
  QVERIFY(length > 200);
  const int value = activity_clock().value;
  QElapsedTimer took;
  took.start();
  // answer() returns after the voice has ended and the next word has come up. That wait holds the
  // clock still.
  answer(*window, current_word(*window));
  const qint64 elapsed = took.elapsed();
  // No clock tick came while the voice played; then the next word's
  // recording started.
  QCOMPARE(int(activity_clock().value), value);
  // A tolerance of 50 ms, because the reported length and the end of playing need not agree to the
  // millisecond.
  QVERIFY2(elapsed >= length - 50, qPrintable(QStringLiteral("%1 of %2").arg(elapsed).arg(length)));
  QCOMPARE(window->current_word(), 1);
  QCOMPARE(QFileInfo(wave_player().file_name()).fileName(), current_word(*window).toUpper() + ".WAV");
  close_wave_player();
  s.sound = kOff;
  ModalAnswerer yes({QStringLiteral("Yes")});
  window->button(0)->click();
}

void SpellWordFormTest::hint_marks_only_before_a_wrong_try() {
  ActivityFolder folder;
  use_words({entry(QStringLiteral("Canada")), entry(QStringLiteral("tree")), entry(QStringLiteral("house"))});
  auto window = open_activity(ActivityKind::Words);
  QStringList hinted_words;
  // Opens the hint and closes it again by a click on its word. The steps are made anew on each
  // call, and click() returns only after the hint window has closed, so nothing may remain at that
  // point.
  auto hint = [&] {
    ModalSteps steps;
    steps.on(QStringLiteral("hint_form"), [&](QWidget* w) {
      auto* h = static_cast<hint_form*>(w);
      hinted_words << h->word_label()->text();
      QTest::mouseClick(h->word_label(), Qt::LeftButton);
    });
    window->button(2)->click();
    QCOMPARE(steps.remaining(), 0);
    QTRY_VERIFY(window->answer_box()->hasFocus());
  };
  // Word 1: hint first, then right: correct and marked.
  hint();
  const QString first = current_word(*window);
  answer(*window, first);
  // Word 2: wrong, then hint: no mark.
  answer(*window, QStringLiteral("zz"));
  hint();
  const QString second = current_word(*window);
  answer(*window, second);
  // Word 3: hint, wrong, hint again: the mark of the first hint stays.
  hint();
  answer(*window, QStringLiteral("zz"));
  hint();
  const QString third = current_word(*window);
  // Four hints for three words, since the third word is asked for twice.
  QCOMPARE(hinted_words, (QStringList{first, second, third, third}));
  QVERIFY(hinted_words.contains(QStringLiteral("Canada")));  // shown as in the list
  // The second word has no mark because its hint came after a wrong try. The third has one from
  // the hint before its wrong try, and the later hint does not take it away.
  QCOMPARE(window->session().tally.word_hinted, (std::vector<bool>{true, false, true}));
  // A hint alone leaves the point for the first word. The second lost it by a wrong try, and the
  // third has not been answered right at all.
  QCOMPARE(window->session().tally.word_correct, (std::vector<bool>{true, false, false}));
  ModalAnswerer yes({QStringLiteral("Yes")});
  window->button(0)->click();
}

void SpellWordFormTest::word_button_with_sound_off() {
  ActivityFolder folder;
  app_settings().sound_board = kOn;
  use_words({entry(QStringLiteral("house"))});
  auto window = open_activity(ActivityKind::Words);
  {
    // Made without a list of answers: the box only has to be acknowledged, and its text and title
    // are recorded.
    ModalAnswerer ok;
    window->button(5)->click();
    QCOMPARE(ok.texts(), QStringList{QStringLiteral("Option / Sound turned off!")});
    QCOMPARE(ok.titles(), QStringList{QStringLiteral("Tallamor ")});
  }
  QTRY_VERIFY(window->answer_box()->hasFocus());
  ModalAnswerer yes({QStringLiteral("Yes")});
  window->button(0)->click();
}

void SpellWordFormTest::words_without_recordings_are_spoken() {
  ActivityFolder folder;  // no recordings in its Wave Files folder
  AppSettings& s = app_settings();
  s.sound_board = kOn;
  s.sound = kOn;
  extra_options() = ExtraOptions{};
  use_words({entry(QStringLiteral("garden")), entry(QStringLiteral("window"))});
  MonitorCapture monitor;
  QVERIFY(monitor.ready());
  // Monitor and spy are set up before the window, because the first word sounds while it opens.
  // The spy keeps counting, so the second playing is awaited as a count of 2.
  QSignalSpy done(&wave_player(), &WaveDevice::done);

  // The first word is spoken as the window opens.
  auto window = open_activity(ActivityKind::Words);
  const QString word = current_word(*window);
  // The player gives the name the recording would have, although the next check shows that no such
  // file exists. The sound was therefore made by the program and not read from disk.
  QCOMPARE(QFileInfo(wave_player().file_name()).fileName(), word.toUpper() + ".WAV");
  QVERIFY(!QFile::exists(wave_player().file_name()));
  QVERIFY(wave_player().length_ms() >= 250);
  QTRY_VERIFY_WITH_TIMEOUT(done.count() == 1, 5000);
  QTest::qWait(100);
  // Listens to what reached the output. A player that only reported playing, without any sound,
  // would fail here.
  QVERIFY2(monitor.audible_ms() >= 150, qPrintable(QString::number(monitor.audible_ms())));

  // The Word button speaks it again.
  monitor.clear();
  QTest::mouseClick(window->button(5), Qt::LeftButton);
  QCOMPARE(wave_player().mode(), DeviceMode::Playing);
  QTRY_VERIFY_WITH_TIMEOUT(done.count() == 2, 5000);
  QTest::qWait(100);
  QVERIFY2(monitor.audible_ms() >= 150, qPrintable(QString::number(monitor.audible_ms())));

  // With the option off the button is silent, as before.
  extra_options().speak_words_without_recordings = false;
  monitor.clear();
  QTest::mouseClick(window->button(5), Qt::LeftButton);
  // The player is not even opened, and the 300 ms that follow confirm that nothing is heard late.
  QCOMPARE(wave_player().mode(), DeviceMode::NotOpen);
  QTest::qWait(300);
  QCOMPARE(monitor.audible_ms(), 0);

  // These options hold for the whole process, so they are put back to their defaults for the tests
  // that follow.
  extra_options() = ExtraOptions{};
  close_wave_player();
  s.sound = kOff;
  ModalAnswerer yes({QStringLiteral("Yes")});
  window->button(0)->click();
}

void SpellWordFormTest::words_answered_by_mouse_alone_data() {
  QTest::addColumn<int>("kind");
  QTest::addColumn<bool>("match_case");
  QTest::newRow("Words") << int(ActivityKind::Words) << false;
  QTest::newRow("Words, Match Case") << int(ActivityKind::Words) << true;
  QTest::newRow("Sentence Complete") << int(ActivityKind::SentenceComplete) << true;
}

// Each word needs a key that A to Z does not offer: é, the blank, ß or the apostrophe. Straße also
// has a capital, which matters in the rows with Match Case on.
void SpellWordFormTest::words_answered_by_mouse_alone() {
  QFETCH(int, kind);
  QFETCH(bool, match_case);
  ActivityFolder folder;
  app_settings().match_case = match_case ? kOn : kOff;
  // tile_for() looks for captions in capitals, so this setting is part of what it needs.
  app_settings().alphabet_case = 0;
  const QStringList words{QStringLiteral("café"), QStringLiteral("ice cream"), QStringLiteral("Straße"),
                          QStringLiteral("don't")};
  std::vector<ListEntry> rows;
  for (const QString& w : words) rows.push_back(entry(w));
  use_words(rows);
  auto window = open_activity(static_cast<ActivityKind>(kind));
  ModalSteps steps;
  // Set up before the loop, because the last click on Check ends the play and opens the closing
  // window from inside that click.
  steps.on(QStringLiteral("results_form"), leave_report_card);
  ModalAnswerer yes({QStringLiteral("Yes")});
  app_settings().data_log_disabled = kOn;
  fill_hall_of_fame();
  for (int n = 0; n < words.size(); ++n) {
    // The counter n only gives the number of rounds. Which word is due is asked of the window each
    // time, so the order does not matter.
    const QString word = current_word(*window);
    QCOMPARE(window->answer_box()->text(), QString());
    for (QChar c : word) {
      QLabel* tile = tile_for(*window, c);
      QVERIFY2(tile != nullptr, qPrintable(QStringLiteral("no key for '%1' of %2").arg(c).arg(word)));
      QVERIFY(tile->isVisible());
      // A capital with a right click, everything else with a left click.
      const bool capital = c.isUpper();
      QTest::mouseClick(tile, capital ? Qt::RightButton : Qt::LeftButton);
    }
    // Compared before Check is clicked, so a wrong key is reported as such and not as a wrong
    // answer.
    QCOMPARE(window->answer_box()->text(), word);
    QTest::mouseClick(window->button(1), Qt::LeftButton);  // Check
  }
  QVERIFY(window->finished());
  QCOMPARE(window->session().tally.word_correct, (std::vector<bool>(words.size(), true)));
}

void SpellWordFormTest::alphabet_fits_the_window_data() {
  QTest::addColumn<QSize>("size");
  QTest::addColumn<int>("alphabet_case");
  // A default QSize is not valid, which the test takes to mean that the window keeps the size it
  // opened with.
  QTest::newRow("maximised") << QSize() << 0;
  QTest::newRow("1024 x 768") << QSize(1024, 768) << 0;
  QTest::newRow("1024 x 768, both cases") << QSize(1024, 768) << 2;
  QTest::newRow("1920 x 1080, both cases") << QSize(1920, 1080) << 2;
}

void SpellWordFormTest::alphabet_fits_the_window() {
  QFETCH(QSize, size);
  QFETCH(int, alphabet_case);
  ActivityFolder folder;
  app_settings().alphabet_case = static_cast<std::int16_t>(alphabet_case);
  // A list that needs many keys beyond A to Z.
  use_words({entry(QStringLiteral("café")), entry(QStringLiteral("Straße")), entry(QStringLiteral("don't")),
             entry(QStringLiteral("ice cream")), entry(QStringLiteral("naïve")), entry(QStringLiteral("jalapeño")),
             entry(QStringLiteral("façade")), entry(QStringLiteral("x-ray")), entry(QStringLiteral("smörgåsbord")),
             entry(QStringLiteral("crème brûlée")), entry(QStringLiteral("Zoë")), entry(QStringLiteral("4th"))});
  auto window = open_activity(ActivityKind::Words);
  if (size.isValid()) {
    window->setWindowState(Qt::WindowNoState);
    window->resize(size);
    // The tiles are laid out for the size of the window, so the test waits until the new size has
    // really been taken before it measures anything.
    QTRY_COMPARE(window->size(), size);
  }
  const QList<QLabel*> tiles = alphabet_tiles(*window);
  // é ß ï ñ ç ö å è û ë, the blank, the apostrophe, the hyphen and 4.
  QCOMPARE(tiles.size(), 26 + 14);
  const int buttons_top = window->button(0)->y();
  for (int i = 0; i < tiles.size(); ++i) {
    const QLabel* tile = tiles[i];
    // Names the tile, its caption and the window size in each failure message, since one row of
    // the table checks 40 tiles.
    const QString where = QStringLiteral("tile %1 '%2' at %3 x %4")
                              .arg(i)
                              .arg(tile->text())
                              .arg(window->width())
                              .arg(window->height());
    QVERIFY2(tile->isVisible(), qPrintable(where));
    // Inside the window, above the buttons, clear of its neighbour.
    QVERIFY2(tile->x() >= 0 && tile->geometry().right() <= window->width() + 1, qPrintable(where));
    QVERIFY2(tile->geometry().bottom() < buttons_top, qPrintable(where));
    // Only a neighbour in the same row is compared. The first tile of a new row starts at the left
    // again and would fail against the end of the row above.
    if (i > 0 && tiles[i - 1]->y() == tile->y())
      QVERIFY2(tile->x() >= tiles[i - 1]->geometry().right() - 1, qPrintable(where));
    // The caption fits its tile and can be read: at least 16 pixels high.
    const QFontMetricsF metrics(tile->font());
    // contentsRect() leaves out the tile's frame and margins, so a caption that merely fits the
    // outer size is not enough. With both cases shown the caption is twice as long and the width
    // is the tighter limit.
    QVERIFY2(metrics.horizontalAdvance(tile->text()) <= tile->contentsRect().width(), qPrintable(where));
    QVERIFY2(metrics.height() <= tile->contentsRect().height(), qPrintable(where));
    QVERIFY2(metrics.height() >= 16, qPrintable(where));
  }
  ModalAnswerer yes({QStringLiteral("Yes")});
  window->button(0)->click();
}

// Supplies main() with a QApplication and runs the slots of the class. The class is declared in a
// source file and not in a header, so the code that moc makes for it has to be included after it.
QTEST_MAIN(SpellWordFormTest)
#include "tst_spell_word_form.moc"
