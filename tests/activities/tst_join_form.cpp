// The Join Letters window driven with real pointer events: the blinking
// character pressed, the pointer moved over the window and released on a
// capital, on the background or on a button; the joining lines as painted;
// the presentation modes; a whole play from the main window to the data log.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QProcess>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <algorithm>

#include "activities/activity_frame.h"
#include "activities/help_form.h"
#include "activities/hint_form.h"
#include "activities/join_form.h"
#include "activities/join_word.h"
#include "activity_test_support.h"
#include "core/app_settings.h"
#include "core/palette16.h"
#include "core/settings_file.h"
#include "app/spell_form.h"
#include "core/twips.h"
#include "lists/word_set.h"
#include "records/activity_tally.h"
#include "records/hall_of_fame_form.h"
#include "records/hf_input.h"
#include "records/results_form.h"

using namespace tallamor;
using namespace tallamor::test;

namespace {

std::unique_ptr<join_form> open_join() {
  return open_activity_window<join_form>(nullptr);
}

// The word set holds these words in this order.
void words_in_order(const QStringList& words) {
  // The words are first handed over as a set and then written over it place by place, so the order
  // holds whatever arrangement use_words() makes. Word and pronunciation are replaced together, or
  // an entry would carry the sound of another word. The tests call this before they open the
  // window.
  std::vector<ListEntry> rows;
  for (const QString& w : words) rows.push_back(entry(w));
  use_words(rows);
  WordSet& set = play_words();
  for (int i = 0; i < static_cast<int>(words.size()); ++i) {
    set.entries[i].word = words[i];
    set.entries[i].pronounce = entry(words[i]).pronounce;
  }
}

// Ends a play that is under way. The answerer has to exist before the click, since the question is
// asked inside it.
void leave(join_form& window) {
  ModalAnswerer yes({QStringLiteral("Yes")});
  window.button(0)->click();
}

// Follows current_word(), so after the last character of a word has been joined it already names
// the next one. A test that needs the old word has to copy it first.
QString word_of(const join_form& window) { return window.words().entries[window.current_word()].word; }

bool struck(const QWidget* tile) { return tile->font().strikeOut(); }
QColor background(const QWidget* widget) { return widget->palette().color(QPalette::Window); }

// The upper tile that takes the blinking character (its capital, not used
// yet), or one that does not.
int tile_for(const join_form& window, bool right) {
  // Needs a word that is not yet complete, as the next character is read at position taken(). With
  // "noon" after one n, the next character is o: `right` gives the first free O, and `right` false
  // gives the first tile showing N. A struck tile counts as wrong even when its capital matches.
  // The result is -1 if no tile qualifies, and callers use it as an index without checking.
  const QString capital = capital_of(word_of(window).at(window.join_word().taken()));
  for (int i = 0; i < window.join_word().length(); ++i) {
    const QLabel* tile = window.upper_tile(i);
    if (!tile->isVisible()) continue;
    const bool takes = tile->text() == capital && !struck(tile);
    if (takes == right) return i;
  }
  return -1;
}

// A point of the window's background between the two rows.
QPoint between_rows(const join_form& window, int x) {
  return {x, (window.upper_band() + window.lower_band()) / 2};
}

void press_blinking(join_form& window) {
  // Characters are joined from left to right, so the blinking tile is the one whose index equals
  // the number already taken.
  QLabel* tile = window.lower_tile(window.join_word().taken());
  QTest::mousePress(tile, Qt::LeftButton, {}, tile->rect().center());
}

void release_on(QWidget* target, QPoint at = QPoint()) {
  // A default QPoint stands for the centre. QPoint(0, 0) is null too, so the very corner cannot be
  // asked for this way.
  QTest::mouseRelease(target, Qt::LeftButton, {}, at.isNull() ? target->rect().center() : at);
}

// Press, over the background, over the capital, release on it.
void drag_to(join_form& window, int tile) {
  press_blinking(window);
  QLabel* target = window.upper_tile(tile);
  // Each event goes to the widget the pointer would be over, in that widget's own coordinates;
  // this one crosses the window directly below the capital.
  QTest::mouseMove(&window, between_rows(window, target->geometry().center().x()));
  QTest::mouseMove(target, target->rect().center());
  release_on(target);
}

// Press, then release on the capital straight away.
void jump_to(join_form& window, int tile) {
  press_blinking(window);
  release_on(window.upper_tile(tile));
}

void join_whole_word(join_form& window) {
  // Read once before the loop, because the last drop moves the window on to the next word with
  // another length. The tile is looked up anew each time, since a joined capital is no longer
  // free. On the last word the final drop also runs the windows that end the activity before it
  // returns.
  const int length = window.join_word().length();
  for (int k = 0; k < length; ++k) jump_to(window, tile_for(window, true));
}

// A joining line runs from the middle of its lower tile at the lower band to the middle of its
// upper tile at the upper band. Rounding waits until the end: a lower tile at 100, 40 wide, and an
// upper one at 300, 50 wide, give 120 and 325, so x = 222.5, rounded to 223.
QPoint line_middle(const join_form& window, const join_form::JoinLine& line) {
  const QRect lower = window.lower_tile(line.lower)->geometry();
  const QRect upper = window.upper_tile(line.upper)->geometry();
  const double x1 = lower.x() + lower.width() / 2.0;
  const double x2 = upper.x() + upper.width() / 2.0;
  return {qRound((x1 + x2) / 2), qRound((window.lower_band() + window.upper_band()) / 2.0)};
}

QColor painted_at(join_form& window, QPoint at) {
  // grab() paints the window and its children afresh into a pixmap, so the pixel does not depend
  // on other windows lying on top.
  return window.grab().toImage().pixelColor(at);
}

// Whether a one-pixel line through `at` is painted in `colour` there (a pixel
// either way).
bool painted_near(join_form& window, QPoint at, const QColor& colour) {
  // One picture serves all nine looks. The point is computed with rounding and a thin line may
  // pass beside it, hence the neighbours; the colour itself has to match exactly.
  const QImage image = window.grab().toImage();
  for (int dx = -1; dx <= 1; ++dx)
    for (int dy = -1; dy <= 1; ++dy)
      if (image.pixelColor(at + QPoint(dx, dy)) == colour) return true;
  return false;
}

// The row as the player sees it, which is question marks while the letters are hidden. The word
// itself comes from word_of().
QString lower_row_text(const join_form& window) {
  QString text;
  for (int j = 0; j < window.join_word().length(); ++j) text += window.lower_tile(j)->text();
  return text;
}

}  // namespace

