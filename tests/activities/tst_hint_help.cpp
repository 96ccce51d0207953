// The hint window and the activities' help window driven for real: their
// geometry, what closes them, and the hints they record.
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QToolButton>
#include <QtTest>

#include "activities/activity_frame.h"
#include "activities/help_form.h"
#include "activities/hint_form.h"
#include "activities/spell_word_form.h"
#include "activity_test_support.h"
#include "core/app_settings.h"
#include "core/picture_box.h"
#include "lists/word_set.h"
#include "records/activity_tally.h"

using namespace tallamor;
using namespace tallamor::test;

namespace {

// Opens a hint window, runs `click` on it once it is up and says whether the
// window closed within the time.
bool closes_on(const std::function<void(hint_form&)>& click) {
  // The window is a local, so it is destroyed when the function returns and `click` must not keep
  // a reference to it.
  hint_form window(QStringLiteral("Lake"));
  window.show();
  if (!QTest::qWaitForWindowExposed(&window)) return false;
  click(window);
  // Runs the event loop for a moment, so that a close which does not happen inside the click
  // itself is still carried out before the visibility is read.
  QTest::qWait(50);
  return !window.isVisible();
}

}  // namespace

class HintHelpTest : public QObject {
  Q_OBJECT
 private slots:
  void hint_window_shows_the_word_across_the_screen();
  void hint_window_closes_on_data();
  void hint_window_closes_on();
  void help_window_layout();
  void help_buttons_data();
  void help_buttons();
};

// Expected sizes are worked out from the real screen with one rounding per value. On a 1920 x 1080
// screen the window is 540 high, the word starts at 216, and the OK button is 211 wide (211.2) and
// 162 high.
void HintHelpTest::hint_window_shows_the_word_across_the_screen() {
  ActivityFolder folder;
  hint_form window(QStringLiteral("McDonald"));
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  QCOMPARE(window.windowTitle(), QStringLiteral("Tallamor  -  Hint"));
  QCOMPARE(window.word_label()->text(), QStringLiteral("McDonald"));
  QCOMPARE(window.word_label()->font().pointSize(), 36);
  QVERIFY(window.word_label()->font().bold());
  QCOMPARE(window.width(), screen.width());
  QCOMPARE(window.height(), qRound(screen.height() * 0.5));
  QCOMPARE(window.word_label()->width(), screen.width());
  QCOMPARE(window.word_label()->y(), qRound(window.height() * 0.4));
  QCOMPARE(window.ok_button()->width(), qRound(window.width() * 0.11));
  QCOMPARE(window.ok_button()->height(), qRound(window.height() * 0.3));
  // Checked before the two paths are compared, since two empty paths would be equal as well.
  QVERIFY(window.picture(0)->has_picture());
  QCOMPARE(window.picture(1)->picture_path(), window.picture(0)->picture_path());
  // The pictures' box is centred across the window.
  QWidget* box = window.picture(0)->parentWidget();
  // Integer halving can put the middle one pixel off: a box 101 wide at x = 49 in a window 200
  // wide gives 49 + 50 - 100 = -1.
  QVERIFY(qAbs(box->x() + box->width() / 2 - window.width() / 2) <= 1);
  QVERIFY(!(window.windowFlags() & Qt::WindowMinimizeButtonHint));
  QVERIFY(!(window.windowFlags() & Qt::WindowMaximizeButtonHint));
  window.close();
}

// The two rows that expect false matter as much as the others: they show that the window does not
// simply close on whatever event reaches it.
void HintHelpTest::hint_window_closes_on_data() {
  QTest::addColumn<QString>("target");
  QTest::addColumn<bool>("closes");
  QTest::newRow("OK") << "ok" << true;
  QTest::newRow("word") << "word" << true;
  QTest::newRow("first picture") << "image1" << true;
  QTest::newRow("background") << "background" << true;
  QTest::newRow("second picture") << "image2" << false;
  QTest::newRow("Enter") << "enter" << true;
  QTest::newRow("keypad Enter") << "keypad enter" << true;
  QTest::newRow("Enter on the OK button") << "enter on ok" << true;
  QTest::newRow("a letter") << "letter" << false;
}

// The row's target picks one branch below by its exact text. A target that matches none would send
// no event and leave the window open, so a new row needs a branch of its own.
void HintHelpTest::hint_window_closes_on() {
  QFETCH(QString, target);
  QFETCH(bool, closes);
  ActivityFolder folder;
  const bool closed = closes_on([&](hint_form& w) {
    if (target == "ok") QTest::mouseClick(w.ok_button(), Qt::LeftButton);
    if (target == "word") QTest::mouseClick(w.word_label(), Qt::LeftButton);
    if (target == "image1") QTest::mouseClick(w.picture(0), Qt::LeftButton);
    if (target == "image2") QTest::mouseClick(w.picture(1), Qt::LeftButton);
    // A point 5 pixels in from the left and bottom edges. Without it QTest would click the centre
    // of the window.
    if (target == "background") QTest::mouseClick(&w, Qt::LeftButton, {}, QPoint(5, w.height() - 5));
    if (target == "enter") QTest::keyClick(&w, Qt::Key_Return);
    if (target == "keypad enter") QTest::keyClick(&w, Qt::Key_Enter, Qt::KeypadModifier);
    if (target == "enter on ok") {
      // The key goes to the button and not to the window, so this row covers Enter arriving at a
      // child that has the focus.
      w.ok_button()->setFocus();
      QTest::keyClick(w.ok_button(), Qt::Key_Return);
    }
    if (target == "letter") QTest::keyClick(&w, Qt::Key_A);
  });
  QCOMPARE(closed, closes);
}

