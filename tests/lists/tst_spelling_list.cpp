// List files: row counts, blanks, commas, accented letters, and the paths
// that cannot become the current list's.
#include <QtTest>

#include "core/cp1252.h"
#include "lists/spelling_list.h"
#include "test_support.h"

using namespace tallamor;
using tallamor::test::list_file_of_rows;

// Checks the list file format in both directions, and which paths are accepted for a list. Reading
// takes bytes and fills a SpellingList, returning 0 or an error number; writing turns a list back
// into bytes, and the round trip joins the two. Row counts and paths run as data tables, where
// each _data function feeds the test of the same name. Nothing touches the disk: files are byte
// arrays and paths are plain strings.
class SpellingListTest : public QObject {
  Q_OBJECT
 private slots:
  void row_counts_data();
  void row_counts();
  void items_read_exactly();
  void writer_trims_and_round_trips();
  void path_problem_data();
  void path_problem();
};

// Files of 25 rows, or of 32 and more, are accepted; the shorter and in-between counts tried here
// give error 62. The expected words stay empty for refused files, as they are not compared. Words
// are numbered from 0, so a 25-row file ends with "w24" and leaves row 25 empty.
void SpellingListTest::row_counts_data() {
  QTest::addColumn<int>("rows");
  QTest::addColumn<int>("error");
  QTest::addColumn<QString>("row24");
  QTest::addColumn<QString>("row25");
  QTest::newRow("24") << 24 << 62 << "" << "";
  QTest::newRow("25") << 25 << 0 << "w24" << "";
  QTest::newRow("26") << 26 << 62 << "" << "";
  QTest::newRow("31") << 31 << 62 << "" << "";
  QTest::newRow("32") << 32 << 0 << "w24" << "w25";
  QTest::newRow("33") << 33 << 0 << "w24" << "w25";
  QTest::newRow("empty file") << 0 << 62 << "" << "";
}

void SpellingListTest::row_counts() {
  QFETCH(int, rows);
  QFETCH(int, error);
  QFETCH(QString, row24);
  QFETCH(QString, row25);
  SpellingList list;
  QCOMPARE(read_spelling_list(list_file_of_rows(rows), list), error);
  // After an error the list's contents are not examined; only the return value counts.
  if (error != 0) return;
  QCOMPARE(list.rows[24].word, row24);
  QCOMPARE(list.rows[25].word, row25);
  // A 33rd row is ignored: row 31 still holds "w31".
  QCOMPARE(list.rows[31].word, rows >= 32 ? QStringLiteral("w31") : QString());
}

void SpellingListTest::items_read_exactly() {
  // Spaces inside the quotes are kept and those outside skipped. Items may be parted by spaces, by
  // a comma or by nothing: the two quotes before x.wav end one item and begin the next, and are
  // not an escaped quote. Commas and semicolons inside an item are plain text.
  QByteArray file = "   \"  cat \"   \"kat\",\"catt\"  \"The *, sat; on \"\"x.wav\"\r\n";
  // This row ends in a bare line feed, unlike the others, and its accented letters are single
  // CP1252 bytes.
  file += encode_cp1252(QStringLiteral("\"café\" \"cafe\" \"caffé\" \"Un * au lait.\" \"CAFÉ.WAV\"\n"));
  // Fills the file up to 32 rows, because two rows alone would be refused.
  for (int i = 2; i < 32; ++i) file += "\"\"            \"\"            \"\"            \"\"            \"\"\r\n";
  SpellingList list;
  QCOMPARE(read_spelling_list(file, list), 0);
  QCOMPARE(list.rows[0].word, QStringLiteral("  cat "));
  QCOMPARE(list.rows[0].misspell_2, QStringLiteral("catt"));
  QCOMPARE(list.rows[0].sentence, QStringLiteral("The *, sat; on "));
  QCOMPARE(list.rows[0].pronounce, QStringLiteral("x.wav"));
  QCOMPARE(list.rows[1].word, QStringLiteral("café"));
  QCOMPARE(list.rows[1].pronounce, QStringLiteral("CAFÉ.WAV"));
  QVERIFY(list.rows[2].word.isEmpty());
}

void SpellingListTest::writer_trims_and_round_trips() {
  SpellingList list;
  list.rows[0] = {QStringLiteral("  niño "), QStringLiteral("nino"), QStringLiteral("ninyo"),
                  QStringLiteral(" El * juega, y ríe. "), QStringLiteral("NINO.WAV")};
  list.rows[7] = {QStringLiteral("über"), {}, {}, {}, {}};
  const QByteArray bytes = write_spelling_list(list);
  // Empty rows are written as well, which is how "über" is still in row 7 after reading back.
  QCOMPARE(bytes.count("\r\n"), 32);
  // Items are trimmed at their ends only, then padded with spaces to the next multiple of 14,
  // quotes included: "niño" takes 6 + 8, "ninyo" 7 + 7, and the sentence 20 + 8 = 28.
  QVERIFY(bytes.startsWith(encode_cp1252(QStringLiteral("\"niño\"        \"nino\"        \"ninyo\"       "
                                                        "\"El * juega, y ríe.\"        \"NINO.WAV\"\r\n"))));
  SpellingList back;
  QCOMPARE(read_spelling_list(bytes, back), 0);
  QCOMPARE(back.rows[0].word, QStringLiteral("niño"));
  QCOMPARE(back.rows[0].sentence, QStringLiteral("El * juega, y ríe."));
  QCOMPARE(back.rows[7].word, QStringLiteral("über"));
  // Writing what was read gives the same bytes, since the trimming has nothing left to remove.
  QCOMPARE(write_spelling_list(back), bytes);
}

// Only a double quote is refused, whether in folder or file name. A single quote passes, and so
// does an empty path.
void SpellingListTest::path_problem_data() {
  QTest::addColumn<QString>("path");
  QTest::addColumn<bool>("refused");
  QTest::newRow("plain path") << "/home/pat/lists/week 1.spl" << false;
  QTest::newRow("no path") << "" << false;
  QTest::newRow("single quote") << "/home/pat/Pat's lists/week.spl" << false;
  QTest::newRow("double quote in the folder") << "/home/pat/say \"hi\"/week.spl" << true;
  QTest::newRow("double quote in the name") << "/home/pat/\"week\".spl" << true;
}

void SpellingListTest::path_problem() {
  QFETCH(QString, path);
  QFETCH(bool, refused);
  const std::optional<QString> problem = list_path_problem(path);
  QCOMPARE(problem.has_value(), refused);
  // An accepted path has no message, so the optional must not be dereferenced below.
  if (!refused) return;
  QVERIFY2(problem->startsWith(QStringLiteral("This list cannot be opened: its name or folder contains a double "
                                              "quote (\"), which Tallamor cannot remember.")),
           qPrintable(*problem));
  // The refused path stands last, after a blank line, exactly as given.
  QVERIFY(problem->endsWith(QStringLiteral("\r\n\r\n") + path));
}

QTEST_MAIN(SpellingListTest)
#include "tst_spelling_list.moc"