class JoinFormTest : public QObject {
  Q_OBJECT
 private slots:
  void init();
  void whole_play_from_the_main_window();
  void borderless_window_left_only_by_exit();
  void lower_case_word();
  void repeated_letters();
  void hidden_letters_data();
  void hidden_letters();
  void lines_stay_until_the_next_word();
  void fits_the_window_data();
  void fits_the_window();
  void seventeen_characters_to_the_end();
};

// The counter outlives a single test. QtTest calls init() before every test function and every
// data row, so each begins from zero.
void JoinFormTest::init() { help_blink_count() = 0; }

// The play runs inside nested modal windows, so the steps work from callbacks and note what they
// see in local variables. The checks come after launch_activity() has returned, because a failing
// QCOMPARE inside a callback could only leave the callback and not the test.
void JoinFormTest::whole_play_from_the_main_window() {
  ActivityFolder folder;
  SpellingList list;
  list.rows[0] = entry(QStringLiteral("cat"));
  list.rows[1] = entry(QStringLiteral("sun"));
  list.rows[2] = entry(QStringLiteral("pig"));
  // Settings and list have to lie in the folder before the main window is built and started.
  folder.write(QStringLiteral("tallamor.set"), write_settings(app_settings(), PasswordCodes{}, HallOfFameTable{}));
  folder.write(QStringLiteral("week.spl"), write_spelling_list(list));
  for (const QString& name : QDir(program_dir()).entryList({QStringLiteral("mnugra*.svg")}, QDir::Files))
    QFile::copy(QDir(program_dir()).filePath(name), folder.file(name));

  spell_form main_window;
  // Set up before the window is shown, so that the signal cannot come before the spy is listening.
  QSignalSpy started(&main_window, &spell_form::started);
  main_window.showMaximized();
  QVERIFY(started.wait(10000));

  QStringList practised;
  QString misspelled;
  QString caption;
  bool outside_left_it = false;
  bool band_followed = false;
  bool wrong_kept_it = false;
  int beeps_per_word = 0;
  ModalAnswerer answers({QStringLiteral("Yes")});
  ModalSteps steps;
  steps.on(QStringLiteral("join_form"), [&](QWidget* w) {
         auto* window = static_cast<join_form*>(w);
         // False leaves the step in place to be tried again at a later poll; the window can be
         // found before its play has started.
         if (!window->started()) return false;
         caption = window->windowTitle();
         // Word 1: a drop outside the rows, then on a wrong capital, then right.
         practised << word_of(*window);
         // Kept apart from the list of words, because the log is searched for it after the window
         // has moved on.
         misspelled = word_of(*window);
         press_blinking(*window);
         const QPoint background = between_rows(*window, window->width() / 2);
         QTest::mouseMove(window, background);
         // While the pointer drags over the background, the band's end is exactly the pointer's
         // position and the blinking pauses.
         band_followed = window->rubber_band_shown() && window->rubber_band_end() == background &&
                         !window->blinking()->isActive();
         release_on(window);
         press_blinking(*window);
         release_on(window->button(0));  // a drop on Exit neither exits nor asks
         // A drop outside the capitals costs nothing: no character is taken, the first try still
         // stands, no face is shaken, the band is gone and the blinking runs again.
         outside_left_it = window->isVisible() && window->join_word().taken() == 0 && window->first_try() &&
                           !window->rubber_band_shown() && window->blinking()->isActive() &&
                           window->faces_shaken() == 0;
         drag_to(*window, tile_for(*window, false));
         // A wrong capital also leaves the character to be joined, but it ends the first try and
         // shakes the faces once.
         wrong_kept_it = window->join_word().taken() == 0 && !window->first_try() && window->faces_shaken() == 1 &&
                         window->blinking()->isActive();
         // Beeps are counted from here as a difference, so whatever the earlier drops gave does
         // not enter the sum.
         const int beeps = beeps_given();
         for (int k = 0; k < 3; ++k) drag_to(*window, tile_for(*window, true));
         beeps_per_word = beeps_given() - beeps;
         // Word 2: a hint through Help before any wrong drop, then right.
         practised << word_of(*window);
         // Returns only after the help window and the hint window opened from it have closed, both
         // worked by the steps below, so the joining starts with the hint already recorded.
         window->button(1)->click();
         join_whole_word(*window);
         // Word 3: right at once; the activity ends.
         practised << word_of(*window);
         // The last drop does not return until the name entry, the hall of fame and the results
         // window have been dealt with by the other steps.
         join_whole_word(*window);
         return true;
       })
      .on(QStringLiteral("help_form"), [](QWidget* w) { static_cast<help_form*>(w)->button(0)->click(); });
  // Adds the steps for the hint and for the windows at the end. They have to be registered before
  // the launch, which blocks until the play is over.
  answer_hint_and_end(steps, QStringLiteral("jo"));

  main_window.launch_activity(ActivityKind::JoinLetters);

  QCOMPARE(steps.remaining(), 0);
  QStringList seen = steps.seen();
  QCOMPARE(seen.value(0), QStringLiteral("join_form"));
  // A window is seen again whenever a poll comes between its modal windows.
  seen.removeAll(QStringLiteral("join_form"));
  seen.removeDuplicates();
  QCOMPARE(seen, (QStringList{"help_form", "hint_form", "hf_input", "hall_of_fame", "results_form"}));
  QCOMPARE(caption, QStringLiteral("Tallamor - Join Letters  ") + folder.file(QStringLiteral("week.spl")));
  QVERIFY(band_followed);
  QVERIFY(outside_left_it);
  QVERIFY(wrong_kept_it);
  QCOMPARE(beeps_per_word, 3);  // one beep per joined character

  QVERIFY(main_window.last_play());
  const ActivityTally& tally = main_window.last_play()->tally;
  QCOMPARE(tally.activity_title, QStringLiteral("JOIN LETTERS "));
  // Compared with the words noted during the play and not with the list, so the test does not
  // depend on the order in which they are presented.
  QCOMPARE(QStringList(tally.words.begin(), tally.words.begin() + 3), practised);
  // Only the word with the wrong drop counts as misspelled. The hinted word still counts as
  // correct, and its hint is kept in a separate column.
  QCOMPARE(tally.word_correct, (std::vector<bool>{false, true, true}));
  QCOMPARE(tally.word_hinted, (std::vector<bool>{false, true, false}));
  const HallOfFameEntry& first = hall_of_fame().of(ActivityKind::JoinLetters)[0];
  QCOMPARE(first.player_name, QStringLiteral("JO"));
  // The score is the time left on the activity's clock. The name typed as "jo" is stored in
  // capitals.
  QCOMPARE(int(first.score), tally.clock_left);
  const QString log = QString::fromLatin1(folder.read(QStringLiteral("tm_data.log")));
  QVERIFY2(log.contains(QStringLiteral("JOIN LETTERS")), qPrintable(log));
  QVERIFY(log.contains(misspelled));
  QCOMPARE(answers.texts(), QStringList{QStringLiteral("Do you want to exit before printing a report card?")});
  main_window.close();
}

