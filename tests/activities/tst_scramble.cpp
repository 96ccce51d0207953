// The Word Scramble window driven for real: clicks on the flying tiles (any
// mouse button, double clicks), the buttons, the speed bar from the keyboard,
// the exit question answered, the tiles kept within reach and gliding frame
// by frame, and a whole play from the main window to the Hall of Fame, the
// report card and the data log.
#include <QApplication>
#include <QEventLoop>
#include <QPainter>
#include <algorithm>
#include <array>
#include <functional>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QMouseEvent>
#include <QPointingDevice>
#include <QScreen>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTimer>
#include <QToolButton>
#include <QtTest>

#include "activities/activity_frame.h"
#include "activities/flight_area.h"
#include "activities/scramble.h"
#include "activity_test_support.h"
#include "core/app_settings.h"
#include "core/random.h"
#include "core/settings_file.h"
#include "app/spell_form.h"
#include "lists/word_set.h"
#include "records/activity_tally.h"
#include "records/hall_of_fame_form.h"

using namespace tallamor;
using namespace tallamor::test;

namespace {

const QString kLongWord = QStringLiteral("pneumonoultramicroscopicsilicovolcanoconiosis");

// A Word Scramble window over no main window, shown maximised; returns once
// its first word is shown. Slow tiles unless the settings say otherwise.
std::unique_ptr<scramble> open_scramble() {
  return open_activity_window<scramble>(nullptr);
}

QString shown_word(const scramble& window) { return window.words().entries[window.current_word()].word; }

// A point where tile i can be clicked: inside the window, on the tile and on
// no other tile or control. Scatters the tiles (the Scramble button) until
// there is one.
QPoint clickable_point(scramble& window, int i) {
  FlightArea* area = window.flight_area();
  for (int tries = 0; tries < 100; ++tries) {
    const QRect r = area->tile_rect(i);
    for (const QPoint p : {r.center(), r.topLeft() + QPoint(2, 2), r.bottomRight() - QPoint(2, 2),
                           QPoint(r.left() + 2, r.bottom() - 2), QPoint(r.right() - 2, r.top() + 2)}) {
      if (area->rect().contains(p) && area->tile_at(p) == i && window.childAt(p) == area) return p;
    }
    window.button(2)->click();
  }
  return {-1, -1};
}

bool click_tile(scramble& window, int i, Qt::MouseButton button = Qt::LeftButton) {
  if (i < 0 || i >= window.flight_area()->tile_count()) return false;
  const QPoint p = clickable_point(window, i);
  if (p.x() < 0) return false;
  QTest::mouseClick(window.flight_area(), button, {}, p);
  return true;
}

// The tile that shows the character due next and has not been taken; with a
// repeated character the last such tile.
int due_tile(const scramble& window) {
  const ScrambleWord& w = window.word();
  int found = -1;
  for (int i = 0; i < w.length(); ++i)
    if (!w.is_taken(i) && w.letters()[i] == w.letters()[w.taken()]) found = i;
  return found;
}

// Clicks the due tiles until the word is done (the next word is shown).
bool finish_word(scramble& window) {
  const int word = window.current_word();
  while (window.current_word() == word && !window.finished()) {
    if (!click_tile(window, due_tile(window))) return false;
  }
  return true;
}

// Runs the event loop for `ms` milliseconds, waking only for events and
// timers as the program's own loop does (QTest::qWait sleeps between its
// passes and so delays every frame timer).
void run_for(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
  loop.exec();
}

// Calls `seen` each time `widget` is about to paint.
class PaintWatch : public QObject {
 public:
  PaintWatch(QWidget* widget, std::function<void()> seen) : seen_(std::move(seen)) { widget->installEventFilter(this); }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Paint) seen_();
    return false;
  }

 private:
  std::function<void()> seen_;
};

QList<int> shown_tiles(const scramble& window) {
  QList<int> shown;
  for (int i = 0; i < window.flight_area()->tile_count(); ++i)
    if (window.flight_area()->tile_shown(i)) shown << i;
  return shown;
}

}  // namespace

class ScrambleTest : public QObject {
  Q_OBJECT
 private slots:
  void init();
  void whole_play_from_the_main_window();
  void layout_and_flight();
  void a_move_follows_the_bounce_rules();
  void speed_bar_keys_data();
  void speed_bar_keys();
  void speed_kept_however_the_window_closes_data();
  void speed_kept_however_the_window_closes();
  void any_button_and_double_clicks_count();
  void presentation_modes_data();
  void presentation_modes();
  void scramble_keeps_taken_tiles_hidden();
  void long_word_gets_every_tile();
  void the_screen_shows_the_tiles_where_they_are();
  void several_moves_at_once();
  void flight_over_drawings_leaves_them_whole();
  void every_tile_stays_within_reach();
  void tiles_glide_frame_by_frame();
};

