// The settings file: layout, round trip, read and write failures, ranges.
#include <QProcess>
#include <QtTest>
#include <csignal>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "core/app_settings.h"
#include "app/application.h"
#include "core/file_errors.h"
#include "core/settings_file.h"
#include "test_support.h"

using namespace tallamor;
using tallamor::test::ModalAnswerer;
using tallamor::test::ProgramFolderFixture;

using tallamor::test::FileSizeLimit;

namespace {

// Makes a folder read-only while it lives: by its permission bits for an
// ordinary user, by a read-only bind mount for the superuser (whom permission
// bits do not stop).
class ReadOnlyFolder {
 public:
  // Mode 0555 lets the folder be read and entered but not changed. The superuser's way takes two
  // steps: binding the folder onto itself makes it a mount of its own, and the remount can then
  // turn that mount alone read-only. If a step fails, ready() is false and the caller has to skip
  // its test.
  explicit ReadOnlyFolder(const QString& path) : path_(path) {
    if (geteuid() != 0) {
      ready_ = chmod(QFile::encodeName(path).constData(), 0555) == 0;
      return;
    }
    // Kept apart from ready_ because the bind can work and the remount fail; the folder must still
    // be unmounted then.
    mounted_ = QProcess::execute(QStringLiteral("mount"), {QStringLiteral("--bind"), path, path}) == 0;
    ready_ = mounted_ && QProcess::execute(QStringLiteral("mount"), {QStringLiteral("-o"), QStringLiteral("remount,ro,bind"),
                                                                    path}) == 0;
  }
  // Undoes whichever way was taken, so that the folder can be emptied and removed afterwards. The
  // permission way sets 0755 and does not bring back an earlier mode.
  ~ReadOnlyFolder() {
    if (mounted_)
      QProcess::execute(QStringLiteral("umount"), {path_});
    else
      chmod(QFile::encodeName(path_).constData(), 0755);
  }
  bool ready() const { return ready_; }

 private:
  QString path_;
  bool mounted_ = false;
  bool ready_ = false;
};

// Fills the three parts of the file with values that are easy to tell apart. The delay, scramble
// speed and search level lie inside the ranges that repair_ranges keeps, so a start of the program
// hands them on unchanged.
void fill(AppSettings& s, PasswordCodes& codes, HallOfFameTable& hof) {
  s.list_path = QStringLiteral("/home/teacher/lists/week 3, spring.spl");
  s.word_view = kOn;
  s.flash_delay = 12;
  s.sound = kOn;
  s.sound_board = kOn;
  s.scramble_speed = 4500;
  s.search_level = 6;
  // The comma and the two blanks at the end would be lost if the text were written without quotes
  // or trimmed on the way.
  s.reserved_1 = QStringLiteral("keep me, exactly  ");
  s.graphics_theme = 2;
  s.protect_list_editor = 1;
  // The lowest value 16 bits can hold.
  s.reserved_2 = -32768;
  s.default_feedback = kOn;
  s.alphabet_case = 2;
  // Too large for 16 bits, so a reader that narrowed this field would be found out.
  s.reserved_3 = 123456789;
  s.reserved_4 = QStringLiteral("Ünïcödé ok");
  s.sign_in_sound = kOn;
  // Gives -3000, -2000, -1000, 0 and so on, so negative codes and a zero are both covered.
  for (int i = 0; i < kPasswordLength; ++i) codes[i] = static_cast<std::int16_t>(i * 1000 - 3000);
  // Name and score both depend on the table and the rank, so a record that lands in the wrong
  // place is noticed. Table 4, rank index 9 gets "PLAYER 4-9" and 900 - 90 - 4 = 806.
  for (int k = 0; k < kActivityKinds; ++k)
    for (int r = 0; r < kHallOfFameRanks; ++r)
      hof.tables[k][r] = {QStringLiteral("PLAYER %1-%2").arg(k).arg(r), static_cast<std::int16_t>(900 - r * 10 - k),
                          QStringLiteral("%1 Words").arg(r + k + 1)};
}

}  // namespace