void JoinFormTest::borderless_window_left_only_by_exit() {
  ActivityFolder folder;
  words_in_order({QStringLiteral("cat")});
  auto window = open_join();
  QVERIFY(window->started());
  const Qt::WindowFlags flags = window->windowFlags();
  QVERIFY(flags & Qt::FramelessWindowHint);
  // A tool window: the toolkit keeps it out of the task bar.
  QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);
  QVERIFY(!(flags & Qt::WindowCloseButtonHint));
  QVERIFY(window->isModal());
  // On X the window system learns that the window is a utility window (which
  // task bars leave out) and that it wants no decorations.
  const QString xprop = QStandardPaths::findExecutable(QStringLiteral("xprop"));
  // Asks the X server itself through xprop, so this part runs only on the xcb platform with that
  // tool installed; elsewhere the Qt flags checked above have to do.
  if (QGuiApplication::platformName() == QLatin1String("xcb") && !xprop.isEmpty()) {
    QProcess query;
    query.start(xprop, {QStringLiteral("-id"), QString::number(window->winId()), QStringLiteral("_NET_WM_WINDOW_TYPE"),
                        QStringLiteral("_MOTIF_WM_HINTS")});
    QVERIFY(query.waitForFinished(5000));
    const QString answer = QString::fromLatin1(query.readAllStandardOutput());
    QVERIFY2(answer.contains(QStringLiteral("_NET_WM_WINDOW_TYPE_UTILITY")), qPrintable(answer));
    // Flags 2 (decorations given), decorations 0.
    QVERIFY2(answer.contains(QStringLiteral("= 0x2, 0x1, 0x0")) || answer.contains(QStringLiteral("= 0x2, 0x0, 0x0")),
             qPrintable(answer));
  }
  // A window manager may maximize the window some time after it is shown, so this is polled.
  QTRY_VERIFY(window->isMaximized());
  // Frame and content have the same size only when no border or title bar is added round the
  // window.
  QCOMPARE(window->frameGeometry().size(), window->size());
  QCOMPARE(window->help_line()->text(), QStringLiteral(" Drag Blinking Character To Matching Letter  "));
  QCOMPARE(background(window.get()), palette16(13));
  QCOMPARE(window->button(1)->text(), QStringLiteral("&Help"));
  QCOMPARE(window->progress_line()->text(), QStringLiteral("Word 1 of 1"));
  QCOMPARE(window->blinking()->interval(), 400);
  QVERIFY(window->blinking()->isActive());
  QCOMPARE(int(activity_clock().value), 999);

  // Escape dismisses an ordinary Qt dialog; this window has to stay open.
  QTest::keyClick(window.get(), Qt::Key_Escape);
  QVERIFY(window->isVisible());
  {
    // Each answerer lives in a block of its own, so the one that says No is gone before the one
    // that says Yes is needed.
    ModalAnswerer no({QStringLiteral("No")});
    window->button(0)->click();
    QCOMPARE(no.texts(), QStringList{QStringLiteral("Do you really want to exit?")});
  }
  QVERIFY(window->isVisible());
  // After the No the play has to go on as before, which a further join shows.
  jump_to(*window, tile_for(*window, true));
  QCOMPARE(window->join_word().taken(), 1);
  {
    ModalAnswerer yes({QStringLiteral("Yes")});
    window->button(0)->click();
    QCOMPARE(yes.answered(), 1);
  }
  QVERIFY(!window->isVisible());
  // Leaving early counts as an unfinished play: nothing is logged and no place in the hall of fame
  // is taken.
  QVERIFY(!window->finished());
  QVERIFY(!QFile::exists(folder.file(QStringLiteral("tm_data.log"))));
  QVERIFY(hall_of_fame().of(ActivityKind::JoinLetters)[0].empty());
}