void ScrambleTest::init() {
  help_blink_count() = 0;
  random_generator().seed(11);
}

void ScrambleTest::whole_play_from_the_main_window() {
  ActivityFolder folder;
  SpellingList list;
  list.rows[0] = entry(QStringLiteral("book"));
  list.rows[1] = entry(QStringLiteral("don't go"));
  list.rows[2] = entry(kLongWord);
  AppSettings s = app_settings();
  s.scramble_speed = 4000;
  folder.write(QStringLiteral("tallamor.set"), write_settings(s, PasswordCodes{}, HallOfFameTable{}));
  folder.write(QStringLiteral("week.spl"), write_spelling_list(list));
  for (const QString& name : QDir(program_dir()).entryList({QStringLiteral("mnugra*.svg")}, QDir::Files))
    QFile::copy(QDir(program_dir()).filePath(name), folder.file(name));

  spell_form main_window;
  QSignalSpy started(&main_window, &spell_form::started);
  main_window.showMaximized();
  QVERIFY(started.wait(10000));
  random_generator().seed(5);

  QStringList practised;
  QString caption;
  int speed_at_start = 0;
  bool all_clicked = true;
  int faces_after_wrong = 0;
  int long_tiles_shown = 0;
  ModalAnswerer answers({QStringLiteral("Yes")});
  ModalSteps steps;
  steps.on(QStringLiteral("scramble"), [&](QWidget* w) {
         auto* window = static_cast<scramble*>(w);
         // Asked again until the window has shown its first word.
         if (!window->started()) return false;
         caption = window->windowTitle();
         speed_at_start = window->speed_bar()->value();
         // Toward Slow, then one small step back.
         QTest::keyClick(window->speed_bar(), Qt::Key_End);
         QTest::keyClick(window->speed_bar(), Qt::Key_Left);
         for (int n = 0; n < 3 && !window->finished(); ++n) {
           const QString word = shown_word(*window);
           practised << word;
           if (word == QStringLiteral("book")) {
             // A hint first; the later "o" is taken before the earlier one.
             window->button(1)->click();
             all_clicked &= click_tile(*window, 0) && click_tile(*window, 2) && click_tile(*window, 1) &&
                            click_tile(*window, 3);
           } else if (word == QStringLiteral("don't go")) {
             // The apostrophe before its turn: wrong, the faces shake.
             const int faces = window->faces_shaken();
             all_clicked &= click_tile(*window, 3);
             faces_after_wrong = window->faces_shaken() - faces;
             all_clicked &= finish_word(*window);
           } else {
             long_tiles_shown = static_cast<int>(shown_tiles(*window).size());
             all_clicked &= finish_word(*window);
           }
         }
         return true;
       });
  answer_hint_and_end(steps, QStringLiteral("ab"));

  main_window.launch_activity(ActivityKind::WordScramble);

  QCOMPARE(steps.remaining(), 0);
  QVERIFY(all_clicked);
  QStringList seen = steps.seen();
  QCOMPARE(seen.value(0), QStringLiteral("scramble"));
  seen.removeAll(QStringLiteral("scramble"));
  QCOMPARE(seen, (QStringList{"hint_form", "hf_input", "hall_of_fame", "results_form"}));
  QCOMPARE(caption, QStringLiteral("Tallamor - Word Scramble  ") + folder.file(QStringLiteral("week.spl")));
  QCOMPARE(speed_at_start, 4000);
  QCOMPARE(faces_after_wrong, 1);
  QCOMPARE(long_tiles_shown, int(kLongWord.size()));

  QVERIFY(main_window.last_play());
  const ActivityTally& tally = main_window.last_play()->tally;
  QCOMPARE(tally.activity_title, QStringLiteral("WORD SCRAMBLE "));
  QCOMPARE(tally.word_count, 3);
  QCOMPARE(QStringList(tally.words.begin(), tally.words.begin() + 3), practised);
  std::vector<bool> correct, hinted;
  for (const QString& word : practised) {
    correct.push_back(word != QStringLiteral("don't go"));
    hinted.push_back(word == QStringLiteral("book"));
  }
  QCOMPARE(tally.word_correct, correct);
  QCOMPARE(tally.word_hinted, hinted);
  QCOMPARE(tally_score(tally), 67);
  QVERIFY2(tally.clock_left >= 960 && tally.clock_left <= 999, qPrintable(QString::number(tally.clock_left)));

  const HallOfFameEntry& first = hall_of_fame().of(ActivityKind::WordScramble)[0];
  QCOMPARE(first.player_name, QStringLiteral("AB"));
  QCOMPARE(int(first.score), tally.clock_left);

  const QStringList log = QString::fromLatin1(folder.read(QStringLiteral("tm_data.log")))
                              .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  QCOMPARE(log.size(), 1);
  QVERIFY(log[0].contains(QStringLiteral("WORD SCRAMBLE")));
  QVERIFY(log[0].contains(QStringLiteral("67")));
  QVERIFY(log[0].contains(QStringLiteral("don't go")));
  QCOMPARE(answers.texts(), QStringList{QStringLiteral("Do you want to exit before printing a report card?")});

  // The speed chosen is in force at the next start of the program.
  QCOMPARE(int(app_settings().scramble_speed), 4975);
  main_window.close();
  AppSettings again;
  PasswordCodes codes;
  HallOfFameTable fame;
  read_settings(folder.read(QStringLiteral("tallamor.set")), {&again, &codes, &fame});
  QCOMPARE(int(again.scramble_speed), 4975);
}

