// The settings file: layout, round trip, read and write failures, ranges.
#include <QtTest>

#include "app/app_settings.h"
#include "app/application.h"
#include "app/settings_file.h"
#include "test_support.h"

using namespace tallamor;
using tallamor::test::ModalAnswerer;
using tallamor::test::ProgramFolderFixture;

using tallamor::test::FileSizeLimit;

namespace {

// Gives the fields values that are easily lost or mixed up: a comma inside a path, trailing
// blanks, letters outside ASCII, the lowest 16-bit number. Names and scores differ by kind and
// rank, so a record that lands in the wrong place shows: kind 4 at rank index 9 is "PLAYER 4-9"
// with 806 points.
void fill(AppSettings& s, PasswordCodes& codes, HallOfFameTable& hof) {
  s.list_path = QStringLiteral("/home/teacher/lists/week 3, spring.spl");
  s.word_view = kOn;
  s.flash_delay = 12;
  s.sound = kOn;
  s.sound_board = kOn;
  s.scramble_speed = 4500;
  s.search_level = 6;
  s.reserved_1 = QStringLiteral("keep me, exactly  ");
  s.graphics_theme = 2;
  s.protect_list_editor = 1;
  s.reserved_2 = -32768;
  s.default_feedback = kOn;
  s.alphabet_case = 2;
  s.reserved_3 = 123456789;
  s.reserved_4 = QStringLiteral("Ünïcödé ok");
  s.sign_in_sound = kOn;
  for (int i = 0; i < kPasswordLength; ++i) codes[i] = static_cast<std::int16_t>(i * 1000 - 3000);
  for (int k = 0; k < kActivityKinds; ++k)
    for (int r = 0; r < kHallOfFameRanks; ++r)
      hof.tables[k][r] = {QStringLiteral("PLAYER %1-%2").arg(k).arg(r), static_cast<std::int16_t>(900 - r * 10 - k),
                          QStringLiteral("%1 Words").arg(r + k + 1)};
}

}  // namespace

class SettingsFileTest : public QObject {
  Q_OBJECT
 private slots:
  // Qt Test calls this before each test function. The three objects are shared by the whole
  // process, so without the reset the values one test loads or sets would reach the next.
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
};

void SettingsFileTest::layout_is_62_crlf_lines() {
  AppSettings s;
  PasswordCodes codes{};
  HallOfFameTable hof;
  fill(s, codes, hof);
  const QByteArray bytes = write_settings(s, codes, hof);
  QVERIFY(bytes.endsWith("\r\n"));
  QCOMPARE(bytes.count("\r\n"), 62);
  // The same count as for the pairs above means that no line feed stands without its carriage
  // return.
  QCOMPARE(bytes.count('\n'), 62);
  // Splitting at the line feed leaves the carriage return at the end of each piece, and one empty
  // piece after the last line.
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

  // The targets start from defaults, so a filled value that the reader skips shows up as a
  // difference.
  AppSettings s2;
  PasswordCodes codes2{};
  HallOfFameTable hof2;
  QCOMPARE(read_settings(bytes, {&s2, &codes2, &hof2}), 0);
  QCOMPARE(s2, s);
  QCOMPARE(codes2, codes);
  QCOMPARE(hof2, hof);
  QCOMPARE(write_settings(s2, codes2, hof2), bytes);
}

// Records go rank by rank, with the six kinds inside each rank. The first record shares the third
// line with the codes, so a record's index in the split list is 2 + 6 * rank + place, all from 0.
// Sentence Correct has place 2 and gives 4, Word Search has place 5 and gives 7, and the second
// rank of Words gives 2 + 6 + 0 = 8.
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
  ModalAnswerer answers;
  initialise_application();
  // The settings message comes first; the feedback voices may add their own
  // about the missing descriptions file.
  QVERIFY(answers.answered() >= 1);
  QCOMPARE(answers.texts()[0], QStringLiteral("Settings File Read Error  53"));
  QCOMPARE(answers.titles()[0], QStringLiteral("Tallamor "));
  QCOMPARE(answers.texts().filter("Settings File Read Error").size(), 1);
  // Remembered so that the save below can be shown to add no message, however many came at the
  // start.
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
  // Four lines are the list path, the settings, the codes with the first Words record, and the
  // first Sentence Complete record. Each piece still ends in its carriage return, so adding the
  // line feed restores the full line end.
  for (int i = 0; i < 4; ++i) cut += lines[i] + '\n';
  folder.write(QStringLiteral("tallamor.set"), cut);

  ModalAnswerer answers;
  // Must be set before the start-up read. The Sentence Correct record would be the next one after
  // the cut, so its old name surviving shows that a failed read leaves the records it did not
  // reach alone.
  hall_of_fame().of(ActivityKind::SentenceCorrect)[0].player_name = QStringLiteral("OLD");
  initialise_application();
  QCOMPARE(answers.texts()[0], QStringLiteral("Settings File Read Error  62"));
  QCOMPARE(app_settings().scramble_speed, 4500);
  QCOMPARE(app_settings().reserved_4, s.reserved_4);
  QCOMPARE(hall_of_fame().of(ActivityKind::SentenceComplete)[0], hof.of(ActivityKind::SentenceComplete)[0]);
  QCOMPARE(hall_of_fame().of(ActivityKind::SentenceCorrect)[0].player_name, QStringLiteral("OLD"));
}

void SettingsFileTest::failed_write_keeps_previous_file() {
  ProgramFolderFixture folder;
  {
    // This answerer lives only for the start-up messages about the missing file. The one made
    // later then counts nothing but the message of the failed save.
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
    // The limit is confined to this block so that it covers the save and not the checks that
    // follow.
    FileSizeLimit limit(256);
    save_settings();
  }
  QCOMPARE(answers.answered(), 1);
  // Only the start of the text is compared, which leaves the error number after it open.
  QVERIFY2(answers.texts()[0].startsWith("Settings File Write Error  "), qPrintable(answers.texts()[0]));
  QCOMPARE(folder.read(QStringLiteral("tallamor.set")), before);
}

// Each field is first put outside its range and must come back as its own default, which need not
// be the nearest limit: a search level of 7 becomes 1, not 6. The second half uses values that are
// still allowed, such as a speed of 5000, and they must come through unchanged.
void SettingsFileTest::out_of_range_values_take_defaults() {
  AppSettings s;
  s.flash_delay = 0;
  s.scramble_speed = 9;
  s.search_level = 7;
  s.graphics_theme = 5;
  repair_ranges(s);
  // QCOMPARE wants both sides to have the same type, hence the casts of the plain numbers.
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

// Some versions share a name: 4.90 gives the same as 4.10, 5.2 the same as 5.1, and 6.2 the same
// as 6.1. For 10.0 the result is the bare word with its trailing blank, not an empty string.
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

QTEST_MAIN(SettingsFileTest)
#include "tst_settings_file.moc"
