// The program's first steps: the session bus search that must not fork the
// program for nothing, and the widget style whose menu bar needs no image
// decoders.
#include <QtTest>

#include <QMainWindow>
#include <QMenuBar>
#include <QTemporaryDir>

#include <map>
#include <string>

#include "app/app_style.h"
#include "app/program_start.h"

using namespace tallamor;

namespace {

// Folders are made first because QFile::open does not create missing parents. QVERIFY needs a
// function that returns void, and on failure it leaves only this helper: the failure is recorded,
// but the calling test goes on.
void make_executable(const QString& path) {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write("#!/bin/sh\n");
  file.close();
  QVERIFY(file.setPermissions(file.permissions() | QFileDevice::ExeOwner));
}

// The shared objects this process has mapped whose path contains `part`.
QStringList mapped_libraries(const QString& part) {
  QFile maps(QStringLiteral("/proc/self/maps"));
  // An unreadable map gives a non-empty list, so a caller that checks for an empty one fails
  // instead of passing without having looked.
  if (!maps.open(QIODevice::ReadOnly)) return {QStringLiteral("(no /proc/self/maps)")};
  QStringList found;
  for (const QByteArray& line : maps.readAll().split('\n')) {
    const QString text = QString::fromLocal8Bit(line);
    // The path is the last field of a map line. One library is mapped in several segments, each
    // with its own line, so repeats are dropped.
    if (text.contains(part) && !found.contains(text.section(QLatin1Char(' '), -1))) found << text.section(QLatin1Char(' '), -1);
  }
  return found;
}

}  // namespace

// The menu bar test looks at the mappings of the whole process, so any slot that runs before it
// must not load an image plugin.
class ProgramStartTest : public QObject {
  Q_OBJECT
 private slots:
  void session_bus_search_data();
  void session_bus_search();
  void menu_bar_loads_no_image_decoders();
};

void ProgramStartTest::session_bus_search_data() {
  QTest::addColumn<QString>("bus_address");
  QTest::addColumn<bool>("user_bus_exists");
  QTest::addColumn<bool>("launcher_on_path");
  QTest::addColumn<bool>("stand_in_expected");

  QTest::newRow("nothing to find") << "" << false << false << true;
  QTest::newRow("address given") << "unix:path=/somewhere/bus" << false << false << false;
  QTest::newRow("user bus there") << "" << true << false << false;
  QTest::newRow("launcher installed") << "" << false << true << false;
}

void ProgramStartTest::session_bus_search() {
  QFETCH(QString, bus_address);
  QFETCH(bool, user_bus_exists);
  QFETCH(bool, launcher_on_path);
  QFETCH(bool, stand_in_expected);
  if (QFileInfo(QStringLiteral("/usr/bin/dbus-launch")).isExecutable())
    QSKIP("dbus-launch is installed in /usr/bin: autolaunch is always possible here");

  QTemporaryDir runtime;
  QTemporaryDir tools;
  QVERIFY(runtime.isValid() && tools.isValid());
  if (user_bus_exists) {
    // A plain file is enough here, as nothing connects to it. It stays on disk until the temporary
    // folder goes.
    QFile bus(runtime.filePath(QStringLiteral("bus")));
    QVERIFY(bus.open(QIODevice::WriteOnly));
  }
  if (launcher_on_path) make_executable(tools.filePath(QStringLiteral("bin/dbus-launch")));
  // A plain file of that name that cannot be run does not count.
  QFile not_runnable(tools.filePath(QStringLiteral("dbus-launch")));
  QVERIFY(not_runnable.open(QIODevice::WriteOnly));
  not_runnable.close();

  // The path reads like "/tmp/a::/tmp/a/bin": a folder whose dbus-launch cannot be run, an empty
  // entry, then the folder that may hold the runnable one. The search has to pass the first two to
  // find it.
  std::map<std::string, std::string> variables{
      {"XDG_RUNTIME_DIR", runtime.path().toStdString()},
      {"PATH", (tools.path() + QStringLiteral("::") + tools.filePath(QStringLiteral("bin"))).toStdString()}};
  // An empty address leaves the variable unset rather than set to nothing.
  if (!bus_address.isEmpty()) variables["DBUS_SESSION_BUS_ADDRESS"] = bus_address.toStdString();
  // Answers as getenv does, with null for an unset name. The pointers belong to the map's strings,
  // so the map must stay unchanged while they are in use.
  const auto environment = [&variables](const char* name) -> const char* {
    const auto found = variables.find(name);
    return found == variables.end() ? nullptr : found->second.c_str();
  };

  const QString stand_in = QString::fromStdString(unreachable_session_bus_address(environment));
  if (stand_in_expected)
    QCOMPARE(stand_in, QStringLiteral("unix:path=") + runtime.filePath(QStringLiteral("bus")));
  else
    QVERIFY2(stand_in.isEmpty(), qPrintable(stand_in));
}

void ProgramStartTest::menu_bar_loads_no_image_decoders() {
  // Run first in this process: nothing has read an image file yet.
  QVERIFY2(mapped_libraries(QStringLiteral("/imageformats/")).isEmpty(),
           qPrintable(mapped_libraries(QStringLiteral("/imageformats/")).join(QLatin1Char(' '))));
  // QApplication takes ownership of the style.
  QApplication::setStyle(new AppStyle);
  QMainWindow window;
  window.menuBar()->addMenu(QStringLiteral("&File"))->addAction(QStringLiteral("E&xit"));
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QVERIFY2(mapped_libraries(QStringLiteral("/imageformats/")).isEmpty(),
           qPrintable(mapped_libraries(QStringLiteral("/imageformats/")).join(QLatin1Char(' '))));

  // The extension button's chevron is drawn, at each size it is asked for.
  const QIcon chevron = QApplication::style()->standardIcon(QStyle::SP_ToolBarHorizontalExtensionButton);
  QVERIFY(!chevron.isNull());
  for (int size : {8, 16, 32}) {
    const QImage image = chevron.pixmap(size, size).toImage();
    QCOMPARE(image.width(), size);
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) drawn += qAlpha(image.pixel(x, y)) > 0;
    // Counts pixels that are not fully transparent. At size 16 the count must lie between 17 and
    // 127, so a blank image (0) and a filled square (256) both fail.
    QVERIFY2(drawn > size && drawn < size * size / 2, qPrintable(QString::number(drawn)));
  }
}

QTEST_MAIN(ProgramStartTest)
#include "tst_program_start.moc"
