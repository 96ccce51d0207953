// On a 640 x 480 screen the activities and the editor use rows 0 to 25, and
// the main window, as small as it can be, shows every picture and caption.
#include <QApplication>
#include <QLabel>
#include <QtTest>

#include "core/app_settings.h"
#include "core/picture_box.h"
#include "core/settings_file.h"
#include "app/spell_form.h"
#include "test_support.h"

using namespace tallamor;

class SmallScreenTest : public QObject {
  Q_OBJECT
 private slots:
  void row_limit_is_25() {
    tallamor::test::ProgramFolderFixture folder;
    AppSettings s;
    s.default_feedback = kOn;
    folder.write("tallamor.set", write_settings(s, PasswordCodes{}, HallOfFameTable{}));
    tallamor::test::ModalAnswerer answers;  // the empty list path is refused
    spell_form window;
    QSignalSpy started(&window, &spell_form::started);
    window.showMaximized();
    QVERIFY(started.wait(10000));
    QCOMPARE(window.screen()->geometry().width(), 640);
    QCOMPARE(run_time().row_limit, 25);
    QCOMPARE(answers.texts().filter("Incompatible File Format / Read Error  53").size(), 1);
    for (int i = 0; i < 6; ++i) QVERIFY(window.activity_label(i)->isVisible() && window.activity_picture(i)->isVisible());
    const QStringList faults = tallamor::test::main_window_layout_faults(window);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
    window.close();
  }
};

int main(int argc, char* argv[]) {
  // An offscreen screen of 640 x 480 pixels.
  QTemporaryDir dir;
  const QString config = dir.filePath("screen.json");
  QFile file(config);
  if (!file.open(QIODevice::WriteOnly)) return 1;
  file.write(R"({"screens":[{"name":"small","x":0,"y":0,"width":640,"height":480,"logicalDpi":96,"logicalBaseDpi":96,"dpr":1}]})");
  file.close();
  qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
  QApplication app(argc, argv);
  SmallScreenTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "tst_small_screen.moc"
