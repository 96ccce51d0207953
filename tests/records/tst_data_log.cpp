// The data log: the fixed-column record of a report card and its safe append.
#include <QtTest>
#include <sys/resource.h>

#include <csignal>

#include "access/signed_in_name.h"
#include "core/app_settings.h"
#include "records/activity_tally.h"
#include "records/data_log.h"
#include "records_test_support.h"
#include "test_support.h"

using namespace tallamor;

namespace {

const QString kListPath = QStringLiteral("C:\\Lists\\week 1.spl");

// Switches on at most one of the four option flags; any other letter leaves them at their
// defaults. The delay is stored whatever the letter, narrowed to 16 bits, but the expected lines
// print it only beside Flash Word.
AppSettings settings_with(const QString& option, int delay) {
  AppSettings settings;
  settings.list_path = kListPath;
  settings.flash_delay = static_cast<std::int16_t>(delay);
  if (option == QLatin1String("V")) settings.voice_only = kOn;
  if (option == QLatin1String("F")) settings.flash_word = kOn;
  if (option == QLatin1String("P")) settings.word_preview = kOn;
  if (option == QLatin1String("W")) settings.word_view = kOn;
  return settings;
}

}  // namespace

// The record rows check the text of a line without touching a file. The other tests append in a
// fixture folder: append_data_log tells of trouble in a modal window, append_whole_line by the
// number it returns, 0 when the line went in whole.
class DataLogTest : public QObject {
  Q_OBJECT
 private slots:
  void record_data();
  void record();
  void appends_whole_lines_in_windows_1252();
  void log_that_cannot_be_opened_is_reported_once();
  void disk_full_is_reported_and_leaves_the_file_as_it_was();
  void short_write_is_cut_back_to_the_previous_size();
};