void HintHelpTest::help_window_layout() {
  ActivityFolder folder;
  use_words({entry(QStringLiteral("lake"))});
  auto activity = open_activity(ActivityKind::Words);
  help_form help(activity.get(), true);
  help.show();
  QVERIFY(QTest::qWaitForWindowExposed(&help));
  // The layout may be finished only after the window is exposed, so this is polled; the
  // measurements below hold only from then on.
  QTRY_VERIFY(help.laid_out());
  const QRect screen = QGuiApplication::primaryScreen()->geometry();
  QCOMPARE(help.windowTitle(), QStringLiteral("Help"));
  QCOMPARE(help.width(), qRound(screen.width() * 0.5641));
  QCOMPARE(help.height(), qRound(screen.height() * 0.23));
  QVERIFY(!(help.windowFlags() & Qt::WindowMinimizeButtonHint));
  QVERIFY(!(help.windowFlags() & Qt::WindowMaximizeButtonHint));
  const QStringList captions{"&Hint", "&Word", "&Cancel"};
  for (int i = 0; i < 3; ++i) {
    QToolButton* b = help.button(i);
    QVERIFY(b->isVisible());
    QCOMPARE(b->text(), captions[i]);
    QVERIFY(!b->icon().isNull());
    // Button sizes are shares of the screen, while the positions below are shares of the help
    // window. On 1920 x 1080 the window is 1083 x 248 and a button 211 x 140.
    QCOMPARE(b->width(), qRound(screen.width() * 0.11));
    QCOMPARE(b->height(), qRound(screen.height() * 0.13));
    QCOMPARE(b->y(), qRound(help.height() * 0.14));
    // Rounded once, after the sum. In a window 1083 wide the three buttons start at 97, 422 and
    // 747.
    QCOMPARE(b->x(), qRound(help.width() * 0.09 + i * help.width() * 0.3));
  }
  help.close();
  // Has to be in place before the click, because the question is asked and answered while click()
  // is still running.
  ModalAnswerer yes({QStringLiteral("Yes")});
  activity->button(0)->click();
}

// `button` is the index in the help window, `wrong_first` spoils the first try beforehand, and
// `hinted` is what the tally should then say. A hint counts only while the word is still on its
// first try, hence the two Hint rows.
void HintHelpTest::help_buttons_data() {
  QTest::addColumn<int>("button");
  QTest::addColumn<bool>("wrong_first");
  QTest::addColumn<bool>("hinted");
  QTest::addColumn<QString>("message");
  QTest::newRow("Cancel") << 2 << false << false << "";
  QTest::newRow("Hint before a wrong try") << 0 << false << true << "";
  QTest::newRow("Hint after a wrong try") << 0 << true << false << "";
  QTest::newRow("Word with sound off") << 1 << false << false << "Option / Sound turned off!";
}

void HintHelpTest::help_buttons() {
  QFETCH(int, button);
  QFETCH(bool, wrong_first);
  QFETCH(bool, hinted);
  QFETCH(QString, message);
  ActivityFolder folder;
  // Two words, so that the tally has a second place which must stay untouched by a hint on the
  // first.
  use_words({entry(QStringLiteral("lake")), entry(QStringLiteral("bake"))});
  auto activity = open_activity(ActivityKind::Words);
  // Matches neither word, so whichever comes first loses its first try.
  if (wrong_first) answer(*activity, QStringLiteral("zz"));
  QString hint_word;
  ModalSteps steps;
  steps.on(QStringLiteral("help_form"), [&](QWidget* w) { static_cast<help_form*>(w)->button(button)->click(); });
  // Registered for the Hint button alone. With another button no hint window opens, and the step
  // would be left over in the remaining() check below.
  if (button == 0)
    steps.on(QStringLiteral("hint_form"), [&](QWidget* w) {
      auto* hint = static_cast<hint_form*>(w);
      // Copied out before OK is clicked, as that click closes the window.
      hint_word = hint->word_label()->text();
      hint->ok_button()->click();
    });
  ModalAnswerer ok;
  // The state of the first try is read here, so the wrong answer above has to be given before the
  // help window is built.
  help_form help(activity.get(), activity->first_try());
  help.exec();  // returns once the help window has closed
  QCOMPARE(steps.remaining(), 0);
  QCOMPARE(activity->session().tally.word_hinted[0], hinted);
  QCOMPARE(activity->session().tally.word_hinted[1], false);
  if (button == 0) QCOMPARE(hint_word, current_word(*activity));
  // An empty message in the row means that no message box may appear at all, not one with an empty
  // text.
  QCOMPARE(ok.texts(), message.isEmpty() ? QStringList() : QStringList{message});
  ModalAnswerer yes({QStringLiteral("Yes")});
  activity->button(0)->click();
}

// Supplies the QApplication that widgets need and runs the slots, the ones with a _data table once
// for each row.
QTEST_MAIN(HintHelpTest)
#include "tst_hint_help.moc"
