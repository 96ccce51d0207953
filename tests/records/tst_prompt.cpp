// The self-closing "Printing..." notice.
#include <QtTest>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScreen>

#include "core/app_settings.h"
#include "core/picture_box.h"
#include "core/prompt.h"
#include "core/twips.h"
#include "records_test_support.h"
#include "test_support.h"

using namespace tallamor;

// Drives show_prompt through its modal and modeless forms and checks timing, contents, place and
// drawing. A modal call does not return until the notice is gone, so those tests register a
// scripted step first; it runs while the call blocks and copies what it sees into locals that are
// checked afterwards. The modeless test instead finds the notice among the top-level windows and
// watches it disappear.
class PromptTest : public QObject {
  Q_OBJECT
 private slots:
  void modal_notice_closes_itself_after_two_seconds();
  void ok_closes_it_early();
  void modeless_notice_stands_where_asked_and_goes_by_itself();
  void raised_frame();
};

void PromptTest::modal_notice_closes_itself_after_two_seconds() {
  test::ProgramFolderFixture folder;
  run_time().ProgramFolder = folder.path();
  folder.write(QStringLiteral("print.svg"), test::tiny_svg(QStringLiteral("green")));
  QString caption;
  // Each flag starts at the opposite of the expected value, so a step that never ran cannot pass
  // the checks below.
  bool ok_shown = true;
  bool picture_shown = false;
  bool picture_loaded = false;
  QPoint centre_offset;
  test::ModalSteps script;
  script.on(QStringLiteral("prompt"), [&](QWidget* w) {
    auto* notice = static_cast<prompt*>(w);
    // Centred as a whole, frame included, once the window system has framed it.
    centre_offset = notice->frameGeometry().center() - notice->screen()->geometry().center();
    // Returning false leaves the step open until the window has settled within a pixel of the
    // screen's centre.
    if (qAbs(centre_offset.x()) > 1 || qAbs(centre_offset.y()) > 1) return false;
    caption = notice->label()->text();
    ok_shown = notice->ok_button()->isVisible();
    picture_shown = notice->picture()->isVisible();
    picture_loaded = notice->picture()->has_picture();
    return true;
  });
  QElapsedTimer clock;
  clock.start();
  show_prompt(QStringLiteral("Printing..."), true, false, true);
  const qint64 took = clock.elapsed();
  // The two second life gets 50 ms of slack below and ample room above for a slow machine.
  QVERIFY2(took >= 1950 && took < 4000, qPrintable(QString::number(took)));
  QCOMPARE(script.remaining(), 0);
  QCOMPARE(caption, QStringLiteral("Printing..."));
  QVERIFY(!ok_shown);
  QVERIFY(picture_shown && picture_loaded);
  QVERIFY2(qAbs(centre_offset.x()) <= 2 && qAbs(centre_offset.y()) <= 2,
           qPrintable(QStringLiteral("%1,%2").arg(centre_offset.x()).arg(centre_offset.y())));
}

void PromptTest::ok_closes_it_early() {
  test::ModalSteps script;
  bool picture_shown = true;
  script.on(QStringLiteral("prompt"), [&](QWidget* w) {
    auto* notice = static_cast<prompt*>(w);
    picture_shown = notice->picture()->isVisible();
    QTest::mouseClick(notice->ok_button(), Qt::LeftButton);
    return true;
  });
  QElapsedTimer clock;
  clock.start();
  show_prompt(QStringLiteral("One moment"), true, true, false);
  // Left alone the notice would stay two seconds, so a return within 1.5 shows that the click
  // ended it.
  QVERIFY(clock.elapsed() < 1500);
  QVERIFY(!picture_shown);
}

void PromptTest::modeless_notice_stands_where_asked_and_goes_by_itself() {
  QElapsedTimer clock;
  clock.start();
  show_prompt(QStringLiteral("Wait"), false, true, false, 1500, 1200);
  QVERIFY(clock.elapsed() < 1000);
  // QPointer turns null when the widget is destroyed, so the wait further down proves deletion,
  // not mere hiding.
  QPointer<prompt> notice;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* p = qobject_cast<prompt*>(w)) notice = p;
  QVERIFY(notice);
  QVERIFY(notice->isVisible());
  QCOMPARE(notice->label()->text(), QStringLiteral("Wait"));
  QCOMPARE(QApplication::activeModalWidget(), nullptr);
  // The place is given in twips, 1440 to the inch: at 96 dots per inch 1500 and 1200 become 100
  // and 80 pixels.
  QTRY_COMPARE(notice->pos(), QPoint(to_pixels(1500, notice), to_pixels(1200, notice)));
  QTRY_VERIFY_WITH_TIMEOUT(notice.isNull(), 4000);
  QVERIFY(clock.elapsed() >= 1950);
}

void PromptTest::raised_frame() {
  QImage shot;
  test::ModalSteps script;
  script.on(QStringLiteral("prompt"), [&](QWidget* w) {
    shot = w->grab().toImage();
    return true;
  });
  show_prompt(QStringLiteral("Printing..."), true, false, false);
  QVERIFY(!shot.isNull());
  const int w = shot.width();
  const int h = shot.height();
  const QWidget probe;
  // At 96 dots per inch the insets are 3 and 4 pixels, so in a 100 pixel high shot rows 97 and 96
  // are black and row 94 is grey.
  const int inset1 = to_pixels(45, &probe);
  const int inset2 = to_pixels(60, &probe);
  // White along the top and left edges, black just inside the bottom and
  // right, the grey ground between.
  QCOMPARE(QColor(shot.pixel(w / 2, 0)), QColor(Qt::white));
  QCOMPARE(QColor(shot.pixel(0, h / 2)), QColor(Qt::white));
  QCOMPARE(QColor(shot.pixel(w / 2, h - inset1)), QColor(Qt::black));
  QCOMPARE(QColor(shot.pixel(w / 2, h - inset2)), QColor(Qt::black));
  QCOMPARE(QColor(shot.pixel(w - inset1, h / 2)), QColor(Qt::black));
  QCOMPARE(QColor(shot.pixel(w / 2, h - inset2 - 2)), QColor(192, 192, 192));
}

QTEST_MAIN(PromptTest)
#include "tst_prompt.moc"