void ScrambleTest::layout_and_flight() {
  ActivityFolder folder;
  app_settings().scramble_speed = 5000;
  use_words({entry(QStringLiteral("house")), entry(QStringLiteral("tree"))}, 2);
  auto window = open_scramble();
  QVERIFY(window->started());
  QCOMPARE(window->windowTitle(), QStringLiteral("Tallamor - Word Scramble  ") + app_settings().list_path);
  QCOMPARE(window->progress_line()->text(), QStringLiteral("Word 1 of 2"));
  QCOMPARE(window->help_line()->text(), QStringLiteral(" Click Moving Letters To Spell Word "));
  QVERIFY(window->help_timer()->isActive());
  QCOMPARE(window->cursor().shape(), Qt::SizeAllCursor);
  QCOMPARE(window->speed_bar()->cursor().shape(), Qt::ArrowCursor);

  const double sw = window->width();
  const double sh = window->height();
  QCOMPARE(window->step().x, 0.0868 * sw);
  QCOMPARE(window->step().y, 0.0723 * sh);
  QCOMPARE(window->limits().right, sw);
  QCOMPARE(window->limits().bottom, 0.506 * sh);

  // The word's tiles fly; the rest of the 25 are hidden.
  FlightArea* area = window->flight_area();
  QCOMPARE(area->tile_count(), 25);
  const int length = static_cast<int>(shown_word(*window).size());
  QList<int> first_tiles;
  for (int i = 0; i < length; ++i) first_tiles << i;
  QCOMPARE(shown_tiles(*window), first_tiles);
  QStringList texts;
  for (int i = 0; i < length; ++i) texts << area->tile_text(i);
  QCOMPARE(texts.join(QString()), shown_word(*window));
  QVERIFY(window->movement_timer()->isActive());
  QCOMPARE(window->move_interval(), 5000);

  // The flight area spans the window beneath every control: buttons, the
  // speed bar, the clock and the progress line stand above flying tiles.
  QCOMPARE(area->geometry(), window->rect());
  for (QWidget* control : {static_cast<QWidget*>(window->button(2)), static_cast<QWidget*>(window->button(3)),
                           static_cast<QWidget*>(window->speed_bar()), window->clock_frame_widget(),
                           static_cast<QWidget*>(window->progress_line())}) {
    QVERIFY(control->isVisible());
    const QPoint centre = control->geometry().center();
    QVERIFY(window->childAt(centre) != area);
    TilePlace place = area->tile_place(0);
    place.left = centre.x() - area->tile_rect(0).width() / 2.0;
    place.top = centre.y() - area->tile_rect(0).height() / 2.0;
    area->set_tile_place(0, place);
    QCOMPARE(area->tile_at(centre), 0);
    QVERIFY(window->childAt(centre) != area);
  }
  // Buttons in the corners, Exit and Hint below the line.
  QCOMPARE(window->button(2)->pos(), QPoint(0, 0));
  QCOMPARE(window->button(3)->y(), 0);
  QVERIFY(window->button(0)->y() > window->speed_bar()->y());
  QVERIFY(window->button(1)->x() > window->button(0)->x());
  // The progress line and the help line can be read.
  const QStringList unreadable = unreadable_texts(*window);
  QVERIFY2(unreadable.isEmpty(), qPrintable(unreadable.join(QStringLiteral(", "))));

  ModalAnswerer yes({QStringLiteral("Yes")});
  window->button(0)->click();
  QVERIFY(!window->isVisible());
}