void JoinFormTest::lower_case_word() {
  ActivityFolder folder;
  words_in_order({QStringLiteral("McDonald"), QStringLiteral("ox")});
  auto window = open_join();
  QCOMPARE(lower_row_text(*window), QStringLiteral("McDonald"));
  QString capitals;
  for (int i = 0; i < 8; ++i) capitals += window->upper_tile(i)->text();
  // The capitals are shuffled over the tiles, so they are sorted before comparison. "McDonald" has
  // eight characters and fills tiles 0 to 7, which makes tile 8 the first that must be hidden.
  std::sort(capitals.begin(), capitals.end());
  QCOMPARE(capitals, QStringLiteral("ACDDLMNO"));
  QVERIFY(!window->upper_tile(8)->isVisible());
  for (int k = 0; k < 4; ++k) drag_to(*window, tile_for(*window, true));
  QCOMPARE(window->assembly_line()->text(), QStringLiteral("McDo"));
  QVERIFY(window->assembly_line()->isVisible());
  QVERIFY(qAbs(window->assembly_line()->geometry().center().x() - window->width() / 2) <= 1);
  for (int j = 0; j < 8; ++j) {
    // Lower tiles are used from the left, so after M, c, D and o exactly the first four are struck
    // and take the window's colour 13.
    QCOMPARE(struck(window->lower_tile(j)), j < 4);
    QCOMPARE(background(window->lower_tile(j)) == palette16(13), j < 4);
  }
  // The used capitals can stand anywhere in the upper row, so they are counted instead of looked
  // up by position.
  int used = 0;
  for (int i = 0; i < 8; ++i)
    if (struck(window->upper_tile(i))) {
      ++used;
      QCOMPARE(background(window->upper_tile(i)), palette16(13));
    }
  QCOMPARE(used, 4);
  QCOMPARE(window->join_lines().size(), std::size_t(4));
  // Tiles, joined ones, the help line and the assembly line can all be read.
  const QStringList unreadable = unreadable_texts(*window);
  QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(QStringLiteral(", "))));
  leave(*window);
}

