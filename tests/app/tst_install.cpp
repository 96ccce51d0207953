// The program as a school installs it: `cmake --install` into a prefix, the
// desktop files, the Debian package, and the real program started from an
// unrelated folder with a fresh home (its per-user program folder), and from
// a copy of the build's program folder.
#include <QRegularExpression>
#include <QtTest>

#include "core/settings_file.h"

using namespace tallamor;

namespace {

QString build_dir() { return qEnvironmentVariable("TALLAMOR_BUILD_DIR"); }
QString program_dir() { return qEnvironmentVariable("TALLAMOR_PROGRAM_DIR"); }

struct Run {
  int code = -1;
  QString out;
};

Run run(const QString& program, const QStringList& arguments, int timeout_ms = 240000) {
  QProcess p;
  p.setProcessChannelMode(QProcess::MergedChannels);
  p.start(program, arguments);
  Run r;
  if (!p.waitForFinished(timeout_ms)) {
    p.kill();
    p.waitForFinished();
    r.out = QStringLiteral("timed out");
    return r;
  }
  r.code = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  r.out = QString::fromLocal8Bit(p.readAll());
  return r;
}

// Whether a window is a dialog (message boxes are; the main window is not).
bool is_dialog(const QString& id) {
  const Run type = run("xprop", {"-id", id, "_NET_WM_WINDOW_TYPE"}, 10000);
  return type.out.contains("_NET_WM_WINDOW_TYPE_DIALOG");
}

// A message box of the program: a dialog carrying the default title alone.
bool message_box_shown(qint64 pid);

// Titles of the visible top-level windows of a process on the test display.
QStringList window_titles(qint64 pid, QStringList* ids = nullptr) {
  const Run found = run("xdotool", {"search", "--onlyvisible", "--pid", QString::number(pid), "--name", ""}, 10000);
  QStringList titles;
  for (const QString& id : found.out.split('\n', Qt::SkipEmptyParts)) {
    const Run name = run("xdotool", {"getwindowname", id.trimmed()}, 10000);
    if (name.code != 0) continue;
    titles << name.out.chopped(name.out.endsWith('\n') ? 1 : 0);
    if (ids) *ids << id.trimmed();
  }
  return titles;
}

bool message_box_shown(qint64 pid) {
  QStringList ids;
  const QStringList titles = window_titles(pid, &ids);
  for (int i = 0; i < titles.size(); ++i)
    if (titles[i] == QStringLiteral("Tallamor ") && is_dialog(ids[i])) return true;
  return false;
}

// Starts the program in `folder` with `home` as the home folder and waits
// for the main window's caption; then checks that no message box came up,
// closes the window as a user would and waits for the program to end.
// Returns the caption.
QString start_and_close(const QString& executable, const QString& folder, const QString& home,
                        QString* messages = nullptr) {
  QProcess program;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("HOME", home);
  for (const char* name : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "TALLAMOR_PROGRAM_DIR", "QT_QPA_PLATFORM"})
    env.remove(name);
  // The loader's report of the libraries it loads, with the program's own messages.
  if (messages != nullptr) env.insert("LD_DEBUG", "files");
  program.setProcessEnvironment(env);
  program.setWorkingDirectory(folder);
  program.start(executable, {});
  if (!program.waitForStarted(10000)) return QStringLiteral("(not started)");

  QString caption;
  QString main_id;
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < 30000 && program.state() == QProcess::Running) {
    QStringList ids;
    const QStringList titles = window_titles(program.processId(), &ids);
    for (int i = 0; i < titles.size(); ++i) {
      if (titles[i].startsWith(QStringLiteral("Tallamor  -  "))) {
        caption = titles[i];
        main_id = ids[i];
      }
      if (titles[i] == QStringLiteral("Tallamor ") && is_dialog(ids[i])) {
        program.kill();
        program.waitForFinished();
        return QStringLiteral("(message box)");
      }
    }
    if (!caption.isEmpty()) break;
    QTest::qWait(200);
  }
  QTest::qWait(500);
  if (message_box_shown(program.processId())) caption = QStringLiteral("(message box)");
  if (!main_id.isEmpty()) {
    run("xdotool", {"windowactivate", "--sync", main_id}, 10000);
    run("xdotool", {"key", "--clearmodifiers", "alt+F4"}, 10000);
  }
  if (!program.waitForFinished(15000)) {
    program.kill();
    program.waitForFinished();
    return caption + QStringLiteral(" (did not close)");
  }
  if (messages != nullptr) *messages = QString::fromLocal8Bit(program.readAllStandardError());
  return caption;
}

