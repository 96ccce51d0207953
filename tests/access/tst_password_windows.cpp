// The password window, the gate and the options window, driven through
// their real controls: typed entries, Enter, Cancel and the check boxes.
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <functional>

#include "access/environment_form.h"
#include "access/options_password.h"
#include "access/password_form.h"
#include "access/password_gate.h"
#include "core/app_settings.h"
#include "core/colour_contrast.h"
#include "test_support.h"

using namespace tallamor;
using tallamor::test::DrawnColours;
using tallamor::test::drawn_colours;
using tallamor::test::ModalAnswerer;
using tallamor::test::unreadable_texts;

namespace {

// The window has three stages: 0 asks for the current password, 1 for a new one and 2 for its
// repetition. These texts are compared with the label exactly, so the double blank in kPromptAgain
// counts too.
const QString kPrompt0 = QStringLiteral("Please Enter Password (Hit enter when done)");
const QString kPromptNew = QStringLiteral("Please Enter New Password (Hit enter when done)");
// Stage 1 has two wordings. This one follows an accepted current password, while kPromptNew is the
// first prompt when no password is set. The test expects the words in exactly this order.
const QString kPromptNewAfterOld = QStringLiteral("Please New Enter Password (Hit enter when done)");
const QString kPromptAgain = QStringLiteral("Please Re-Enter Password For Verification  (Hit enter when done)");

// Return submits the current stage, and the form has already moved on or closed when this returns.
// A Return that ends the exchange brings up a message first, so a ModalAnswerer has to exist
// before the call.
void type_entry(password_form& form, const QString& text) {
  QTest::keyClicks(form.entry(), text);
  QTest::keyClick(form.entry(), Qt::Key_Return);
}

// A click on the box itself, left of its caption.
void click_box(QCheckBox* box) { QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2)); }

// This reads the colour set in the palette, not the pixels drawn; the tests use unreadable_texts
// beside it to judge the window as it appears.
QColor prompt_colour(const password_form& form) {
  return form.prompt_label()->palette().color(QPalette::WindowText);
}

// Runs `act` on the password window once it is the active modal window,
// while it lives.
class PasswordWindowDriver {
 public:
  // check_password returns only once its window is gone, so a test cannot act after the call. The
  // timer ticks inside the modal window's own event loop and acts from there. Build the driver
  // before the modal call and keep it alive throughout. If no password window ever comes up, act
  // is never called.
  explicit PasswordWindowDriver(std::function<void(password_form&)> act) : act_(std::move(act)) {
    poll_.setInterval(20);
    QObject::connect(&poll_, &QTimer::timeout, [this] {
      auto* form = qobject_cast<password_form*>(QApplication::activeModalWidget());
      if (!form || !form->isVisible()) return;
      // Stopping comes before acting: the clicks and keys in act_ can start a nested event loop,
      // and further ticks there could run act_ a second time.
      poll_.stop();
      act_(*form);
    });
    poll_.start();
  }

 private:
  std::function<void(password_form&)> act_;
  // The connection captures this and has no receiver object, so it lasts as long as its sender. As
  // a member, the timer dies with the driver and no tick can reach a destroyed one.
  QTimer poll_;
};

}  // namespace

class PasswordWindowsTest : public QObject {
  Q_OBJECT
 private slots:
  void init();
  void set_a_new_password();
  void new_password_not_verified_keeps_the_old_one();
  void right_current_password_then_empty_removes_it();
  void wrong_current_password_changes_nothing();
  void empty_entry_without_password_reports_removal();
  void entry_takes_twelve_characters_and_only_cancel_closes();
  void gate_data();
  void gate();
  void options_window_blinks_and_stores_its_boxes();
  void options_window_does_not_blink_with_a_password();
};

// Qt Test calls this before each test and before each row of gate. The password, the gate result
// and the settings are shared by the whole process, so without the reset a test would start with
// whatever the previous one stored.
void PasswordWindowsTest::init() {
  remove_options_password();
  gate_result() = false;
  app_settings() = AppSettings{};
}