class SettingsFileTest : public QObject {
  Q_OBJECT
 private slots:
  // Qt Test calls this before each test function and each data row. Settings, codes and Hall of
  // Fame are shared by the whole program, so without it one test would start with what the last
  // one left.
  void init() {
    app_settings() = AppSettings{};
    password_codes() = PasswordCodes{};
    hall_of_fame() = HallOfFameTable{};
  }
  void layout_is_62_crlf_lines();
  void round_trip_keeps_every_field();
  void hall_of_fame_record_order();
  void missing_file_reports_53_and_saves_whole_file();
  void short_file_keeps_what_was_read();
  void failed_write_keeps_previous_file();
  void out_of_range_values_take_defaults();
  void windows_name_data();
  void windows_name();
  void double_quote_in_a_name_shifts_no_record();
  void save_leftover_names_data();
  void save_leftover_names();
  void users_files_survive_the_start_data();
  void users_files_survive_the_start();
  void leftover_of_a_killed_save_is_removed_at_start();
  void read_only_folder_is_reported_once_at_start();
};

void SettingsFileTest::layout_is_62_crlf_lines() {
  AppSettings s;
  PasswordCodes codes{};
  HallOfFameTable hof;
  fill(s, codes, hof);
  const QByteArray bytes = write_settings(s, codes, hof);
  QVERIFY(bytes.endsWith("\r\n"));
  QCOMPARE(bytes.count("\r\n"), 62);
  // The same count as for the pairs above, so no line ends in a bare line feed.
  QCOMPARE(bytes.count('\n'), 62);
  // Splitting at the line feed leaves the carriage return on each piece, which is why the first
  // line is expected to end in one.
  const QList<QByteArray> lines = bytes.split('\n');
  QCOMPARE(lines[0], QByteArray("\"/home/teacher/lists/week 3, spring.spl\"\r"));
  // Line 2 starts with the four presentation flags in zones of 14.
  QVERIFY(lines[1].startsWith(" 0            -1            " " 0            " " 0            " " 12 "));
  // Line 3: twelve codes, then the first Hall of Fame record.
  QVERIFY(lines[2].startsWith("-3000         -2000         -1000          0 "));
  QVERIFY(lines[2].contains("\"PLAYER 0-0\""));
  QVERIFY(lines[61].startsWith("\"PLAYER 4-9\""));  // last record: rank 10 of Word Search
}

void SettingsFileTest::round_trip_keeps_every_field() {
  AppSettings s;
  PasswordCodes codes{};
  HallOfFameTable hof;
  fill(s, codes, hof);
  const QByteArray bytes = write_settings(s, codes, hof);

  AppSettings s2;
  PasswordCodes codes2{};
  HallOfFameTable hof2;
  QCOMPARE(read_settings(bytes, {&s2, &codes2, &hof2}), 0);
  QCOMPARE(s2, s);
  QCOMPARE(codes2, codes);
  QCOMPARE(hof2, hof);
  // Comparing the bytes as well catches a difference that the comparisons of the values might not
  // look at.
  QCOMPARE(write_settings(s2, codes2, hof2), bytes);
}

void SettingsFileTest::hall_of_fame_record_order() {
  HallOfFameTable hof;
  hof.of(ActivityKind::SentenceCorrect)[0].player_name = QStringLiteral("THIRD");
  hof.of(ActivityKind::WordSearch)[0].player_name = QStringLiteral("SIXTH");
  hof.of(ActivityKind::Words)[1].player_name = QStringLiteral("SEVENTH");
  const QList<QByteArray> lines = write_settings(AppSettings{}, PasswordCodes{}, hof).split('\n');
  QVERIFY(lines[4].startsWith("\"THIRD\""));
  QVERIFY(lines[7].startsWith("\"SIXTH\""));
  QVERIFY(lines[8].startsWith("\"SEVENTH\""));
}

void SettingsFileTest::missing_file_reports_53_and_saves_whole_file() {
  ProgramFolderFixture folder;
  // Must exist before the start, because a message box waits for an answer and would hold up the
  // test.
  ModalAnswerer answers;
  initialise_application();
  // The settings message comes first; the feedback voices may add their own
  // about the missing descriptions file.
  QVERIFY(answers.answered() >= 1);
  QCOMPARE(answers.texts()[0], QStringLiteral("Settings File Read Error  53"));
  QCOMPARE(answers.titles()[0], QStringLiteral("Tallamor "));
  QCOMPARE(answers.texts().filter("Settings File Read Error").size(), 1);
  // Remembered so that the save below can be shown to add no message, however many the start
  // brought.
  const int at_start = answers.answered();
  QVERIFY(app_settings().list_path.isEmpty());
  QVERIFY(hall_of_fame().of(ActivityKind::Words)[0].empty());
  // Out-of-range zeros are replaced so the windows can use them.
  QCOMPARE(app_settings().flash_delay, kDefaultFlashDelay);
  QCOMPARE(app_settings().word_view, kOff);
  save_settings();
  QCOMPARE(answers.answered(), at_start);
  const QByteArray written = folder.read(QStringLiteral("tallamor.set"));
  QCOMPARE(written.count("\r\n"), 62);
}