void JoinFormTest::repeated_letters() {
  ActivityFolder folder;
  words_in_order({QStringLiteral("noon"), QStringLiteral("ox")});
  auto window = open_join();
  // The first n on either N.
  const int first_n = tile_for(*window, true);
  // Remembered by index, because the same tile is tried again once it has been used.
  jump_to(*window, first_n);
  QCOMPARE(window->join_word().taken(), 1);
  jump_to(*window, tile_for(*window, true));
  jump_to(*window, tile_for(*window, true));
  QCOMPARE(window->assembly_line()->text(), QStringLiteral("noo"));
  // The N already joined is refused although it shows the right capital.
  QCOMPARE(window->upper_tile(first_n)->text(), QStringLiteral("N"));
  // The last n is blinking now and the other N is still free. Dropping on the used one is a wrong
  // try: the count stays at 3, the faces shake once and the first try is lost.
  jump_to(*window, first_n);
  QCOMPARE(window->join_word().taken(), 3);
  QCOMPARE(window->faces_shaken(), 1);
  QVERIFY(!window->first_try());
  QVERIFY(window->blinking()->isActive());
  // tile_for() passes over the struck N and finds the free one, which completes the word.
  jump_to(*window, tile_for(*window, true));
  QCOMPARE(window->current_word(), 1);
  // Both are false for different reasons: the first word lost its first try, and the second has
  // not been played yet.
  QCOMPARE(window->session().tally.word_correct, (std::vector<bool>{false, false}));
  leave(*window);
}