void ScrambleTest::a_move_follows_the_bounce_rules() {
  ActivityFolder folder;
  app_settings().scramble_speed = 5000;
  use_words({entry(QStringLiteral("yellow"))});
  auto window = open_scramble();
  FlightArea* area = window->flight_area();
  QVERIFY(click_tile(*window, 0));
  QVERIFY(window->word().is_taken(0));
  QVERIFY(!area->tile_shown(0));
  std::vector<TilePlace> before;
  for (int i = 0; i < area->tile_count(); ++i) before.push_back(area->tile_place(i));
  const long long moves = area->moves_made();
  window->move_tiles();
  QCOMPARE(area->moves_made(), moves + 1);
  for (int i = 0; i < area->tile_count(); ++i) {
    // The word's tiles move, the taken one too; the others stand still.
    const FlightLimits limits = tile_limits(window->limits(), area->tile_rect(i).width());
    const TilePlace expected = i < 6 ? move_tile(before[i], window->step(), limits) : before[i];
    QCOMPARE(area->tile_place(i), expected);
  }
  ModalAnswerer yes({QStringLiteral("Yes")});
  window->close();
}

void ScrambleTest::speed_bar_keys_data() {
  QTest::addColumn<int>("start");
  QTest::addColumn<int>("key");
  QTest::addColumn<int>("expected");
  QTest::newRow("Right: slower") << 100 << int(Qt::Key_Right) << 125;
  QTest::newRow("Left: faster") << 100 << int(Qt::Key_Left) << 75;
  QTest::newRow("Left at the fast end") << 20 << int(Qt::Key_Left) << 10;
  QTest::newRow("Right at the slow end") << 4990 << int(Qt::Key_Right) << 5000;
  QTest::newRow("End: slowest") << 100 << int(Qt::Key_End) << 5000;
  QTest::newRow("Home: fastest") << 100 << int(Qt::Key_Home) << 10;
  QTest::newRow("Page Up: a large step slower") << 100 << int(Qt::Key_PageUp) << 600;
  QTest::newRow("Page Down: a large step faster") << 1000 << int(Qt::Key_PageDown) << 500;
  QTest::newRow("Up: slower") << 100 << int(Qt::Key_Up) << 125;
  QTest::newRow("Down: faster") << 100 << int(Qt::Key_Down) << 75;
}

void ScrambleTest::speed_bar_keys() {
  QFETCH(int, start);
  QFETCH(int, key);
  QFETCH(int, expected);
  ActivityFolder folder;
  app_settings().scramble_speed = static_cast<std::int16_t>(start);
  use_words({entry(QStringLiteral("tree"))});
  auto window = open_scramble();
  QScrollBar* bar = window->speed_bar();
  QCOMPARE(bar->value(), start);
  QVERIFY(bar->focusPolicy() & Qt::TabFocus);
  QVERIFY(bar->focusPolicy() & Qt::ClickFocus);
  QTRY_VERIFY(bar->hasFocus());
  QTest::keyClick(bar, static_cast<Qt::Key>(key));
  QCOMPARE(bar->value(), expected);
  QCOMPARE(window->move_interval(), expected);
  QVERIFY(window->movement_timer()->isActive());
  ModalAnswerer yes({QStringLiteral("Yes")});
  window->button(0)->click();
}

void ScrambleTest::speed_kept_however_the_window_closes_data() {
  QTest::addColumn<bool>("close_box");
  QTest::newRow("Exit button") << false;
  QTest::newRow("close box") << true;
}

void ScrambleTest::speed_kept_however_the_window_closes() {
  QFETCH(bool, close_box);
  ActivityFolder folder;
  app_settings().scramble_speed = 300;
  use_words({entry(QStringLiteral("tree"))});
  auto window = open_scramble();
  QTest::keyClick(window->speed_bar(), Qt::Key_Right);
  QCOMPARE(window->speed_bar()->value(), 325);
  // Not yet while the window stays open: No keeps the play.
  {
    ModalAnswerer no({QStringLiteral("No")});
    if (close_box) {
      window->close();
    } else {
      window->button(0)->click();
    }
    QCOMPARE(no.texts(), QStringList{QStringLiteral("Do you really want to exit?")});
  }
  QVERIFY(window->isVisible());
  QCOMPARE(int(app_settings().scramble_speed), 300);
  QTest::keyClick(window->speed_bar(), Qt::Key_Right);
  {
    ModalAnswerer yes({QStringLiteral("Yes")});
    if (close_box) {
      window->close();
    } else {
      window->button(0)->click();
    }
    QCOMPARE(yes.answered(), 1);
  }
  QVERIFY(!window->isVisible());
  QVERIFY(!window->finished());
  QCOMPARE(int(app_settings().scramble_speed), 350);
}

