// The list editor's rules that need no window, by table: the automatic Wave
// File name, what a cell may hold, Text In, same-file paths, the deletion of
// recordings and the paged printout.
#include <QDir>
#include <QFile>
#include <QPdfWriter>
#include <QtTest>

#include "app/app_settings.h"
#include "lists/list_editor_rules.h"
#include "lists/list_printout.h"
#include "test_support.h"

using namespace tallamor;

class ListEditorRulesTest : public QObject {
  Q_OBJECT
 private slots:
  void automatic_name_data();
  void automatic_name();
  void unstorable_characters_data();
  void unstorable_characters();
  void text_in_words_data();
  void text_in_words();
  void same_file();
  void deleting_recordings();
  void printout_pages_data();
  void printout_pages();
};

void ListEditorRulesTest::automatic_name_data() {
  QTest::addColumn<QString>("word");
  QTest::addColumn<QString>("pronounce");
  QTest::addColumn<QString>("expected");
  QTest::newRow("blank after the word") << "Cat " << "" << "cat.wav";
  QTest::newRow("recorded name kept") << "Cat" << "CAT.WAV" << "CAT.WAV";
  QTest::newRow("explicit path kept") << "Cat" << "C:\\waves\\x.wav" << "C:\\waves\\x.wav";
  QTest::newRow("empty word empties a path") << "" << "C:\\waves\\x.wav" << "";
  QTest::newRow("three blanks") << "   " << "" << ".wav";
  QTest::newRow("a cell of blanks is not empty") << "dog" << " " << " ";
}

void ListEditorRulesTest::automatic_name() {
  QFETCH(QString, word);
  QFETCH(QString, pronounce);
  QFETCH(QString, expected);
  QCOMPARE(automatic_wave_name(word, pronounce), expected);
}

void ListEditorRulesTest::unstorable_characters_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("refused");
  QTest::newRow("plain") << "The * sat." << "";
  QTest::newRow("Western letters and the euro") << QString::fromUtf8("café € œ") << "";
  QTest::newRow("double quote") << "say \"hi\"" << "\"";
  QTest::newRow("Polish l") << QString::fromUtf8("łódź") << QString::fromUtf8("ł");
  QTest::newRow("Hungarian o") << QString::fromUtf8("kő") << QString::fromUtf8("ő");
  QTest::newRow("Czech c") << QString::fromUtf8("ač") << QString::fromUtf8("č");
}

void ListEditorRulesTest::unstorable_characters() {
  QFETCH(QString, text);
  QFETCH(QString, refused);
  const std::optional<QChar> bad = first_unstorable(text);
  QCOMPARE(bad ? QString(*bad) : QString(), refused);
}

void ListEditorRulesTest::text_in_words_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<QStringList>("words");
  QTest::newRow("commas and lines") << QByteArray("cat, dog\r\nbird\r\n") << QStringList{"cat", "dog", "bird"};
  QTest::newRow("empty items and blank lines leave no gap")
      << QByteArray("cat,,dog\n\n\n  ant  ,\r\n,bee") << QStringList{"cat", "dog", "ant", "bee"};
  QTest::newRow("quoted item keeps its comma")
      << QByteArray("\"bird, blue\" , fish") << QStringList{"bird, blue", "fish"};
  QTest::newRow("stray double quotes go") << QByteArray("be\"e\r\nant") << QStringList{"bee", "ant"};
  QTest::newRow("Windows-1252 letters") << QByteArray("caf\xe9,\x80uro") << QStringList{QString::fromUtf8("café"),
                                                                                       QString::fromUtf8("€uro")};
  // Encodings told by a byte-order mark.
  const QString text = QStringLiteral("apple, pear\r\ncaf\u00e9");
  const QStringList fruit = {"apple", "pear", QString::fromUtf8("café")};
  for (const auto& [name, encoding] : {std::pair{"UTF-16LE", QStringConverter::Utf16LE},
                                       std::pair{"UTF-16BE", QStringConverter::Utf16BE},
                                       std::pair{"UTF-8", QStringConverter::Utf8},
                                       std::pair{"UTF-32LE", QStringConverter::Utf32LE}}) {
    QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
    QTest::addRow("%s with a byte-order mark", name) << QByteArray(encoder.encode(text)) << fruit;
  }
  // Control characters never reach a cell.
  QTest::newRow("NUL inside a line") << QByteArray("ap\0ple, pe\0ar", 13) << QStringList{"apple", "pear"};
  QTest::newRow("UTF-16 without a mark loses its NULs")
      << QByteArray("a\0p\0p\0l\0e\0", 10) << QStringList{"apple"};
  QTest::newRow("tab stands for a blank") << QByteArray("ice\tcream,\tfig\t") << QStringList{"ice cream", "fig"};
  QTest::newRow("other controls go") << QByteArray("\x01o\x1bw\x7fl\x81, \x0b") << QStringList{"owl"};
  QTest::newRow("letters a list cannot store become ?")
      << QByteArray("\xef\xbb\xbf\xc5\x82\xc3\xb3" "d\xc5\xba, \xf0\x9f\x8d\x8e pie, a\xef\xbb\xbf" "b")
      << QStringList{QString::fromUtf8("?ód?"), "? pie", "ab"};
  QByteArray many;
  QStringList first;
  for (int i = 0; i < 40; ++i) {
    many += "w" + QByteArray::number(i) + "\r\n";
    if (i < 32) first << QStringLiteral("w%1").arg(i);
  }
  QTest::newRow("more than 32 words") << many << first;
}