// With no password stored the window skips stage 0 and opens at stage 1. The path is new password,
// repetition, message, closed window.
void PasswordWindowsTest::set_a_new_password() {
  ModalAnswerer answers;
  password_form form;
  QCOMPARE(form.windowTitle(), QStringLiteral("Password Protection"));
  QVERIFY(!(form.windowFlags() & Qt::WindowCloseButtonHint));
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  QCOMPARE(form.entry_stage(), 1);
  QCOMPARE(form.prompt_label()->text(), kPromptNew);
  QCOMPARE(prompt_colour(form), QColor(0, 0, 255));
  QCOMPARE(form.entry()->echoMode(), QLineEdit::Password);

  type_entry(form, QStringLiteral("Tiger"));
  QCOMPARE(form.entry_stage(), 2);
  QCOMPARE(form.prompt_label()->text(), kPromptAgain);
  // The repetition is asked for in red, readable on the window's grey.
  QCOMPARE(prompt_colour(form), QColor(PasswordColours::repeat_prompt));
  // The hue is checked apart from the constant: PasswordColours may change in lightness for the
  // sake of contrast, but the prompt has to stay red, which is hue 0. A grey would give -1.
  QCOMPARE(prompt_colour(form).hslHue(), 0);
  QVERIFY2(unreadable_texts(form).isEmpty(), qPrintable(unreadable_texts(form).join(QStringLiteral(", "))));
  QVERIFY(form.entry()->text().isEmpty());
  // The first entry alone stores nothing; a password comes into effect only after a matching
  // repetition.
  QVERIFY(!options_password_set());

  // Every letter differs in case from "Tiger", so this passes only if the repetition is compared
  // without regard to case. The two matches below check the same for the stored password.
  type_entry(form, QStringLiteral("tIGER"));
  QCOMPARE(answers.texts(), QStringList{QStringLiteral("Password Verified\r\n\r\nNew Password Enabled!")});
  // The blank at the end of the title is part of the expected value.
  QCOMPARE(answers.titles(), QStringList{QStringLiteral("Tallamor ")});
  QVERIFY(!form.isVisible());
  QVERIFY(options_password_matches(QStringLiteral("TIGER")));
  QVERIFY(options_password_matches(QStringLiteral("tiger")));
}

// A stored password makes the window open at stage 0. The test goes through all three stages and
// fails the last one, which must leave the stored password as it was.
void PasswordWindowsTest::new_password_not_verified_keeps_the_old_one() {
  set_options_password(QStringLiteral("OLD"));
  ModalAnswerer answers;
  password_form form;
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  QCOMPARE(form.entry_stage(), 0);
  QCOMPARE(form.prompt_label()->text(), kPrompt0);
  QVERIFY(!form.remove_note()->isVisible());

  // "old" is accepted for the stored "OLD", so letter case does not matter for the current
  // password either.
  type_entry(form, QStringLiteral("old"));
  QCOMPARE(form.entry_stage(), 1);
  QCOMPARE(form.prompt_label()->text(), kPromptNewAfterOld);
  // The new password is asked for in magenta, the note under it in green,
  // both readable on the window's grey.
  QCOMPARE(prompt_colour(form), QColor(PasswordColours::new_prompt));
  QCOMPARE(prompt_colour(form).hslHue(), 300);
  QVERIFY(form.remove_note()->isVisible());
  QCOMPARE(form.remove_note()->text(), QStringLiteral("Enter blank/empty password to remove password protection."));
  QCOMPARE(form.remove_note()->palette().color(QPalette::WindowText).hslHue(), 120);
  QVERIFY2(unreadable_texts(form).isEmpty(), qPrintable(unreadable_texts(form).join(QStringLiteral(", "))));

  // The note about removing the password belongs to stage 1 only, so it has to go once stage 2
  // begins.
  type_entry(form, QStringLiteral("first"));
  QVERIFY(!form.remove_note()->isVisible());
  // A repetition that differs ends the exchange at once: the window closes with no second try, and
  // neither "first" nor "second" is stored.
  type_entry(form, QStringLiteral("second"));
  QCOMPARE(answers.texts(),
           QStringList{QStringLiteral("Password Not Verified\r\n\r\nPrevious Password Settings Still In Effect!")});
  QVERIFY(!form.isVisible());
  QVERIFY(options_password_matches(QStringLiteral("OLD")));
  QVERIFY(!options_password_matches(QStringLiteral("FIRST")));
}

void PasswordWindowsTest::right_current_password_then_empty_removes_it() {
  set_options_password(QStringLiteral("OLD"));
  ModalAnswerer answers;
  password_form form;
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  type_entry(form, QStringLiteral("OlD"));
  QCOMPARE(form.entry_stage(), 1);
  // An empty entry at stage 1 removes the password straight away; there is no stage 2 to confirm
  // it.
  type_entry(form, QString());
  QCOMPARE(answers.texts(), QStringList{QStringLiteral("Password Removed\r\n\r\nNo Password In Effect!")});
  QVERIFY(!form.isVisible());
  QVERIFY(!options_password_set());
}

