// Where the program works: the folder it was started in when that holds the
// program's files, else a per-user folder laid out from the installed data.
#include <QtTest>

#include "app/application.h"
#include "core/program_folders.h"

using namespace tallamor;

namespace {

void touch(const QString& path, const QByteArray& bytes = "x") {
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile f(path);
  QVERIFY(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

QByteArray read(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A data folder as an installation delivers it, with read-only files.
void make_data_folder(const QString& data) {
  touch(data + "/titlepage.svg");
  touch(data + "/KERECT0.WAV");
  touch(data + "/tallamor.set", "delivered settings");
  touch(data + "/tm_wave.def", "delivered descriptions");
  touch(data + "/Sample Lists/Sample List 1.spl", "list one");
  touch(data + "/Sample Lists/Sample List 2.spl", "list two");
  for (const QString& name : {QStringLiteral("tallamor.set"), QStringLiteral("tm_wave.def")})
    QFile::setPermissions(data + "/" + name, QFileDevice::ReadOwner | QFileDevice::ReadOther);
}

}  // namespace

class ProgramFoldersTest : public QObject {
  Q_OBJECT
 private slots:
  void list_path_resolution_data();
  void list_path_resolution();
  void program_files_are_recognised();
  void installed_data_folder_follows_the_prefix();
  void user_folder_is_laid_out_once();
};

void ProgramFoldersTest::list_path_resolution_data() {
  QTest::addColumn<QString>("stored");
  QTest::addColumn<QString>("expected");
  QTest::newRow("relative") << "Sample Lists/Sample List 1.spl" << "/prog/Sample Lists/Sample List 1.spl";
  QTest::newRow("backslashes") << "Sample Lists\\Week 2.spl" << "/prog/Sample Lists/Week 2.spl";
  QTest::newRow("dot segments") << "./lists/../week.spl" << "/prog/week.spl";
  QTest::newRow("absolute") << "/home/teacher/week.spl" << "/home/teacher/week.spl";
  QTest::newRow("drive path") << "C:\\lists\\week.spl" << "C:\\lists\\week.spl";
  QTest::newRow("network path") << "\\\\server\\lists\\week.spl" << "\\\\server\\lists\\week.spl";
  QTest::newRow("empty") << "" << "";
}

void ProgramFoldersTest::list_path_resolution() {
  QFETCH(QString, stored);
  QFETCH(QString, expected);
  QCOMPARE(resolve_list_path(stored, "/prog"), expected);
}

void ProgramFoldersTest::program_files_are_recognised() {
  QTemporaryDir dir;
  QVERIFY(!holds_program_files(dir.path()));
  touch(dir.filePath("titlepage.svg"));
  QVERIFY(!holds_program_files(dir.path()));  // pictures alone are not enough
  touch(dir.filePath("KERECT0.WAV"));
  QVERIFY(holds_program_files(dir.path()));
  QVERIFY(!holds_program_files(QString()));
}

void ProgramFoldersTest::installed_data_folder_follows_the_prefix() {
  QTemporaryDir prefix;
  const QString bin = prefix.filePath("bin");
  QVERIFY(QDir().mkpath(bin));
  QCOMPARE(installed_data_folder(bin), QString());
  make_data_folder(prefix.filePath("share/tallamor"));
  QCOMPARE(installed_data_folder(bin), QDir::cleanPath(prefix.filePath("share/tallamor")));
  // An executable beside its delivered files (the build's program folder)
  // reads them from there.
  make_data_folder(bin);
  QCOMPARE(installed_data_folder(bin), QDir::cleanPath(bin));
}

void ProgramFoldersTest::user_folder_is_laid_out_once() {
  QTemporaryDir root;
  const QString data = root.filePath("data");
  const QString user = root.filePath("home/.local/share/tallamor");
  make_data_folder(data);

  QVERIFY(lay_out_user_folder(user, data));
  QCOMPARE(read(user + "/tallamor.set"), QByteArray("delivered settings"));
  QCOMPARE(read(user + "/tm_wave.def"), QByteArray("delivered descriptions"));
  QCOMPARE(read(user + "/tm_wave.set"), QByteArray("delivered descriptions"));
  QCOMPARE(read(user + "/Sample Lists/Sample List 2.spl"), QByteArray("list two"));
  QVERIFY(QFileInfo(user + "/Wave Files").isDir());
  QVERIFY(!QFileInfo::exists(user + "/titlepage.svg"));  // read from the data folder
  // The user's copies can be changed although the delivered files cannot.
  QVERIFY(QFileInfo(user + "/tallamor.set").isWritable());

  // What the user has there is never replaced, and a removed sample list
  // does not come back.
  touch(user + "/tallamor.set", "mine");
  touch(user + "/tm_wave.set", "my descriptions");
  QVERIFY(QFile::remove(user + "/Sample Lists/Sample List 1.spl"));
  QVERIFY(lay_out_user_folder(user, data));
  QCOMPARE(read(user + "/tallamor.set"), QByteArray("mine"));
  QCOMPARE(read(user + "/tm_wave.set"), QByteArray("my descriptions"));
  QVERIFY(!QFileInfo::exists(user + "/Sample Lists/Sample List 1.spl"));
}

QTEST_GUILESS_MAIN(ProgramFoldersTest)
#include "tst_program_folders.moc"