void ScrambleTest::any_button_and_double_clicks_count() {
  ActivityFolder folder;
  app_settings().scramble_speed = 5000;
  use_words({entry(QStringLiteral("abcd")), entry(QStringLiteral("wxyz"))});
  auto window = open_scramble();
  const QString word = shown_word(*window);
  QVERIFY(click_tile(*window, 0, Qt::RightButton));
  QVERIFY(click_tile(*window, 1, Qt::MiddleButton));
  QCOMPARE(window->assembly_line()->text(), word.left(2));
  QVERIFY(window->assembly_line()->isVisible());
  // A quick second press comes as a double click: it takes the next tile.
  const QPoint first = clickable_point(*window, 2);
  QVERIFY(first.x() >= 0);
  QTest::mouseClick(window->flight_area(), Qt::LeftButton, {}, first);
  const QPoint second = clickable_point(*window, 3);
  QVERIFY(second.x() >= 0);
  QMouseEvent dbl(QEvent::MouseButtonDblClick, second, window->flight_area()->mapToGlobal(second), Qt::LeftButton,
                  Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(window->flight_area(), &dbl);
  QCOMPARE(window->current_word(), 1);
  QCOMPARE(window->session().tally.word_correct[0], true);
  ModalAnswerer yes({QStringLiteral("Yes")});
  window->close();
}

void ScrambleTest::presentation_modes_data() {
  QTest::addColumn<QString>("mode");
  QTest::addColumn<bool>("at_start");
  QTest::addColumn<bool>("after_click");
  QTest::addColumn<bool>("after_delay");
  QTest::newRow("Word View") << "word_view" << true << true << true;
  QTest::newRow("Word Preview") << "word_preview" << true << false << true;
  QTest::newRow("Flash Word") << "flash_word" << true << false << false;
  QTest::newRow("Voice Only") << "voice_only" << false << false << false;
}

void ScrambleTest::presentation_modes() {
  QFETCH(QString, mode);
  QFETCH(bool, at_start);
  QFETCH(bool, after_click);
  QFETCH(bool, after_delay);
  ActivityFolder folder;
  AppSettings& s = app_settings();
  s.word_view = mode == "word_view" ? kOn : kOff;
  s.word_preview = mode == "word_preview" ? kOn : kOff;
  s.flash_word = mode == "flash_word" ? kOn : kOff;
  s.voice_only = mode == "voice_only" ? kOn : kOff;
  s.flash_delay = 1;
  s.scramble_speed = 5000;
  use_words({entry(QStringLiteral("sun")), entry(QStringLiteral("moon"))});
  auto window = open_scramble();
  QLabel* viewer = window->word_viewer();
  QCOMPARE(viewer->isVisible(), at_start);
  QCOMPARE(viewer->text(), shown_word(*window));
  QVERIFY(qAbs(viewer->x() - (window->width() - viewer->width()) / 2) <= 1);
  QVERIFY(click_tile(*window, 0));
  QCOMPARE(viewer->isVisible(), after_click);
  QVERIFY(finish_word(*window));
  QCOMPARE(window->current_word(), 1);
  QCOMPARE(viewer->isVisible(), at_start);
  QCOMPARE(window->assembly_line()->isVisible(), false);
  if (after_delay) {
    QTest::qWait(1400);
    QVERIFY(viewer->isVisible());
  } else {
    QTRY_VERIFY_WITH_TIMEOUT(!viewer->isVisible(), 3000);
  }
  ModalAnswerer yes({QStringLiteral("Yes")});
  window->button(0)->click();
}

void ScrambleTest::scramble_keeps_taken_tiles_hidden() {
  ActivityFolder folder;
  app_settings().scramble_speed = 5000;
  use_words({entry(QStringLiteral("planet"))});
  auto window = open_scramble();
  FlightArea* area = window->flight_area();
  QVERIFY(click_tile(*window, 0));
  QVERIFY(click_tile(*window, 1));
  std::vector<TilePlace> before;
  for (int i = 0; i < area->tile_count(); ++i) before.push_back(area->tile_place(i));
  window->button(2)->click();
  int moved = 0;
  for (int i = 0; i < area->tile_count(); ++i) {
    const TilePlace& now = area->tile_place(i);
    QVERIFY(now.left >= 0 && now.left < window->limits().right);
    QVERIFY(now.top >= 0 && now.top < window->limits().bottom);
    QCOMPARE(now.direction, before[i].direction);
    if (now.left != before[i].left || now.top != before[i].top) ++moved;
  }
  QVERIFY(moved > area->tile_count() / 2);
  QCOMPARE(shown_tiles(*window), (QList<int>{2, 3, 4, 5}));
  QCOMPARE(window->assembly_line()->text(), QStringLiteral("pl"));
  QCOMPARE(window->word().taken(), 2);
  QVERIFY(click_tile(*window, 2));
  QCOMPARE(window->assembly_line()->text(), QStringLiteral("pla"));
  ModalAnswerer yes({QStringLiteral("Yes")});
  window->close();
}

void ScrambleTest::long_word_gets_every_tile() {
  ActivityFolder folder;
  fill_hall_of_fame();
  app_settings().scramble_speed = 5000;
  use_words({entry(kLongWord)});
  auto window = open_scramble();
  FlightArea* area = window->flight_area();
  QCOMPARE(area->tile_count(), int(kLongWord.size()));
  QCOMPARE(shown_tiles(*window).size(), kLongWord.size());
  for (int i = 0; i < kLongWord.size(); ++i) QCOMPARE(area->tile_text(i), QString(kLongWord[i]));
  // The tiles beyond the first 25 fly inside the area too.
  for (int i = 25; i < area->tile_count(); ++i) {
    QVERIFY(area->tile_place(i).left >= 0 && area->tile_place(i).left < window->limits().right);
    QVERIFY(area->tile_place(i).top >= 0 && area->tile_place(i).top < window->limits().bottom);
  }
  ModalSteps steps;
  steps.on(QStringLiteral("results_form"), leave_report_card);
  ModalAnswerer answers({QStringLiteral("Yes")});
  QVERIFY(finish_word(*window));
  QVERIFY(window->finished());
  QCOMPARE(steps.remaining(), 0);
  QCOMPARE(window->session().tally.word_correct, std::vector<bool>{true});
  QVERIFY(!window->isVisible());
}

void ScrambleTest::the_screen_shows_the_tiles_where_they_are() {
  // The flight area repaints only where tiles were and are, a frame at a
  // time; what reaches the screen must still be exactly what a full painting
  // of the window gives, with no trace of a tile left where it has been.
  ActivityFolder folder;
  AppSettings& s = app_settings();
  s.word_view = kOn;
  s.word_preview = kOff;
  s.flash_word = kOff;
  s.voice_only = kOff;
  s.scramble_speed = 10;
  use_words({entry(QStringLiteral("understanding")), entry(QStringLiteral("tree"))});
  auto window = open_scramble();
  QVERIFY(window->started());
  QVERIFY(QTest::qWaitForWindowExposed(window.get()));
  // Nothing but the tiles changes meanwhile: no blinking help line, no clock.
  window->help_timer()->stop();
  window->activity_clock_timer()->stop();
  FlightArea* area = window->flight_area();
  const auto pixels_off_screen = [&] {
    // The last moves reach the screen within a frame or two.
    QTest::qWait(200);
    const QImage shown = window->screen()->grabWindow(window->winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage full = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
    if (shown.size() != full.size()) return -1;
    int differing = 0;
    for (int y = 0; y < full.height(); ++y)
      for (int x = 0; x < full.width(); ++x)
        if (shown.pixel(x, y) != full.pixel(x, y)) ++differing;
    return differing;
  };
  // The tiles fly at `speed` for at least `moves` moves.
  const auto fly = [&](int speed, int moves) {
    window->speed_bar()->setValue(speed);
    if (!window->movement_timer()->isActive()) window->movement_timer()->start();
    const long long before = area->moves_made();
    return QTest::qWaitFor([&] { return area->moves_made() >= before + moves; }, 5000);
  };

  for (const int speed : {10, 35, 10}) {
    QVERIFY(fly(speed, 12));
    window->movement_timer()->stop();
    QCOMPARE(pixels_off_screen(), 0);
  }

  // A tile clicked and the tiles scattered while they fly.
  QVERIFY(fly(10, 5));
  QVERIFY(click_tile(*window, due_tile(*window)));
  QCOMPARE(window->word().taken(), 1);
  QVERIFY(fly(10, 5));
  window->button(2)->click();
  QVERIFY(fly(10, 5));
  window->movement_timer()->stop();
  QCOMPARE(pixels_off_screen(), 0);

  // Moves not shown yet, the whole area repainted for another reason (the
  // tiles are drawn where they now are), then another move: the frame must
  // clear every place a tile has been drawn.
  QTest::qWait(100);
  for (int round = 0; round < 3; ++round) {
    area->move_tiles(window->word().length(), window->step(), window->limits());
    area->move_tiles(window->word().length(), window->step(), window->limits());
    area->repaint();
    area->move_tiles(window->word().length(), window->step(), window->limits());
    QCOMPARE(pixels_off_screen(), 0);
  }

  ModalAnswerer yes({QStringLiteral("Yes")});
  window->close();
}

void ScrambleTest::several_moves_at_once() {
  ActivityFolder folder;
  app_settings().scramble_speed = 5000;
  use_words({entry(QStringLiteral("yellow"))});
  auto window = open_scramble();
  FlightArea* area = window->flight_area();
  std::vector<TilePlace> expected;
  for (int i = 0; i < area->tile_count(); ++i) expected.push_back(area->tile_place(i));
  for (int i = 0; i < 6; ++i) {
    const FlightLimits limits = tile_limits(window->limits(), area->tile_rect(i).width());
    for (int m = 0; m < 7; ++m) expected[i] = move_tile(expected[i], window->step(), limits);
  }
  const long long moves = area->moves_made();
  area->move_tiles(6, window->step(), window->limits(), 7);
  QCOMPARE(area->moves_made(), moves + 7);
  for (int i = 0; i < area->tile_count(); ++i) QCOMPARE(area->tile_place(i), expected[i]);
  ModalAnswerer yes({QStringLiteral("Yes")});
  window->close();
}

void ScrambleTest::flight_over_drawings_leaves_them_whole() {
  // Tiles flying to and fro across a band and words drawn on the area:
  // wherever they have been, the screen shows the drawings again, and the
  // plain background elsewhere.
  const QColor background(0, 0, 192);
  const auto draw_layer = [](QPainter& p) {
    p.fillRect(QRect(0, 100, 320, 12), QColor(0, 255, 0));
    p.setPen(Qt::white);
    p.drawText(QPointF(40, 140), QStringLiteral("Fast"));
    p.drawText(QPointF(200, 140), QStringLiteral("Slow"));
  };
  FlightArea area;
  area.resize(320, 220);
  area.set_background(background);
  area.set_layer(draw_layer);
  area.ensure_tiles(3);
  QFont font(QStringLiteral("Arial"));
  font.setPixelSize(24);
  font.setBold(true);
  area.set_tile_font(font);
  const std::array<TilePlace, 3> places{{{30, 60, kDown}, {120, 130, kUpRight}, {250, 95, kDownLeft}}};
  for (int i = 0; i < 3; ++i) {
    area.set_tile_text(i, QString(QChar(u'A' + i)));
    area.set_tile_colours(i, {i + 1, 15 - i});
    area.set_tile_place(i, places[static_cast<std::size_t>(i)]);
    area.set_tile_shown(i, true);
  }
  area.show();
  QVERIFY(QTest::qWaitForWindowExposed(&area));
  QCOMPARE(area.devicePixelRatioF(), 1.0);
  // What the area shows where no tile stands.
  QImage drawings(area.size(), QImage::Format_RGB32);
  drawings.fill(background);
  {
    QPainter p(&drawings);
    draw_layer(p);
  }

  const FlightLimits limits{0, 60, 290, 150};
  for (int round = 0; round < 4; ++round) {
    for (int m = 0; m < 6; ++m) {
      area.move_tiles(3, {9, 7}, limits);
      QTest::qWait(20);
    }
    QTest::qWait(100);
    const QImage shown = area.screen()->grabWindow(area.winId()).toImage().convertToFormat(QImage::Format_RGB32);
    const QImage full = area.grab().toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(shown.size(), full.size());
    int differing = 0;
    int not_drawings = 0;
    for (int y = 0; y < full.height(); ++y) {
      for (int x = 0; x < full.width(); ++x) {
        if (shown.pixel(x, y) != full.pixel(x, y)) ++differing;
        if (area.tile_at(QPoint(x, y)) < 0 && shown.pixel(x, y) != drawings.pixel(x, y)) ++not_drawings;
      }
    }
    QCOMPARE(differing, 0);
    QCOMPARE(not_drawings, 0);
  }
}

void ScrambleTest::every_tile_stays_within_reach() {
  // The tiles fly at the fastest speed, bouncing off every edge: at every
  // painting each shown tile stands wholly inside the flight area. Then the
  // word is finished while the other tiles stand beyond the right edge and
  // below the bottom (where they may be after the window has changed size):
  // the next word's tiles keep their places with new directions, and are
  // all inside the area from its first painting on.
  ActivityFolder folder;
  app_settings().scramble_speed = 10;
  use_words({entry(QStringLiteral("hides")), entry(QStringLiteral("house"))});
  auto window = open_scramble();
  QVERIFY(window->started());
  QVERIFY(QTest::qWaitForWindowExposed(window.get()));
  window->help_timer()->stop();
  FlightArea* area = window->flight_area();
  QStringList out_of_reach;
  int rightmost = 0;
  int paintings = 0;
  const auto check = [&](const char* when) {
    for (int i = 0; i < area->tile_count(); ++i) {
      if (!area->tile_shown(i)) continue;
      const QRect r = area->tile_rect(i);
      rightmost = std::max(rightmost, r.x() + r.width());
      if (r.x() < 0 || r.x() + r.width() > area->width() || r.y() < 0 || r.y() > window->limits().bottom + 1)
        out_of_reach << QStringLiteral("%1: tile %2 at %3,%4").arg(QLatin1String(when)).arg(i).arg(r.x()).arg(r.y());
    }
  };
  {
    PaintWatch watch(area, [&] {
      ++paintings;
      check("flying");
    });
    run_for(1500);
  }
  QVERIFY(paintings > 20);
  // The tiles went all the way to the right edge.
  QVERIFY2(rightmost >= area->width() - window->step().x, qPrintable(QString::number(rightmost)));

  QTest::keyClick(window->speed_bar(), Qt::Key_End);
  while (window->word().taken() + 1 < window->word().length()) QVERIFY(click_tile(*window, due_tile(*window)));
  const int last = due_tile(*window);
  const QPoint p = clickable_point(*window, last);
  QVERIFY(p.x() >= 0);
  for (int i = 0; i < area->tile_count(); ++i) {
    if (i == last) continue;
    TilePlace place = area->tile_place(i);
    if (i % 2 == 0) {
      place.left = area->width() + 3 + 7 * i;
    } else {
      place.top = window->limits().bottom + area->tile_rect(i).height();
    }
    area->set_tile_place(i, place);
  }
  QTest::mouseClick(area, Qt::LeftButton, {}, p);
  QCOMPARE(window->current_word(), 1);
  check("new word");
  QTest::keyClick(window->speed_bar(), Qt::Key_Home);
  {
    PaintWatch watch(area, [&] { check("flying on"); });
    run_for(1000);
  }
  QVERIFY2(out_of_reach.isEmpty(), qPrintable(out_of_reach.mid(0, 10).join(QStringLiteral("; "))));
  ModalAnswerer yes({QStringLiteral("Yes")});
  window->close();
}

void ScrambleTest::tiles_glide_frame_by_frame() {
  // At the design speed a whole step is a tenth of the screen's width a
  // twentieth of a second. The tiles fly that far, but frame by frame: from
  // one painting of the flight area to the next a tile moves a small part
  // of a step, so that it is seen gliding, not jumping.
  ActivityFolder folder;
  app_settings().scramble_speed = kDefaultScrambleSpeed;
  use_words({entry(QStringLiteral("understanding"))});
  auto window = open_scramble();
  QVERIFY(window->started());
  QVERIFY(QTest::qWaitForWindowExposed(window.get()));
  window->help_timer()->stop();
  window->activity_clock_timer()->stop();
  QCOMPARE(window->move_interval(), 50);
  FlightArea* area = window->flight_area();
  const int length = window->word().length();
  std::vector<std::vector<QRect>> paintings;
  {
    PaintWatch watch(area, [&] {
      std::vector<QRect> rects;
      for (int i = 0; i < length; ++i) rects.push_back(area->tile_shown(i) ? area->tile_rect(i) : QRect());
      paintings.push_back(std::move(rects));
    });
    run_for(1000);
  }
  const FlightStep step = window->step();
  // Each tile's move from one painting to the next, in pixels and in steps.
  std::vector<double> steps;
  std::vector<int> pixels;
  for (std::size_t k = 1; k < paintings.size(); ++k) {
    for (int i = 0; i < length; ++i) {
      const QRect& was = paintings[k - 1][static_cast<std::size_t>(i)];
      const QRect& now = paintings[k][static_cast<std::size_t>(i)];
      if (was.isNull() || now.isNull()) continue;
      const int dx = std::abs(now.x() - was.x());
      const int dy = std::abs(now.y() - was.y());
      if (dx == 0 && dy == 0) continue;
      steps.push_back(std::max(dx / step.x, dy / step.y));
      pixels.push_back(std::max(dx, dy));
    }
  }
  QVERIFY2(steps.size() >= 100, qPrintable(QString::number(steps.size())));
  std::sort(steps.begin(), steps.end());
  std::sort(pixels.begin(), pixels.end());
  const double median = steps[steps.size() / 2];
  // A frame of 60 a second flies a third of a step; a busy machine's late
  // frames a little more. A whole step at a time is a jump.
  QVERIFY2(median <= 0.6, qPrintable(QStringLiteral("median move %1 of a step (%2 px; step %3 x %4 px), %5 "
                                                    "paintings")
                                         .arg(median, 0, 'f', 2)
                                         .arg(pixels[pixels.size() / 2])
                                         .arg(step.x, 0, 'f', 0)
                                         .arg(step.y, 0, 'f', 0)
                                         .arg(paintings.size())));
  ModalAnswerer yes({QStringLiteral("Yes")});
  window->close();
}

QTEST_MAIN(ScrambleTest)
#include "tst_scramble.moc"