AppSettings read_settings_file(const QString& path, bool* ok) {
  QFile f(path);
  AppSettings s;
  PasswordCodes codes{};
  HallOfFameTable hof;
  *ok = f.open(QIODevice::ReadOnly) && read_settings(f.readAll(), {&s, &codes, &hof}) == 0;
  return s;
}

}  // namespace

class InstallTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void desktop_files_validate();
  void first_and_second_start_from_the_menu();
  void copied_program_folder_finds_its_list();
  void debian_package_lists_the_program();

 private:
  QTemporaryDir root_;
  QString prefix_;
};

void InstallTest::initTestCase() {
  QVERIFY(!build_dir().isEmpty());
  prefix_ = root_.filePath("prefix");
  const Run install = run("cmake", {"--install", build_dir(), "--prefix", prefix_});
  QVERIFY2(install.code == 0, qPrintable(install.out));
}

void InstallTest::desktop_files_validate() {
  const QString desktop = prefix_ + "/share/applications/org.tallamor.Tallamor.desktop";
  const QString metainfo = prefix_ + "/share/metainfo/org.tallamor.Tallamor.metainfo.xml";
  QVERIFY(QFileInfo::exists(prefix_ + "/share/icons/hicolor/scalable/apps/org.tallamor.Tallamor.svg"));
  const Run entry = run("desktop-file-validate", {desktop});
  QVERIFY2(entry.code == 0 && entry.out.trimmed().isEmpty(), qPrintable(entry.out));
  const Run appstream = run("appstreamcli", {"validate", "--no-net", metainfo});
  QVERIFY2(appstream.code == 0, qPrintable(appstream.out));
  QFile f(desktop);
  QVERIFY(f.open(QIODevice::ReadOnly));
  const QByteArray text = f.readAll();
  QVERIFY(text.contains("Categories=Education;"));
  QVERIFY(text.contains("Icon=org.tallamor.Tallamor\n"));
  QVERIFY(text.contains("Exec=tallamor\n"));
}

void InstallTest::first_and_second_start_from_the_menu() {
  const QString home = root_.filePath("home");
  const QString elsewhere = root_.filePath("elsewhere");
  QVERIFY(QDir().mkpath(home) && QDir().mkpath(elsewhere));
  const QString user = home + "/.local/share/tallamor";
  const QString list1 = user + "/Sample Lists/Sample List 1.spl";
  const QString list2 = user + "/Sample Lists/Sample List 2.spl";

  // First start: no message, the per-user sample list, the folder laid out,
  // and sound (opened during the splash) through the installed audio module.
  QString messages;
  QCOMPARE(start_and_close(prefix_ + "/bin/tallamor", elsewhere, home, &messages),
           QStringLiteral("Tallamor  -  ") + list1);
  QVERIFY2(!messages.contains(QLatin1String("audio module")), qPrintable(messages.right(2000)));
  const QRegularExpression module_loaded(QStringLiteral("file=\\S*/lib/tallamor/libtallamor_audio\\.so .*dynamically loaded"));
  QVERIFY2(messages.contains(module_loaded), qPrintable(messages.right(2000)));
  for (const QString& name : {"tallamor.set", "tm_wave.def", "tm_wave.set", "Sample Lists/Sample List 2.spl"})
    QVERIFY2(QFileInfo(user + "/" + name).isFile(), qPrintable(name));
  QVERIFY(QFileInfo(user + "/Wave Files/ASKED.WAV").isFile());  // the sample recordings
  QVERIFY(QDir(elsewhere).isEmpty());
  bool ok = false;
  AppSettings s = read_settings_file(user + "/tallamor.set", &ok);
  QVERIFY(ok);
  QCOMPARE(s.list_path, list1);

  // The user changes the settings; a second start keeps them.
  s.list_path = list2;
  s.flash_delay = 7;
  QFile file(user + "/tallamor.set");
  QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
  file.write(write_settings(s, PasswordCodes{}, HallOfFameTable{}));
  file.close();
  QCOMPARE(start_and_close(prefix_ + "/bin/tallamor", elsewhere, home), QStringLiteral("Tallamor  -  ") + list2);
  AppSettings after = read_settings_file(user + "/tallamor.set", &ok);
  QVERIFY(ok);
  QCOMPARE(after.list_path, list2);
  QCOMPARE(after.flash_delay, std::int16_t(7));
}