void SettingsFileTest::short_file_keeps_what_was_read() {
  ProgramFolderFixture folder;
  AppSettings s;
  PasswordCodes codes{};
  HallOfFameTable hof;
  fill(s, codes, hof);
  QByteArray bytes = write_settings(s, codes, hof);
  // Cut inside the Hall of Fame: after rank 1 of Words and Sentence Complete.
  const QList<QByteArray> lines = bytes.split('\n');
  QByteArray cut;
  // Four lines hold the path, the settings, the codes with Words at rank 1, and Sentence Complete
  // at rank 1. The reader then looks for Sentence Correct and meets the end of the file.
  for (int i = 0; i < 4; ++i) cut += lines[i] + '\n';
  folder.write(QStringLiteral("tallamor.set"), cut);

  ModalAnswerer answers;
  // Planted before the start to show that a record the file no longer holds is left alone and not
  // cleared.
  hall_of_fame().of(ActivityKind::SentenceCorrect)[0].player_name = QStringLiteral("OLD");
  initialise_application();
  // The same 62 as kInputPastEnd, the code for reading past the end.
  QCOMPARE(answers.texts()[0], QStringLiteral("Settings File Read Error  62"));
  QCOMPARE(app_settings().scramble_speed, 4500);
  QCOMPARE(app_settings().reserved_4, s.reserved_4);
  QCOMPARE(hall_of_fame().of(ActivityKind::SentenceComplete)[0], hof.of(ActivityKind::SentenceComplete)[0]);
  QCOMPARE(hall_of_fame().of(ActivityKind::SentenceCorrect)[0].player_name, QStringLiteral("OLD"));
}

void SettingsFileTest::failed_write_keeps_previous_file() {
  ProgramFolderFixture folder;
  {
    // Lives only in this block and takes the messages about the missing file. The one created
    // further down therefore counts from zero.
    ModalAnswerer answers;
    initialise_application();
  }
  app_settings().list_path = QStringLiteral("first.spl");
  save_settings();
  const QByteArray before = folder.read(QStringLiteral("tallamor.set"));
  QVERIFY(before.startsWith("\"first.spl\""));

  // Writes that fail part way (a file size limit acts like a full disk, for
  // every user): the message comes and the old file stays whole.
  app_settings().list_path = QStringLiteral("second.spl");
  ModalAnswerer answers;
  {
    // The block ends the limit before the old file is read back and before the test writes
    // anything else. 256 bytes are far less than 62 lines need, so the write stops part way.
    FileSizeLimit limit(256);
    save_settings();
  }
  QCOMPARE(answers.answered(), 1);
  // Only the beginning is compared, which leaves the error number at the end open.
  QVERIFY2(answers.texts()[0].startsWith("Settings File Write Error  "), qPrintable(answers.texts()[0]));
  QCOMPARE(folder.read(QStringLiteral("tallamor.set")), before);
}

// A value outside its range is replaced by the default and not moved to the nearest limit: search
// level 7 becomes 1, although 6 would be allowed. The second half shows that 1, 5000 and 6 are
// still accepted as they stand.
void SettingsFileTest::out_of_range_values_take_defaults() {
  AppSettings s;
  s.flash_delay = 0;
  s.scramble_speed = 9;
  s.search_level = 7;
  s.graphics_theme = 5;
  repair_ranges(s);
  QCOMPARE(s.flash_delay, std::int16_t(3));
  QCOMPARE(s.scramble_speed, std::int16_t(50));
  QCOMPARE(s.search_level, std::int16_t(1));
  QCOMPARE(s.graphics_theme, std::int16_t(0));
  s.flash_delay = 1;
  s.scramble_speed = 5000;
  s.search_level = 6;
  repair_ranges(s);
  QCOMPARE(s.flash_delay, std::int16_t(1));
  QCOMPARE(s.scramble_speed, std::int16_t(5000));
  QCOMPARE(s.search_level, std::int16_t(6));
}