// The three flags say whether the lower row shows question marks when the window opens, after the
// first press, and once any delay is over.
void JoinFormTest::hidden_letters_data() {
  QTest::addColumn<QString>("mode");
  QTest::addColumn<bool>("at_start");
  QTest::addColumn<bool>("at_first_press");
  QTest::addColumn<bool>("after_delay");
  QTest::newRow("Word View") << "view" << false << false << false;
  QTest::newRow("Voice Only") << "voice" << true << true << true;
  QTest::newRow("Word Preview") << "preview" << false << true << true;
  // The first press may come before the delay ends or after it: not checked.
  QTest::newRow("Flash Word") << "flash" << false << false << true;
}

void JoinFormTest::hidden_letters() {
  QFETCH(QString, mode);
  QFETCH(bool, at_start);
  QFETCH(bool, at_first_press);
  QFETCH(bool, after_delay);
  ActivityFolder folder;
  AppSettings& s = app_settings();
  // Exactly one of the four modes is switched on per row, and before the window opens, since the
  // row is already compared right after opening.
  s.word_view = mode == QLatin1String("view") ? kOn : 0;
  s.voice_only = mode == QLatin1String("voice") ? kOn : 0;
  s.word_preview = mode == QLatin1String("preview") ? kOn : 0;
  s.flash_word = mode == QLatin1String("flash") ? kOn : 0;
  s.flash_delay = 2;
  words_in_order({QStringLiteral("Wombat"), QStringLiteral("ox")});
  auto window = open_join();
  // One mark for each of the six characters of "Wombat".
  const QString marks(6, QLatin1Char('?'));
  QCOMPARE(lower_row_text(*window) == marks, at_start);
  // The first character is joined; its press is the first drag.
  jump_to(*window, tile_for(*window, true));
  QCOMPARE(window->join_word().taken(), 1);
  if (mode == QLatin1String("flash")) {
    // The delay of 2 is in seconds, so the timer runs for 2000 ms. The wait below allows 5000 ms,
    // because the first join may come well before the timer fires.
    QCOMPARE(window->findChild<QTimer*>(QStringLiteral("delay_timer"))->interval(), 2000);
    QTRY_COMPARE_WITH_TIMEOUT(lower_row_text(*window), marks, 5000);
  } else {
    QCOMPARE(lower_row_text(*window) == marks, at_first_press);
  }
  QCOMPARE(lower_row_text(*window) == marks, after_delay);
  if (!after_delay) QCOMPARE(lower_row_text(*window), QStringLiteral("Wombat"));
  // The row stands side by side, centred, and lines start at the blinking tile.
  int total = 0;
  // Question marks and letters differ in width, so the row is measured as it stands now, after any
  // change of text. QRect::right() is the last pixel inside the tile, hence the + 1 for its
  // neighbour.
  for (int j = 0; j < 6; ++j) {
    total += window->lower_tile(j)->width();
    if (j > 0) QCOMPARE(window->lower_tile(j)->x(), window->lower_tile(j - 1)->geometry().right() + 1);
  }
  QVERIFY(qAbs(window->lower_tile(0)->x() - (window->width() - total) / 2) <= 1);
  // One character is taken, so the blinking tile, where the next line starts, is number 1.
  QVERIFY(qAbs(window->start_x() - window->lower_tile(1)->geometry().center().x()) <= 1);
  QCOMPARE(window->assembly_line()->text(), QStringLiteral("W"));
  leave(*window);
}