// The columns, counted from 0: date at 0 with two blanks after it, name at 12, title at 33, score
// at 51, option at 57 and path at 71. The misspelled words follow, each after two blanks, and CR
// LF ends the line.
void DataLogTest::record_data() {
  QTest::addColumn<QString>("title");
  QTest::addColumn<QString>("words");
  QTest::addColumn<QString>("option");  // V voice only, F flash word, P word preview, W word view
  QTest::addColumn<int>("delay");
  QTest::addColumn<QString>("name");
  QTest::addColumn<int>("attempts");
  QTest::addColumn<int>("hints");
  QTest::addColumn<QString>("line");
  // clang-format off
  QTest::newRow("all right, score 100") << QStringLiteral("WORDS ") << QStringLiteral("apple+ bear+* cat+") << QStringLiteral("W") << 0 << QStringLiteral("SAM") << 0 << 0
                  << QStringLiteral("03-07-2024  SAM                  WORDS             100%  Word View     C:\\Lists\\week 1.spl\r\n");
  QTest::newRow("none right, hints marked") << QStringLiteral("WORDS ") << QStringLiteral("apple-* bear- cat-") << QStringLiteral("W") << 0 << QStringLiteral("SAM") << 0 << 0
                  << QStringLiteral("03-07-2024  SAM                  WORDS               0%  Word View     C:\\Lists\\week 1.spl  apple*  bear  cat\r\n");
  // 1 of 8 is 12.5, which rounds up to 13; rounding to the nearest even number would give 12.
  QTest::newRow("1 of 8 gives 13") << QStringLiteral("SENTENCE COMPLETE ") << QStringLiteral("a+ b- c- d- e- f- g- h-") << QStringLiteral("P") << 0 << QStringLiteral("SAM") << 0 << 0
                  << QStringLiteral("03-07-2024  SAM                  SENTENCE COMPLETE  13%  Word Preview  C:\\Lists\\week 1.spl  b  c  d  e  f  g  h\r\n");
  QTest::newRow("1 of 20 gives 5") << QStringLiteral("JOIN LETTERS ") << QStringLiteral("w0+ w1- w2- w3- w4- w5- w6- w7- w8- w9- w10- w11- w12- w13- w14- w15- w16- w17- w18- w19-") << QStringLiteral("V") << 0 << QStringLiteral("SAM") << 0 << 0
                  << QStringLiteral("03-07-2024  SAM                  JOIN LETTERS        5%  Voice Only    C:\\Lists\\week 1.spl  w1  w2  w3  w4  w5  w6  w7  w8  w9  w10  w11  w12  w13  w14  w15  w16  w17  w18  w19\r\n");
  // Word Search has no percentage: "n/a" fills the 14 characters of the option column and the six
  // of the score are left out, so the path starts at 65 instead of 71. Neither the flash option
  // nor the 18 attempts and 4 hints show.
  QTest::newRow("Word Search after New") << QStringLiteral("WORD SEARCH ") << QStringLiteral("w0+ w1+ w2+ w3+ w4+ w5+ w6+ w7+ w8+ w9+") << QStringLiteral("F") << 3 << QStringLiteral("SAM") << 18 << 4
                  << QStringLiteral("03-07-2024  SAM                  WORD SEARCH       n/a           C:\\Lists\\week 1.spl\r\n");
  QTest::newRow("Flash Delay 3") << QStringLiteral("WORD SCRAMBLE ") << QStringLiteral("ox+ ax-") << QStringLiteral("F") << 3 << QStringLiteral("SAM") << 0 << 0
                  << QStringLiteral("03-07-2024  SAM                  WORD SCRAMBLE      50%  Flash Word 3  C:\\Lists\\week 1.spl  ax\r\n");
  // "Flash Word 3" with its two blanks fills the 14 characters exactly; "Flash Word 12" needs 15
  // and moves the path one place to the right.
  QTest::newRow("Flash Delay 12 is 15 wide") << QStringLiteral("SENTENCE CORRECT ") << QStringLiteral("ox+ ax-*") << QStringLiteral("F") << 12 << QStringLiteral("SAM") << 0 << 0
                  << QStringLiteral("03-07-2024  SAM                  SENTENCE CORRECT   50%  Flash Word 12  C:\\Lists\\week 1.spl  ax*\r\n");
  QTest::newRow("hinted and right is not in the log") << QStringLiteral("WORDS ") << QStringLiteral("ox+* ax-") << QStringLiteral("W") << 0 << QStringLiteral("SAM") << 0 << 0
                  << QStringLiteral("03-07-2024  SAM                  WORDS              50%  Word View     C:\\Lists\\week 1.spl  ax\r\n");
  QTest::newRow("nobody signed in") << QStringLiteral("WORDS ") << QStringLiteral("ox+") << QStringLiteral("W") << 0 << QString() << 0 << 0
                  << QStringLiteral("03-07-2024                       WORDS             100%  Word View     C:\\Lists\\week 1.spl\r\n");
  // A name of 21 characters or more touches the title, so a reader has to go by column and not by
  // blanks.
  QTest::newRow("25-character name is cut to 21") << QStringLiteral("WORDS ") << QStringLiteral("ox-") << QStringLiteral("W") << 0 << QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY") << 0 << 0
                  << QStringLiteral("03-07-2024  ABCDEFGHIJKLMNOPQRSTUWORDS               0%  Word View     C:\\Lists\\week 1.spl  ox\r\n");
  // clang-format on
}

void DataLogTest::record() {
  QFETCH(QString, title);
  QFETCH(QString, words);
  QFETCH(QString, option);
  QFETCH(int, delay);
  QFETCH(QString, name);
  QFETCH(int, attempts);
  QFETCH(int, hints);
  QFETCH(QString, line);
  ActivityTally tally = test::tally_of(title, words);
  tally.search_attempts = attempts;
  tally.search_hints = hints;
  const QString got = data_log_line(tally, settings_with(option, delay), name, QDate(2024, 3, 7));
  QCOMPARE(got, line);
}