// Within a major version, higher minor numbers share the last name given: 5.2 is still Windows XP
// and 6.2 still Windows 7. A major version that has no name leaves "Windows " with its blank at
// the end.
void SettingsFileTest::windows_name_data() {
  QTest::addColumn<int>("major");
  QTest::addColumn<int>("minor");
  QTest::addColumn<QString>("name");
  QTest::newRow("4.0") << 4 << 0 << "Windows 95";
  QTest::newRow("4.10") << 4 << 10 << "Windows 98";
  QTest::newRow("4.90") << 4 << 90 << "Windows 98";
  QTest::newRow("5.0") << 5 << 0 << "Windows 2000";
  QTest::newRow("5.1") << 5 << 1 << "Windows XP";
  QTest::newRow("5.2") << 5 << 2 << "Windows XP";
  QTest::newRow("6.0") << 6 << 0 << "Windows Vista";
  QTest::newRow("6.1") << 6 << 1 << "Windows 7";
  QTest::newRow("6.2") << 6 << 2 << "Windows 7";
  QTest::newRow("10.0") << 10 << 0 << "Windows ";
}

void SettingsFileTest::windows_name() {
  QFETCH(int, major);
  QFETCH(int, minor);
  QFETCH(QString, name);
  QCOMPARE(windows_name_for(major, minor), name);
}

void SettingsFileTest::double_quote_in_a_name_shifts_no_record() {
  AppSettings s;
  PasswordCodes codes{};
  HallOfFameTable hof;
  fill(s, codes, hof);
  hof.of(ActivityKind::Words)[0].player_name = QStringLiteral("JO \"JJ\" LEE");
  // Nothing is left of this name, but its item must still be written as an empty text. Otherwise
  // the next field would be read as the name and each one behind it would move up.
  hof.of(ActivityKind::Words)[1].player_name = QStringLiteral("\"");
  const QByteArray bytes = write_settings(s, codes, hof);
  QCOMPARE(bytes.count("\r\n"), 62);

  AppSettings s2;
  PasswordCodes codes2{};
  HallOfFameTable hof2;
  QCOMPARE(read_settings(bytes, {&s2, &codes2, &hof2}), 0);
  QCOMPARE(hof2.of(ActivityKind::Words)[0].player_name, QStringLiteral("JO JJ LEE"));
  QCOMPARE(hof2.of(ActivityKind::Words)[1].player_name, QString());
  // Every other record and field in its place; writing again spreads nothing.
  hof.of(ActivityKind::Words)[0].player_name = QStringLiteral("JO JJ LEE");
  hof.of(ActivityKind::Words)[1].player_name.clear();
  QCOMPARE(hof2, hof);
  QCOMPARE(s2, s);
  QCOMPARE(codes2, codes);
  QCOMPARE(write_settings(s2, codes2, hof2), write_settings(s, codes, hof));
}

// A leftover's name is a dot, a name of 1 to 64 characters, ".tallamor-save-" in small letters,
// and exactly six letters or digits with nothing behind them. The rows step just over each of
// these limits, because a name that matches by mistake would have a user's file deleted at the
// next start.
void SettingsFileTest::save_leftover_names_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<bool>("leftover");
  QTest::newRow("settings") << ".tallamor.set.tallamor-save-aBcDe9" << true;
  QTest::newRow("recording") << ".CANADA.WAV.tallamor-save-000000" << true;
  QTest::newRow("a name of 64") << "." + QString(64, QLatin1Char('n')) + ".tallamor-save-zzzzzz" << true;
  QTest::newRow("a name of 65") << "." + QString(65, QLatin1Char('n')) + ".tallamor-save-zzzzzz" << false;
  QTest::newRow("no name") << ".tallamor-save-abcdef" << false;
  QTest::newRow("no leading dot") << "tallamor.set.tallamor-save-abcdef" << false;
  QTest::newRow("five letters") << ".tallamor.set.tallamor-save-abcde" << false;
  QTest::newRow("seven letters") << ".tallamor.set.tallamor-save-abcdefg" << false;
  QTest::newRow("punctuation") << ".tallamor.set.tallamor-save-ab-def" << false;
  QTest::newRow("marker in capitals") << ".tallamor.set.TALLAMOR-SAVE-abcdef" << false;
  QTest::newRow("something after") << ".tallamor.set.tallamor-save-abcdef.txt" << false;
  QTest::newRow("the file itself") << "tallamor.set" << false;
  // Names users give their copies: none is a leftover.
  for (const char* name : {"tallamor.set.backup", "tallamor.set.2024v1", "tallamor.set.Qx7TzA", "CAT.WAV.backup",
                           "DOG.WAV.old001", "words.spl.backup", "report.backup", "places.sqlite", "build.gradle",
                           "essay.final1", ".bashrc", ".config"})
    QTest::newRow(name) << name << false;
}