void InstallTest::copied_program_folder_finds_its_list() {
  // A copy of the build's program folder with the settings it is delivered
  // with, started from inside the copy.
  const QString copy = root_.filePath("copy");
  const Run copied = run("cp", {"-r", program_dir(), copy});
  QVERIFY2(copied.code == 0, qPrintable(copied.out));
  QFile::remove(copy + "/tallamor.set");
  QVERIFY(QFile::copy(build_dir() + "/data/default/tallamor.set", copy + "/tallamor.set"));
  QFile::setPermissions(copy + "/tallamor.set", QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  const QString home = root_.filePath("home2");
  QVERIFY(QDir().mkpath(home));
  QCOMPARE(start_and_close(copy + "/tallamor", copy, home),
           QStringLiteral("Tallamor  -  ") + copy + "/Sample Lists/Sample List 1.spl");
  QVERIFY(!QFileInfo::exists(home + "/.local/share/tallamor"));  // the copy is the program folder
}

void InstallTest::debian_package_lists_the_program() {
  const QString out = root_.filePath("package");
  const Run pack = run("cpack", {"-G", "DEB", "--config", build_dir() + "/CPackConfig.cmake", "-B", out}, 400000);
  QVERIFY2(pack.code == 0, qPrintable(pack.out));
  const QStringList debs = QDir(out).entryList({"*.deb"}, QDir::Files);
  QCOMPARE(debs.size(), 1);
  const QString deb = out + "/" + debs[0];
  const Run contents = run("dpkg-deb", {"-c", deb});
  QVERIFY(contents.code == 0);
  for (const char* path : {"./usr/bin/tallamor", "./usr/lib/tallamor/libtallamor_audio.so",
                           "./usr/share/applications/org.tallamor.Tallamor.desktop",
                           "./usr/share/metainfo/org.tallamor.Tallamor.metainfo.xml",
                           "./usr/share/icons/hicolor/scalable/apps/org.tallamor.Tallamor.svg",
                           "./usr/share/tallamor/titlepage.svg", "./usr/share/tallamor/Sample Lists/Sample List 1.spl"})
    QVERIFY2(contents.out.contains(QString::fromLatin1(path)), path);
  const Run depends = run("dpkg-deb", {"-f", deb, "Depends"});
  QVERIFY2(depends.out.contains("timgm6mb-soundfont"), qPrintable(depends.out));
  QVERIFY2(depends.out.contains("libqt6widgets6"), qPrintable(depends.out));  // found from the linked libraries
  QVERIFY2(depends.out.contains("libqt6multimedia6"), qPrintable(depends.out));  // from the audio module
  // The synthesisers and libsndfile are opened when first used, not linked:
  // named by hand.
  QVERIFY2(depends.out.contains("libsndfile1"), qPrintable(depends.out));
  QVERIFY2(depends.out.contains("libfluidsynth3"), qPrintable(depends.out));
  QVERIFY2(depends.out.contains("libespeak-ng1"), qPrintable(depends.out));
}

QTEST_MAIN(InstallTest)
#include "tst_install.moc"