void PasswordWindowsTest::wrong_current_password_changes_nothing() {
  set_options_password(QStringLiteral("OLD"));
  ModalAnswerer answers;
  password_form form;
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  // "OLDER" begins with the stored "OLD", so a comparison of the first letters alone would wrongly
  // accept it. One wrong entry closes the window.
  type_entry(form, QStringLiteral("OLDER"));
  QCOMPARE(answers.texts(), QStringList{QStringLiteral("INVALID PASSWORD!")});
  QVERIFY(!form.isVisible());
  QVERIFY(options_password_matches(QStringLiteral("OLD")));
}

void PasswordWindowsTest::empty_entry_without_password_reports_removal() {
  ModalAnswerer answers;
  password_form form;
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  // Removal is reported even though there was nothing to remove: an empty entry at stage 1 takes
  // the same path whether or not a password was set.
  type_entry(form, QString());
  QCOMPARE(answers.texts(), QStringList{QStringLiteral("Password Removed\r\n\r\nNo Password In Effect!")});
  QVERIFY(!form.isVisible());
  QVERIFY(!options_password_set());
}

void PasswordWindowsTest::entry_takes_twelve_characters_and_only_cancel_closes() {
  password_form form;
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  // Sixteen letters are typed and the box keeps the first twelve, "abcdefghijkl"; "mnop" is
  // dropped as it is typed.
  QTest::keyClicks(form.entry(), QStringLiteral("abcdefghijklmnop"));
  QCOMPARE(form.entry()->text(), QStringLiteral("abcdefghijkl"));
  // Neither Escape nor close() may hide the window, so Cancel remains as the way out without an
  // entry.
  QTest::keyClick(&form, Qt::Key_Escape);
  form.close();
  QVERIFY(form.isVisible());
  // init left the gate result false, so it is set to true here; otherwise the check below could
  // not show that Cancel clears it.
  gate_result() = true;
  QTest::mouseClick(form.cancel_button(), Qt::LeftButton);
  QVERIFY(!form.isVisible());
  QVERIFY(!gate_result());

  // A twelve-character password is accepted whole.
  ModalAnswerer answers;
  password_form again;
  again.show();
  QVERIFY(QTest::qWaitForWindowExposed(&again));
  // "XYZ" lies beyond the twelfth character and never enters the box. The repetition of just
  // twelve letters therefore matches, and one message ends the exchange.
  type_entry(again, QStringLiteral("abcdefghijklXYZ"));
  type_entry(again, QStringLiteral("ABCDEFGHIJKL"));
  QCOMPARE(answers.answered(), 1);
  QVERIFY(options_password_matches(QStringLiteral("abcdefghijkl")));
}

void PasswordWindowsTest::gate_data() {
  QTest::addColumn<QString>("password");
  QTest::addColumn<QString>("typed");  // empty: Cancel is pressed
  QTest::addColumn<bool>("granted");
  QTest::addColumn<QStringList>("messages");
  // No window opens in this row, so the empty typed value does not lead to a Cancel here; the
  // driver finds nothing to act on.
  QTest::newRow("no password: no question") << QString() << QString() << true << QStringList();
  QTest::newRow("right, another letter case") << "Lion" << "lION" << true << QStringList();
  QTest::newRow("wrong") << "Lion" << "tiger" << false << QStringList{"INVALID PASSWORD!"};
  // An empty typed value already stands for Cancel, so "\n" marks the case where Return is pressed
  // in an empty box. gate() turns it back into an empty text.
  QTest::newRow("empty entry is wrong") << "Lion" << "\n" << false << QStringList{"INVALID PASSWORD!"};
  QTest::newRow("cancelled") << "Lion" << QString() << false << QStringList();
}

void PasswordWindowsTest::gate() {
  QFETCH(QString, password);
  QFETCH(QString, typed);
  QFETCH(bool, granted);
  QFETCH(QStringList, messages);
  if (!password.isEmpty()) set_options_password(password);
  bool window_seen = false;
  PasswordWindowDriver driver([&](password_form& form) {
    window_seen = true;
    QCOMPARE(form.entry_stage(), 0);
    if (typed.isEmpty())
      QTest::mouseClick(form.cancel_button(), Qt::LeftButton);
    else
      type_entry(form, typed == "\n" ? QString() : typed);
  });
  // The driver and the answerer both have to be in place before check_password, which comes back
  // only after its window and any message have been dealt with.
  ModalAnswerer answers;
  QWidget main_window;
  main_window.show();
  QCOMPARE(check_password(&main_window), granted);
  // The window must appear exactly when a password is set; without one, access is granted unasked.
  QCOMPARE(window_seen, !password.isEmpty());
  QCOMPARE(answers.texts(), messages);
  // The shared result is false again after the call even when access was granted, so a caller has
  // to use the return value of check_password.
  QVERIFY(!gate_result());
  // The gate never changes the password.
  QCOMPARE(options_password_set(), !password.isEmpty());
}