void ListEditorRulesTest::text_in_words() {
  QFETCH(QByteArray, bytes);
  QFETCH(QStringList, words);
  QCOMPARE(read_text_in_words(bytes), words);
}

void ListEditorRulesTest::same_file() {
  test::ProgramFolderFixture folder;
  const QString a = folder.file(QStringLiteral("a.spl"));
  QVERIFY(same_file_path(a, folder.path() + QStringLiteral("/sub/../a.spl")));
  QVERIFY(same_file_path(a, QStringLiteral("./a.spl")));
  QVERIFY(!same_file_path(a, folder.file(QStringLiteral("b.spl"))));
  QVERIFY(!same_file_path(a, QString()));
  QVERIFY(!same_file_path(QString(), QString()));
}

void ListEditorRulesTest::deleting_recordings() {
  test::ProgramFolderFixture folder;
  run_time().ProgramFolder = folder.path();
  run_time().WaveFilesFolder = folder.file(QStringLiteral("Wave Files"));
  QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("Wave Files")));
  for (const QString& f : {"Wave Files/DOG.WAV", "Wave Files/a.wav", "secret.wav", "keep.wav"})
    folder.write(f, "RIFF");

  std::array<QString, kListRows> names;
  names[0] = QStringLiteral("C:\\waves\\cat.wav");
  names[1] = QStringLiteral("Dog.Wav");
  names[2] = QStringLiteral("../secret.wav");
  names[3] = QStringLiteral("*.WAV");
  names[4] = folder.file(QStringLiteral("keep.wav"));
  names[5] = QStringLiteral("sub/A.wav");
  names[6] = QStringLiteral("MISSING.WAV");
  delete_list_recordings(names);

  QVERIFY(!QFile::exists(folder.file(QStringLiteral("Wave Files/DOG.WAV"))));
  QVERIFY(QFile::exists(folder.file(QStringLiteral("Wave Files/a.wav"))));
  QVERIFY(QFile::exists(folder.file(QStringLiteral("secret.wav"))));
  QVERIFY(QFile::exists(folder.file(QStringLiteral("keep.wav"))));
  QCOMPARE(names[0], QStringLiteral("C:\\waves\\cat.wav"));
  QCOMPARE(names[1], QStringLiteral("dog.wav"));
  QCOMPARE(names[2], QStringLiteral("../secret.wav"));
  QCOMPARE(names[3], QStringLiteral("*.wav"));
  QCOMPARE(names[4], folder.file(QStringLiteral("keep.wav")));
  QCOMPARE(names[5], QStringLiteral("sub/A.wav"));
  QCOMPARE(names[6], QStringLiteral("missing.wav"));
  QVERIFY(names[7].isEmpty());
}

void ListEditorRulesTest::printout_pages_data() {
  QTest::addColumn<int>("rows");
  QTest::addColumn<bool>("stop_at_empty_word");
  QTest::addColumn<int>("gap");  // an empty word at this row, or -1
  QTest::addColumn<int>("printed");
  QTest::addColumn<bool>("several_pages");
  QTest::newRow("three rows") << 3 << true << -1 << 3 << false;
  QTest::newRow("stops at the first empty word") << 32 << true << 3 << 3 << false;
  QTest::newRow("full list over pages") << 32 << true << -1 << 32 << true;
  QTest::newRow("editor prints every row") << 32 << false << 3 << 32 << true;
}

void ListEditorRulesTest::printout_pages() {
  QFETCH(int, rows);
  QFETCH(bool, stop_at_empty_word);
  QFETCH(int, gap);
  QFETCH(int, printed);
  QFETCH(bool, several_pages);
  test::ProgramFolderFixture folder;
  SpellingList list;
  for (int r = 0; r < rows; ++r)
    if (r != gap)
      list.rows[r] = {QStringLiteral("word%1").arg(r, 2, 10, QLatin1Char('0')), {}, {},
                      QStringLiteral("A sentence with * for row %1.").arg(r), {}};
  const QString pdf = folder.file(QStringLiteral("list.pdf"));
  {
    QPdfWriter writer(pdf);
    writer.setPageSize(QPageSize(QPageSize::A4));
    QVERIFY(paint_list_printout(writer, QStringLiteral("TALLAMOR  -  /lists/week 1.spl"), list, stop_at_empty_word));
  }
  const QStringList pages = test::pdf_pages(pdf);
  QVERIFY(!pages.isEmpty());
  QCOMPARE(pages.size() > 1, several_pages);
  const QString all = pages.join(QLatin1Char(' '));
  int seen = 0;
  for (int r = 0; r < kListRows; ++r) {
    const QString word = QStringLiteral("word%1").arg(r, 2, 10, QLatin1Char('0'));
    if (!all.contains(word)) continue;
    ++seen;
    // The sentence stands right under its word.
    QVERIFY2(all.contains(word + QStringLiteral(" A sentence with * for row %1.").arg(r)), qPrintable(word));
  }
  QCOMPARE(seen + (gap >= 0 && gap < rows && !stop_at_empty_word ? 1 : 0), printed);
  for (const QString& page : pages)
    QVERIFY2(page.startsWith(QStringLiteral("TALLAMOR - /lists/week 1.spl")), qPrintable(page.left(60)));
}

QTEST_MAIN(ListEditorRulesTest)
#include "tst_list_editor_rules.moc"