void JoinFormTest::lines_stay_until_the_next_word() {
  ActivityFolder folder;
  words_in_order({QStringLiteral("dog"), QStringLiteral("sun")});
  auto window = open_join();
  jump_to(*window, tile_for(*window, true));
  QCOMPARE(window->join_lines().size(), std::size_t(1));
  const join_form::JoinLine first = window->join_lines()[0];
  // 13 is the window's own colour; a line painted in it could not be seen or told from the
  // background below.
  QVERIFY(first.colour != 13);
  const QPoint middle = line_middle(*window, first);
  QCOMPARE(painted_at(*window, middle), palette16(first.colour));

  // The rubber band ends on the first line and is dropped there: the first
  // line is still whole.
  press_blinking(*window);
  QTest::mouseMove(window.get(), middle);
  QVERIFY(window->rubber_band_shown());
  // A quarter of the way from the band's start to its end: with a start at 100 and an end at 300
  // it is x = 150. That keeps clear of the first line, which the band meets only at its end.
  const QPoint band_part((window->start_x() * 3 + middle.x()) / 4, (window->lower_band() * 3 + middle.y()) / 4);
  QVERIFY(painted_near(*window, band_part, palette16(15)));
  release_on(window.get(), middle);
  QVERIFY(!window->rubber_band_shown());
  QVERIFY(!painted_near(*window, band_part, palette16(15)));
  QCOMPARE(painted_at(*window, middle), palette16(first.colour));

  // The snap line to a capital goes with a wrong drop; the first line stays.
  press_blinking(*window);
  const int wrong = tile_for(*window, false);
  QTest::mouseMove(window->upper_tile(wrong), window->upper_tile(wrong)->rect().center());
  // While a drag is over a capital, that tile is remembered as the end of the snap line; -1 means
  // there is none.
  QCOMPARE(window->snap_tile(), wrong);
  release_on(window->upper_tile(wrong));
  QCOMPARE(window->snap_tile(), -1);
  QCOMPARE(painted_at(*window, middle), palette16(first.colour));

  jump_to(*window, tile_for(*window, true));
  QCOMPARE(window->join_lines().size(), std::size_t(2));
  // Third and last character of "dog", so this drop also changes to the next word.
  jump_to(*window, tile_for(*window, true));
  // The next word starts with no lines.
  QCOMPARE(window->current_word(), 1);
  QVERIFY(window->join_lines().empty());
  // The pixel that lay on the first line shows the background again, so the lines are gone from
  // the picture and not only from the list.
  QCOMPARE(painted_at(*window, middle), palette16(13));
  QVERIFY(window->assembly_line()->isHidden());
  QVERIFY(window->assembly_line()->text().isEmpty());
  // "sun" also has three characters and uses the same tiles, which must not keep the strike-out of
  // the word before.
  for (int j = 0; j < 3; ++j) {
    QVERIFY(!struck(window->lower_tile(j)));
    QVERIFY(!struck(window->upper_tile(j)));
  }
  leave(*window);
}

void JoinFormTest::fits_the_window_data() {
  QTest::addColumn<QString>("word");
  QTest::addColumn<bool>("shrinks");
  QTest::newRow("short word") << "cat" << false;
  QTest::newRow("seventeen wide letters") << "WWWWWWWWWWWWWWWWW" << true;
  QTest::newRow("seventeen mixed") << "MwMwMwMwMwMwMwMwM" << true;
}