void PasswordWindowsTest::options_window_blinks_and_stores_its_boxes() {
  // One protected part and no password is the state that makes the window warn. It is set before
  // the form is built, because the boxes and the blink timer are checked before show().
  app_settings().protect_open_list = 1;
  app_settings().full_name_hall_of_fame = 0;
  environment_form form;
  QCOMPARE(form.windowTitle(), QStringLiteral("Password / Allow Options"));
  QVERIFY(form.open_list_box()->isChecked());
  QVERIFY(!form.list_editor_box()->isChecked());
  QVERIFY(!form.wave_usage_box()->isChecked());
  QVERIFY(!form.full_name_box()->isChecked());
  QVERIFY(form.blink_timer()->isActive());
  QCOMPARE(form.blink_timer()->interval(), 750);
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));

  // The first tick shows the warning, the next one clears it.
  QVERIFY(form.warning_label()->text().isEmpty());
  // The limit is two intervals of 750 ms, so the text is still caught if a tick comes late.
  QTRY_COMPARE_WITH_TIMEOUT(form.warning_label()->text(), QStringLiteral("Password Not Set!"), 1500);
  // The warning, as drawn, is red and stands out from the grey.
  {
    // The colours are measured while the warning is up, since the next tick empties the label.
    QVERIFY2(unreadable_texts(form).isEmpty(), qPrintable(unreadable_texts(form).join(QStringLiteral(", "))));
    const DrawnColours drawn = drawn_colours(*form.warning_label());
    QCOMPARE(drawn.background, QColor(192, 192, 192));
    QCOMPARE(drawn.text.hslHue(), 0);
    QVERIFY2(contrast_ratio(drawn.text, drawn.background) >= 4.5,
             qPrintable(QString::number(contrast_ratio(drawn.text, drawn.background))));
  }
  QTRY_COMPARE_WITH_TIMEOUT(form.warning_label()->text(), QString(), 1500);
  QTRY_COMPARE_WITH_TIMEOUT(form.warning_label()->text(), QStringLiteral("Password Not Set!"), 1500);
  // With no protection checked the warning goes and stays away.
  click_box(form.open_list_box());
  // The warning had just appeared when the box was cleared. A blink still going would empty the
  // label after about 750 ms and fill it again after about 1500 ms, so at 1700 ms an empty label
  // shows that the warning stays away.
  QTest::qWait(1700);
  QVERIFY(form.warning_label()->text().isEmpty());

  // The settings take the boxes' values on closing, by the close box too.
  click_box(form.wave_usage_box());
  click_box(form.full_name_box());
  // A click changes the box only; the settings keep their old value until the window closes.
  QCOMPARE(app_settings().protect_wave_usage, Flag(0));
  form.close();
  QVERIFY(!form.isVisible());
  QCOMPARE(app_settings().protect_open_list, Flag(0));
  QCOMPARE(app_settings().protect_wave_usage, Flag(1));
  QCOMPARE(app_settings().full_name_hall_of_fame, Flag(1));
  // This box was never clicked, so closing writes back the value it was loaded with.
  QCOMPARE(app_settings().protect_list_editor, Flag(0));

  // A second window has to show what the first one stored. It is closed with OK, which must save
  // the boxes just as the close box does.
  environment_form second;
  second.show();
  QVERIFY(QTest::qWaitForWindowExposed(&second));
  QVERIFY(second.wave_usage_box()->isChecked());
  click_box(second.list_editor_box());
  QTest::mouseClick(second.ok_button(), Qt::LeftButton);
  QVERIFY(!second.isVisible());
  QCOMPARE(app_settings().protect_list_editor, Flag(1));
}

// The warning needs both conditions, a checked protection and no password. Here a protection is on
// but a password exists, so the timer must not even start.
void PasswordWindowsTest::options_window_does_not_blink_with_a_password() {
  set_options_password(QStringLiteral("LION"));
  app_settings().protect_list_editor = 1;
  environment_form form;
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  QVERIFY(!form.blink_timer()->isActive());
  // One second is longer than the 750 ms interval, so a running blink would have shown its first
  // warning by now.
  QTest::qWait(1000);
  QVERIFY(form.warning_label()->text().isEmpty());
  QTest::mouseClick(form.ok_button(), Qt::LeftButton);
}

// The macro supplies a main() with the application object that the widgets need. The moc file is
// included below it because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(PasswordWindowsTest)
#include "tst_password_windows.moc"
