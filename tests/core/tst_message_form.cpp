// The message panel: each note's text, size and place on the screen, the
// List Editor Notes check box, and show_note returning on OK.
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest>

#include "core/app_settings.h"
#include "core/message_form.h"
#include "core/twips.h"

using namespace tallamor;

// Opens the message panel for each kind of note and measures it against the screen it is on, so
// the expected sizes are fractions and not pixels. The check box test works on the shared
// app_settings(), which the panel changes at each click and not first on OK. The last test calls
// show_note, which blocks until the panel is closed, so a timer set beforehand has to press OK.
// The declaration below lets NoteKind travel through the columns of the test table.
Q_DECLARE_METATYPE(tallamor::NoteKind)

class MessageFormTest : public QObject {
  Q_OBJECT
 private slots:
  void notes_data();
  void notes();
  void editor_notes_box();
  void show_note_returns_on_ok();
};

void MessageFormTest::notes_data() {
  QTest::addColumn<NoteKind>("kind");
  QTest::addColumn<QString>("first_line");
  // Size and place as fractions of the screen; a negative place is "centred".
  QTest::addColumn<double>("width");
  QTest::addColumn<double>("height");
  QTest::addColumn<double>("left");
  QTest::addColumn<double>("top");
  QTest::addColumn<double>("button_top");  // fraction of the panel height
  QTest::addColumn<bool>("check_box");
  // Left 0.78 and width 0.21 put the right edge at 0.99 of the screen: on one 1000 pixels wide the
  // panel runs from 780 to 990.
  QTest::newRow("remove hint") << NoteKind::RemoveHint << "Remove Hint" << 0.21 << 0.22 << 0.78 << 0.1 << 0.4 << false;
  QTest::newRow("list editor notes") << NoteKind::ListEditorNotes << "List Editor Notes" << 0.8 << 0.85 << -1.0
                                     << -1.0 << 0.8 << true;
  QTest::newRow("wave file usage") << NoteKind::WaveFileUsage << "WAVE FILE USAGE - Correct / Incorrect Voices" << 0.75
                                   << 0.85 << -1.0 << 0.01 << 0.85 << false;
}

void MessageFormTest::notes() {
  QFETCH(NoteKind, kind);
  QFETCH(QString, first_line);
  QFETCH(double, width);
  QFETCH(double, height);
  QFETCH(double, left);
  QFETCH(double, top);
  QFETCH(double, button_top);
  QFETCH(bool, check_box);
  message_form form(kind);
  form.show();
  // The frame's place is only dependable once the window system has really shown the window, so
  // the measuring waits for that.
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  QCOMPARE(form.windowTitle(), QStringLiteral("Tallamor "));
  QVERIFY(!(form.windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
  QVERIFY(form.note_label()->text().startsWith(first_line));
  QCOMPARE(form.notes_box()->isVisible(), check_box);
  QCOMPARE(form.ok_button()->text(), QStringLiteral("&OK"));

  const QRect screen = form.screen()->geometry();
  // Fractions of a screen seldom give whole pixels: 0.21 of 1366 is 286.86. Two pixels either way
  // allow for rounding.
  auto near = [](double actual, double expected) { return std::abs(actual - expected) <= 2; };
  QVERIFY(near(form.width(), width * screen.width()));
  QVERIFY(near(form.height(), height * screen.height()));
  const QRect frame = form.frameGeometry();
  // The place is taken from the window's frame, the size from the area inside it. For a centred
  // panel, width 0.8 of 1000 pixels leaves 200, so the left edge is expected at 100.
  QVERIFY(near(frame.left(), left >= 0 ? left * screen.width() : (screen.width() - form.width()) / 2.0));
  QVERIFY(near(frame.top(), top >= 0 ? top * screen.height() : (screen.height() - form.height()) / 2.0));
  // OK centred across at its height; the label as tall as the panel.
  QVERIFY(near(form.ok_button()->geometry().center().x(), form.width() / 2.0));
  QVERIFY(near(form.ok_button()->y(), button_top * form.height()));
  QCOMPARE(form.note_label()->height(), form.height());
  if (kind == NoteKind::RemoveHint) {
    // Near the top right corner, leaving the rest of the screen free.
    QVERIFY(frame.right() <= screen.right());
    QCOMPARE(form.note_label()->width(), form.width());
  }
}

void MessageFormTest::editor_notes_box() {
  const QString& p = run_time().paragraph_break;
  QVERIFY(list_editor_notes_text().endsWith(
      p + "The Wave File column records the \".wav\" filename. To specify a complete path for pre-recorded wave files, "
          "please see \"Help\" for details."));
  QCOMPARE(list_editor_notes_text().count(p), 5);
  QVERIFY(wave_file_usage_text().endsWith("or the default wave files will be used." + p));
  QVERIFY(wave_file_usage_text().contains("ie. C:\\sound\\wave\\file.wav."));

  app_settings().editor_notes = kOn;
  message_form form(NoteKind::ListEditorNotes);
  form.show();
  QVERIFY(QTest::qWaitForWindowExposed(&form));
  QCheckBox* box = form.notes_box();
  QCOMPARE(box->text(), " Don't show this message again." + run_time().line_break + " See List Editor help menu.");
  // The box says "don't show", so it is the reverse of the setting: kOn is an empty box, and
  // ticking it stores kOff.
  QVERIFY(!box->isChecked());
  QCOMPARE(box->y(), form.ok_button()->y());
  // One and a half button widths from the left edge of OK leave a gap of half a button. With OK at
  // 400 and 100 wide, the box starts at 550.
  QVERIFY(std::abs(box->x() - (form.ok_button()->x() + 1.5 * form.ok_button()->width())) <= 1);
  // The click is aimed at the left end, where the tick square is drawn. Without a point it would
  // go to the middle of the widget, which can lie outside the part that reacts.
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
  QCOMPARE(app_settings().editor_notes, kOff);
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
  QCOMPARE(app_settings().editor_notes, kOn);
  // A third click leaves the box ticked, so the last check can show that OK keeps the choice.
  QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
  QTest::mouseClick(form.ok_button(), Qt::LeftButton);
  QVERIFY(!form.isVisible());
  QCOMPARE(app_settings().editor_notes, kOff);
}

void MessageFormTest::show_note_returns_on_ok() {
  bool seen = false;
  // The timer must be set before show_note is called: it fires inside the event loop that
  // show_note runs while it waits.
  QTimer::singleShot(300, [&] {
    auto* form = qobject_cast<message_form*>(QApplication::activeModalWidget());
    if (!form) return;
    seen = true;
    QTest::mouseClick(form->ok_button(), Qt::LeftButton);
  });
  show_note(NoteKind::RemoveHint);
  // Without this, a show_note that returned at once and showed nothing would pass.
  QVERIFY(seen);
  // OK leaves the busy pointer for the caller to restore.
  QVERIFY(QGuiApplication::overrideCursor() != nullptr);
  // Override cursors are stacked, so one restore takes back the one left by show_note.
  QGuiApplication::restoreOverrideCursor();
}

QTEST_MAIN(MessageFormTest)
#include "tst_message_form.moc"