void DataLogTest::appends_whole_lines_in_windows_1252() {
  test::ProgramFolderFixture folder;
  run_time().ProgramFolder = folder.path();
  app_settings() = settings_with(QStringLiteral("W"), 0);
  const ActivityTally tally = test::tally_of(QStringLiteral("WORDS "), QStringLiteral("caf\u00e9+ na\u00efve-"));
  const QString name = QStringLiteral("Zo\u00eb");
  test::ModalAnswerer answerer;
  append_data_log(tally, app_settings(), name);
  append_data_log(tally, app_settings(), name);
  QCOMPARE(answerer.answered(), 0);
  const QByteArray bytes = folder.read(kDataLogFileName);
  const QList<QByteArray> lines = bytes.split('\n');
  QCOMPARE(lines.size(), 3);  // two records and nothing after the last line end
  QVERIFY(lines[2].isEmpty());
  const QByteArray date = card_date_text(QDate::currentDate()).toLatin1();
  // The last letter of the name is one byte here: 3 bytes and 18 blanks make the column of 21. In
  // UTF-8 the name would take 4 bytes.
  QVERIFY(lines[0].startsWith(date + "  Zo\xeb                  WORDS "));
  // The split took the line feed away, so the carriage return is last. The first word was right
  // and is not listed.
  QVERIFY(lines[0].endsWith("  na\xefve\r"));
  QCOMPARE(lines[0], lines[1]);
}

void DataLogTest::log_that_cannot_be_opened_is_reported_once() {
  test::ProgramFolderFixture folder;
  run_time().ProgramFolder = folder.path();
  // A folder of that name cannot be opened for writing, whatever rights the test runs with.
  QVERIFY(QDir(folder.path()).mkdir(kDataLogFileName));  // a folder where the file should be
  const ActivityTally tally = test::tally_of(QStringLiteral("WORDS "), QStringLiteral("ox+"));
  test::ModalAnswerer answerer;
  append_data_log(tally, app_settings(), QString());
  QCOMPARE(answerer.answered(), 1);
  QVERIFY2(answerer.texts()[0].startsWith(QStringLiteral("Data Log Write Error  7")), qPrintable(answerer.texts()[0]));
  QVERIFY(answerer.texts()[0].endsWith(QStringLiteral("\r\n\r\n") + QDir(folder.path()).filePath(kDataLogFileName)));
  QCOMPARE(answerer.titles()[0], QStringLiteral("Tallamor "));
}

void DataLogTest::disk_full_is_reported_and_leaves_the_file_as_it_was() {
  test::ProgramFolderFixture folder;
  QVERIFY(QFile::link(QStringLiteral("/dev/full"), folder.file(QStringLiteral("full.log"))));
  // /dev/full opens like a file and refuses each write with the error of a full disk, so the
  // failure comes after the opening.
  QCOMPARE(append_whole_line(folder.file(QStringLiteral("full.log")), QByteArray("a line\r\n")), 61);
}

void DataLogTest::short_write_is_cut_back_to_the_previous_size() {
  test::ProgramFolderFixture folder;
  const QByteArray first(100, 'a');
  folder.write(QStringLiteral("limited.log"), first);
  // Let the file grow by 20 bytes only: the write of a 150-byte line stops
  // part way, as on a disk that fills up.
  struct rlimit old_limit {};
  QCOMPARE(getrlimit(RLIMIT_FSIZE, &old_limit), 0);
  // Past the limit the system sends SIGXFSZ, which ends the process by default; when it is
  // ignored, the write comes back short or fails with an error.
  const auto old_handler = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit limit = old_limit;
  // Only the soft limit is lowered, since a lowered hard limit could not be raised again without
  // privileges. 100 bytes are there already, so 20 of the 150 fit.
  limit.rlim_cur = 120;
  QCOMPARE(setrlimit(RLIMIT_FSIZE, &limit), 0);
  const int error = append_whole_line(folder.file(QStringLiteral("limited.log")), QByteArray(148, 'b') + "\r\n");
  // Limit and handler go back before the comparisons, because a failing QCOMPARE leaves the
  // function at once.
  setrlimit(RLIMIT_FSIZE, &old_limit);
  std::signal(SIGXFSZ, old_handler);
  QCOMPARE(error, 61);
  // The 20 bytes that went in must be gone again, leaving the 100 of before.
  QCOMPARE(folder.read(QStringLiteral("limited.log")), first);
  // With room again the same line goes in whole.
  QCOMPARE(append_whole_line(folder.file(QStringLiteral("limited.log")), QByteArray(148, 'b') + "\r\n"), 0);
  QCOMPARE(folder.read(QStringLiteral("limited.log")), first + QByteArray(148, 'b') + "\r\n");
}

QTEST_MAIN(DataLogTest)
#include "tst_data_log.moc"