void SettingsFileTest::save_leftover_names() {
  QFETCH(QString, name);
  QFETCH(bool, leftover);
  QCOMPARE(is_save_leftover(name), leftover);
  // Every temporary name a save makes has the shape, whatever the target.
  const QString temporary = save_temporary_name(name);
  // This holds for the long rows too: a target name of more than 64 characters has to be shortened
  // in the temporary one, or the next start would not recognise it.
  QVERIFY2(is_save_leftover(temporary), qPrintable(temporary));
  // The result is a bare file name, so the caller decides the folder by joining it to a path.
  QCOMPARE(QFileInfo(temporary).path(), QStringLiteral("."));
}

void SettingsFileTest::users_files_survive_the_start_data() {
  QTest::addColumn<QString>("list_name");
  QTest::newRow("list file") << "words.spl";
  // The start also clears leftovers in the folder of the last list. If the list's name were used
  // as a search pattern, a star would match every file there.
  QTest::newRow("list path ending in a wildcard") << "*";
}

void SettingsFileTest::users_files_survive_the_start() {
  QFETCH(QString, list_name);
  ProgramFolderFixture folder;
  QTemporaryDir list_folder;  // the list's folder, apart from the program's
  QVERIFY(list_folder.isValid());
  AppSettings s;
  PasswordCodes codes{};
  HallOfFameTable hof;
  fill(s, codes, hof);
  s.list_path = QDir(list_folder.path()).filePath(list_name);
  const QByteArray settings = write_settings(s, codes, hof);
  folder.write(QStringLiteral("tallamor.set"), settings);

  // Several of these come close to the shape: "tallamor.set.Qx7TzA" and "tm_wave.set.HJKLmn" end
  // in six letters or digits but lack the leading dot and the marker.
  const QStringList kept{"tallamor.set.backup", "tallamor.set.2024v1", "tallamor.set.Qx7TzA", "tm_wave.set.HJKLmn",
                         "Wave Files/CAT.WAV", "Wave Files/CAT.WAV.backup", "Wave Files/DOG.WAV.old001"};
  const QStringList kept_beside_list{"words.spl", "words.spl.backup", "report.backup", "places.sqlite",
                                     "build.gradle", "essay.final1"};
  // Leftovers of the program's own saves, named as a save names them.
  const QStringList leftovers{save_temporary_name(QStringLiteral("tallamor.set")),
                              save_temporary_name(QStringLiteral("tm_wave.set")),
                              "Wave Files/" + save_temporary_name(QStringLiteral("CAT.WAV"))};
  const QString leftover_beside_list = save_temporary_name(QStringLiteral("words.spl"));
  for (const QString& name : kept + leftovers) folder.write(name, "user data");
  const QDir list_dir(list_folder.path());
  for (const QString& name : kept_beside_list + QStringList{leftover_beside_list}) {
    QFile file(list_dir.filePath(name));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("user data");
  }
  // Named like leftovers but no plain files: a folder, and a link to a file
  // that must stay.
  const QString folder_named_so = save_temporary_name(QStringLiteral("folder"));
  const QString link_named_so = save_temporary_name(QStringLiteral("link"));
  QVERIFY(QDir(folder.path()).mkpath(folder_named_so));
  // The link points to one of the kept files, so the last check can show that its contents came to
  // no harm.
  QVERIFY(QFile::link(folder.file(QStringLiteral("tallamor.set.backup")), folder.file(link_named_so)));

  ModalAnswerer answers;
  initialise_application();
  QCOMPARE(app_settings().list_path, s.list_path);
  for (const QString& name : kept) {
    QVERIFY2(QFile::exists(folder.file(name)), qPrintable(name));
    // The contents are compared too, as a file that was emptied or written anew would still exist.
    QCOMPARE(folder.read(name), QByteArray("user data"));
  }
  for (const QString& name : kept_beside_list) QVERIFY2(list_dir.exists(name), qPrintable(name));
  for (const QString& name : leftovers) QVERIFY2(!QFile::exists(folder.file(name)), qPrintable(name));
  QVERIFY2(!list_dir.exists(leftover_beside_list), qPrintable(leftover_beside_list));
  QVERIFY(QFileInfo(folder.file(folder_named_so)).isDir());
  QVERIFY(QFileInfo(folder.file(link_named_so)).isSymLink());
  QCOMPARE(folder.read(QStringLiteral("tallamor.set.backup")), QByteArray("user data"));
}

