// List files: row counts, blanks, commas, accented letters, and what a
// failed load leaves behind.
#include <QLabel>
#include <QtTest>

#include "core/app_settings.h"
#include "core/cp1252.h"
#include "lists/spelling_list.h"
#include "test_support.h"

using namespace tallamor;
using tallamor::test::ModalAnswerer;
using tallamor::test::ProgramFolderFixture;

namespace {

QByteArray rows_file(int rows) {
  QByteArray out;
  for (int i = 0; i < rows; ++i)
    out += QStringLiteral("\"w%1\"          \"m%1a\"        \"m%1b\"        \"A * here.\"   \"w%1.wav\"\r\n")
               .arg(i)
               .toLatin1();
  return out;
}

}  // namespace

class SpellingListTest : public QObject {
  Q_OBJECT
 private slots:
  void row_counts_data();
  void row_counts();
  void items_read_exactly();
  void writer_trims_and_round_trips();
  void failed_load_leaves_current_list();
  void successful_load_sets_caption();
  void path_with_a_double_quote_cannot_become_current();
};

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
  QCOMPARE(read_spelling_list(rows_file(rows), list), error);
  if (error != 0) return;
  QCOMPARE(list.rows[24].word, row24);
  QCOMPARE(list.rows[25].word, row25);
  QCOMPARE(list.rows[31].word, rows >= 32 ? QStringLiteral("w31") : QString());
}

void SpellingListTest::items_read_exactly() {
  QByteArray file = "   \"  cat \"   \"kat\",\"catt\"  \"The *, sat; on \"\"x.wav\"\r\n";
  file += encode_cp1252(QStringLiteral("\"café\" \"cafe\" \"caffé\" \"Un * au lait.\" \"CAFÉ.WAV\"\n"));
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
  QCOMPARE(bytes.count("\r\n"), 32);
  QVERIFY(bytes.startsWith(encode_cp1252(QStringLiteral("\"niño\"        \"nino\"        \"ninyo\"       "
                                                        "\"El * juega, y ríe.\"        \"NINO.WAV\"\r\n"))));
  SpellingList back;
  QCOMPARE(read_spelling_list(bytes, back), 0);
  QCOMPARE(back.rows[0].word, QStringLiteral("niño"));
  QCOMPARE(back.rows[0].sentence, QStringLiteral("El * juega, y ríe."));
  QCOMPARE(back.rows[7].word, QStringLiteral("über"));
  QCOMPARE(write_spelling_list(back), bytes);
}

void SpellingListTest::failed_load_leaves_current_list() {
  ProgramFolderFixture folder;
  folder.write(QStringLiteral("good.spl"), rows_file(32));
  folder.write(QStringLiteral("bad.spl"), rows_file(30));
  QWidget caption;
  app_settings().list_path = folder.file(QStringLiteral("good.spl"));
  QVERIFY(load_spelling_list(app_settings().list_path, &caption));
  const SpellingList before = current_list();
  const QString title = caption.windowTitle();

  ModalAnswerer answers;
  QVERIFY(!load_spelling_list(folder.file(QStringLiteral("bad.spl")), &caption));
  QVERIFY(!load_spelling_list(folder.file(QStringLiteral("missing.spl")), &caption));
  QCOMPARE(answers.texts(),
           (QStringList{"Incompatible File Format / Read Error  62\r\n\r\n" + folder.file(QStringLiteral("bad.spl")),
                        "Incompatible File Format / Read Error  53\r\n\r\n" +
                            folder.file(QStringLiteral("missing.spl"))}));
  QCOMPARE(current_list(), before);
  QCOMPARE(caption.windowTitle(), title);
  QCOMPARE(app_settings().list_path, folder.file(QStringLiteral("good.spl")));
}

void SpellingListTest::successful_load_sets_caption() {
  ProgramFolderFixture folder;
  folder.write(QStringLiteral("week 1.spl"), rows_file(25));
  QWidget caption;
  QVERIFY(load_spelling_list(folder.file(QStringLiteral("week 1.spl")), &caption));
  QCOMPARE(caption.windowTitle(), "Tallamor  -  " + folder.file(QStringLiteral("week 1.spl")));
  QCOMPARE(current_list().rows[0].word, QStringLiteral("w0"));
  QVERIFY(current_list().rows[25].word.isEmpty());
}

void SpellingListTest::path_with_a_double_quote_cannot_become_current() {
  // A readable list whose folder name holds a double quote: the settings file
  // could not keep its path, so it must not become the current list.
  ProgramFolderFixture folder;
  folder.write(QStringLiteral("good.spl"), rows_file(32));
  QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("say \"hi\"")));
  const QString quoted = folder.file(QStringLiteral("say \"hi\"/week.spl"));
  QFile file(quoted);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(rows_file(25));
  file.close();
  QWidget caption;
  app_settings().list_path = folder.file(QStringLiteral("good.spl"));
  QVERIFY(load_spelling_list(app_settings().list_path, &caption));
  const SpellingList before = current_list();
  const QString title = caption.windowTitle();

  ModalAnswerer answers;
  QVERIFY(!load_spelling_list(quoted, &caption));
  QCOMPARE(answers.answered(), 1);
  QVERIFY2(answers.texts()[0].contains(QStringLiteral("double quote")), qPrintable(answers.texts()[0]));
  QVERIFY(answers.texts()[0].endsWith(QStringLiteral("\r\n\r\n") + quoted));
  QCOMPARE(current_list(), before);
  QCOMPARE(caption.windowTitle(), title);
  QCOMPARE(app_settings().list_path, folder.file(QStringLiteral("good.spl")));
}

QTEST_MAIN(SpellingListTest)
#include "tst_spelling_list.moc"