void JoinFormTest::fits_the_window() {
  QFETCH(QString, word);
  QFETCH(bool, shrinks);
  ActivityFolder folder;
  words_in_order({word});
  auto window = open_join();
  // The size in points before any shrinking. At 96 dpi a pixel is 15 twips, so a window 1024 wide
  // gives 15360 x 0.00375 = 57.6, rounded to 58.
  const int size = qRound(to_twips(window->width(), window.get()) * 0.00375);
  QCOMPARE(window->tile_points() < size, shrinks);
  const int length = static_cast<int>(word.size());
  for (int i = 0; i < length; ++i) {
    const QRect upper = window->upper_tile(i)->geometry();
    QVERIFY(upper.left() >= 0 && upper.right() < window->width());
    // Strictly to the right of the previous tile's last pixel, so neighbouring capitals never
    // overlap.
    if (i > 0) QVERIFY(upper.left() > window->upper_tile(i - 1)->geometry().right());
    QCOMPARE(upper.width(), window->upper_tile(0)->width());
    QCOMPARE(upper.top(), 0);
    // The size hint is the room the text asks for; a larger hint than the tile would mean a letter
    // cut off.
    QVERIFY(window->upper_tile(i)->sizeHint().width() <= upper.width());
    const QRect lower = window->lower_tile(i)->geometry();
    QVERIFY(lower.left() >= 0 && lower.right() < window->width());
    QVERIFY(window->lower_tile(i)->sizeHint().width() <= lower.width());
  }
  leave(*window);
}

void JoinFormTest::seventeen_characters_to_the_end() {
  ActivityFolder folder;
  words_in_order({QStringLiteral("ox"), QStringLiteral("Abracadabrarabcad")});
  auto window = open_join();
  join_whole_word(*window);
  QCOMPARE(window->join_word().length(), 17);

  // Starts as true and `late_tick_ignored` as false, so the test fails if the step that sets them
  // never runs.
  bool blinking_at_the_end = true;
  bool late_tick_ignored = false;
  ModalSteps steps;
  steps.on(QStringLiteral("hf_input"),
            [&](QWidget* w) {
              blinking_at_the_end = window->blinking()->isActive();
              // A tick that comes all the same finds the word complete.
              window->blinking()->start();
              QTest::qWait(500);
              late_tick_ignored = !window->blinking()->isActive();
              auto* entry = static_cast<hf_input*>(w);
              QTest::keyClicks(entry->name_box(), QStringLiteral("ab"));
              entry->ok_button()->click();
            })
      .on(QStringLiteral("hall_of_fame"),
          [](QWidget* w) {
            QTest::qWait(500);
            static_cast<hall_of_fame_form*>(w)->ok_button()->click();
          })
      .on(QStringLiteral("results_form"), [&](QWidget* w) {
        // The report card may appear later than its window, so the step is tried again until the
        // card is shown.
        if (!static_cast<results_form*>(w)->card_shown()) return false;
        QTest::qWait(500);
        // Adds to the earlier finding without clearing it: blinking seen at either moment fails
        // the test.
        blinking_at_the_end |= window->blinking()->isActive();
        static_cast<results_form*>(w)->exit_button()->click();
        return true;
      });
  ModalAnswerer yes({QStringLiteral("Yes")});
  // Set before the last drop, since that drop ends the activity.
  app_settings().data_log_disabled = kOn;
  // The pointer jumps straight onto each capital: the blink never stopped.
  for (int k = 0; k < 16; ++k) jump_to(*window, tile_for(*window, true));
  QVERIFY(window->blinking()->isActive());
  // The seventeenth drop stands outside the loop because the blinking can be checked only before
  // it. It returns after the name entry, the hall of fame and the results window have closed, so
  // the checks below see the finished play.
  jump_to(*window, tile_for(*window, true));
  QCOMPARE(steps.remaining(), 0);
  QVERIFY(window->finished());
  QVERIFY(!window->isVisible());
  QVERIFY(!blinking_at_the_end);
  QVERIFY(late_tick_ignored);
  QCOMPARE(window->session().tally.word_correct, (std::vector<bool>{true, true}));
  QCOMPARE(hall_of_fame().of(ActivityKind::JoinLetters)[0].player_name, QStringLiteral("AB"));
}

QTEST_MAIN(JoinFormTest)
#include "tst_join_form.moc"