void SettingsFileTest::leftover_of_a_killed_save_is_removed_at_start() {
  ProgramFolderFixture folder;
  AppSettings s;
  PasswordCodes codes{};
  HallOfFameTable hof;
  fill(s, codes, hof);
  const QByteArray settings = write_settings(s, codes, hof);
  QCOMPARE(write_whole_file(folder.file(QStringLiteral("tallamor.set")), settings), 0);
  // Leftovers start with a dot, so they are listed only with QDir::Hidden. That one name is found
  // here shows that a save that succeeds cleans up after itself.
  QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"tallamor.set"});

  // A save killed part way: a child process writes past its file size limit,
  // and the signal that brings ends it at once, as a kill would.
  const pid_t child = fork();
  QVERIFY(child >= 0);
  // The child must leave through _exit. A normal return would run the parent's clean-up a second
  // time, removing the test folder and reporting results twice.
  if (child == 0) {
    // Ending inside the signal handler gives write_whole_file no chance to remove its temporary
    // file, as in a real kill. Status 3 tells this ending from the 0 of a write that came back.
    std::signal(SIGXFSZ, [](int) { _exit(3); });
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    // Only the soft limit is lowered; the hard one stays as getrlimit returned it.
    limit.rlim_cur = 100;
    setrlimit(RLIMIT_FSIZE, &limit);
    // Twice the settings is far more than 100 bytes and also differs from the file in place, so a
    // replaced file would be noticed.
    write_whole_file(QDir(QDir::currentPath()).filePath(QStringLiteral("tallamor.set")), settings + settings);
    _exit(0);
  }
  int status = 0;
  QCOMPARE(waitpid(child, &status, 0), child);
  QVERIFY(WIFEXITED(status));
  QCOMPARE(WEXITSTATUS(status), 3);
  QCOMPARE(folder.read(QStringLiteral("tallamor.set")), settings);  // the old file whole
  const QStringList left = QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
  // The old settings file and the one temporary file the child left behind.
  QCOMPARE(left.size(), 2);
  const QString leftover = left.filter(QStringLiteral("tallamor-save")).value(0);
  QVERIFY2(is_save_leftover(leftover), qPrintable(leftover));
  QVERIFY(leftover.startsWith(QStringLiteral(".tallamor.set.")));

  ModalAnswerer answers;
  initialise_application();
  QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"tallamor.set"});
  QCOMPARE(folder.read(QStringLiteral("tallamor.set")), settings);
  QCOMPARE(app_settings().list_path, s.list_path);
}

void SettingsFileTest::read_only_folder_is_reported_once_at_start() {
  ProgramFolderFixture folder;
  {
    ModalAnswerer answers;
    initialise_application();
    app_settings().list_path = QStringLiteral("kept.spl");
    // Puts a good settings file in place while the folder can still be written; the rest of the
    // test depends on it.
    save_settings();
  }
  const QByteArray before = folder.read(QStringLiteral("tallamor.set"));
  // Clears the values in memory, so the path found after the next start must have come from the
  // file.
  app_settings() = AppSettings{};

  // Declared after the folder and so destroyed before it, which makes the folder writable again in
  // time for its removal.
  ReadOnlyFolder read_only(folder.path());
  if (!read_only.ready()) QSKIP("this machine cannot make a folder read-only");
  ModalAnswerer answers;
  initialise_application();
  // The start may have other things to report, such as a missing descriptions file, so only
  // messages about saving are counted.
  const QStringList told = answers.texts().filter(QStringLiteral("cannot be saved"));
  QCOMPARE(told.size(), 1);
  QCOMPARE(told[0], kReadOnlyFolderMessage + QStringLiteral("\r\n\r\n") + QDir::toNativeSeparators(folder.path()));
  // The bare name kept.spl has become a full path inside the program's folder by the time the
  // start is over.
  QCOMPARE(app_settings().list_path, folder.file(QStringLiteral("kept.spl")));  // the run goes on with its settings
  // The end of the run says nothing more, and the old file stays whole.
  const int at_start = answers.answered();
  app_settings().list_path = QStringLiteral("changed.spl");
  save_settings();
  // Gives a message that was only queued by the save time to appear before the count.
  QTest::qWait(50);
  QCOMPARE(answers.answered(), at_start);
  QCOMPARE(folder.read(QStringLiteral("tallamor.set")), before);
}

// Message boxes are widgets and need a full application object, so the variant without a screen
// used for the item tests would not do here.
QTEST_MAIN(SettingsFileTest)
#include "tst_settings_file.moc"
