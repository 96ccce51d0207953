// Message boxes: long paths and words wrap instead of running off the
// screen, and what a message names from a file is shown as plain text.
#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>
#include <QTimer>
#include <QtTest>

#include "core/messages.h"

using namespace tallamor;

namespace {
// Checks the message functions while they block. on_message_box is called first and starts a
// timer; show_error or show_refusal then opens its box and waits, and the timer finds the box,
// runs the check and presses OK so that the call can return. The wrapping rule is also tested
// alone, as a table of texts. Its break point is the zero width space, which shows nothing but
// allows a new line.
const QChar kBreakPoint(0x200B);

// Runs `check` on the message box once it is up, then closes it with OK.
void on_message_box(const std::function<void(QMessageBox*)>& check) {
  // The function returns before the timer fires, so the timer lives on the heap and removes itself
  // at the end.
  auto* timer = new QTimer;
  timer->setInterval(20);
  QObject::connect(timer, &QTimer::timeout, [timer, check] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // The box may not be up at the first timeout, so the timer tries again every 20 milliseconds.
    if (!box || !box->isVisible()) return;
    // Stopped before the check, so that no later timeout can run it a second time.
    timer->stop();
    check(box);
    box->button(QMessageBox::Ok)->click();
    // This runs inside the timer's own signal, where deleting it at once would not be allowed.
    timer->deleteLater();
  });
  timer->start();
}
}  // namespace

class MessagesTest : public QObject {
  Q_OBJECT
 private slots:
  void breakable_text_data();
  void breakable_text();
  void long_path_wraps_inside_the_screen();
  void markup_is_shown_as_written();
};

void MessagesTest::breakable_text_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("shown");  // "|" marks a break point
  const QString forty(40, QLatin1Char('a'));
  QTest::newRow("short words") << "Cannot Save File - Write Error  52" << "Cannot Save File - Write Error  52";
  QTest::newRow("short path") << "/home/ann/words.spl" << "/home/ann/words.spl";
  QTest::newRow("forty letters") << forty << forty;
  QTest::newRow("forty-one letters") << forty + "b" << forty + "|b";
  // The 85 letters are cut into 40, 40 and 5. Blanks and line ends allow wrapping anyway and start
  // the count again, so "x" and "ok" stay as they are.
  QTest::newRow("long run, then blanks") << "x " + QString(85, QLatin1Char('c')) + "\r\n\r\nok"
                                         << "x " + QString(40, QLatin1Char('c')) + "|" + QString(40, QLatin1Char('c')) +
                                                "|ccccc\r\n\r\nok";
  // Once a run is longer than 40, a break follows each separator and the count restarts there. The
  // forty letters then use up the count, so a break comes before the next slash and another after
  // it. The short path above stays under the limit and gets none.
  QTest::newRow("long path breaks after separators")
      << "/home/ann/" + forty + "/" + forty + "x.wav"
      << "/|home/|ann/|" + forty + "|/|" + forty + "|x.wav";
  QTest::newRow("backslashes") << "C:\\Lists\\" + forty << "C:\\|Lists\\|" + forty;
  QTest::newRow("separator at the end") << forty + "/" << forty + "|/";
}

void MessagesTest::breakable_text() {
  QFETCH(QString, text);
  QFETCH(QString, shown);
  // The test function hides the function of the same name, hence the full name in the call.
  QCOMPARE(tallamor::breakable_text(text), QString(shown).replace(QLatin1Char('|'), kBreakPoint));
}

void MessagesTest::long_path_wraps_inside_the_screen() {
  QString path = QStringLiteral("/home/teacher/");
  path += QString(300, QLatin1Char('W')) + QStringLiteral(".WAV");
  const QString text = QStringLiteral("Cannot Save File - Write Error  52\r\n\r\n") + path;
  bool checked = false;
  on_message_box([&](QMessageBox* box) {
    checked = true;
    const QRect screen = box->screen()->availableGeometry();
    QVERIFY2(box->frameGeometry().width() <= screen.width(), qPrintable(QString::number(box->width())));
    // Qt gives the text label inside a QMessageBox this object name.
    auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    QVERIFY(label);
    // Everything the label holds fits its width when wrapped: nothing is cut.
    const QRect needed =
        label->fontMetrics().boundingRect(QRect(0, 0, label->width(), 100000), Qt::TextWordWrap, label->text());
    QVERIFY2(needed.width() <= label->width(),
             qPrintable(QStringLiteral("%1 > %2").arg(needed.width()).arg(label->width())));
    QVERIFY(needed.height() <= label->height());
    QCOMPARE(QString(label->text()).remove(kBreakPoint), text);
  });
  show_error(text);
  // A failed check inside the lambda only leaves the lambda. This one fails when the lambda never
  // ran.
  QVERIFY(checked);
}

void MessagesTest::markup_is_shown_as_written() {
  const QString word = QStringLiteral("<b>cat</b> &amp; <img src=x>");
  bool checked = false;
  on_message_box([&](QMessageBox* box) {
    checked = true;
    // Left to itself, Qt guesses the format from the text and would show the word cat in bold
    // without its tags.
    QCOMPARE(box->textFormat(), Qt::PlainText);
    QCOMPARE(box->text(), word);
  });
  show_refusal(word);
  QVERIFY(checked);
}

QTEST_MAIN(MessagesTest)
#include "tst_messages.moc"
