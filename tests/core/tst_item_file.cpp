// Reading and writing items: zones, numbers, quotes, commas, line ends and
// the 8-bit character set.
#include <QtTest>

#include "core/cp1252.h"
#include "core/item_file.h"
#include "lists/spelling_list.h"
#include "sound/feedback_sounds.h"

using namespace tallamor;

// Exercises the item format in memory: ItemWriter turns texts and numbers into bytes, and
// ItemReader takes them back in the same order. Most tests come in pairs, where Qt Test fills a
// table from the _data slot and then runs the slot of the same name once per row. The writing test
// compares exact bytes, while the later ones write, read back and write again, to show that a
// double quote in a text can neither shift the items behind it nor change a second save.
class ItemFileTest : public QObject {
  Q_OBJECT
 private slots:
  void writes_zones_and_numbers();
  void reads_items_data();
  void reads_items();
  void end_of_file_is_reported();
  void windows_1252_round_trip();
  void double_quotes_never_reach_the_file_data();
  void double_quotes_never_reach_the_file();
  void saved_cells_save_the_same_again_data();
  void saved_cells_save_the_same_again();
};

void ItemFileTest::writes_zones_and_numbers() {
  ItemWriter w;
  w.text(QStringLiteral("abc"));
  w.number(5);
  w.number(-12);
  w.text(QStringLiteral("exactly 12 ch"));  // 15 characters with quotes: the next item goes to column 29
  w.number(0);
  w.end_line();
  w.text(QString());
  w.text(QStringLiteral("twelve chars"));  // 14 with quotes: ends exactly at the end of a zone
  w.number(7);
  w.end_line();
  // Zones are 14 columns wide. "abc" takes 5 with its quotes, so 9 blanks follow; a 5 has a blank
  // in front for its sign and is filled up to 14 as well. The 14-column text on the second line
  // fills its zone to the end, so a whole blank zone follows and the 7 starts at column 43. The
  // last number on a line keeps its own trailing blank but gets no filling.
  const QByteArray expected =
      "\"abc\"         " " 5            " "-12           " "\"exactly 12 ch\"             " " 0 \r\n"
      "\"\"            " "\"twelve chars\"              " " 7 \r\n";
  QCOMPARE(w.bytes(), expected);
}

void ItemFileTest::reads_items_data() {
  QTest::addColumn<QByteArray>("input");
  QTest::addColumn<QString>("kinds");  // t = text, n = number
  QTest::addColumn<QStringList>("values");

  QTest::newRow("zones") << QByteArray("\"a b\"         -3            \"x\"\r\n") << "tnt"
                         << QStringList{"a b", "-3", "x"};
  // The closing quote alone ends a text, so no blank or comma is needed before the next item.
  QTest::newRow("quotes next to each other") << QByteArray("\"one\"\"two\"\r\n") << "tt"
                                             << QStringList{"one", "two"};
  QTest::newRow("comma-ended items") << QByteArray("\"a\",\"b\", 4 ,5\r\n") << "ttnn"
                                     << QStringList{"a", "b", "4", "5"};
  QTest::newRow("comma inside quotes") << QByteArray("\"x, y\" \"z\"") << "tt" << QStringList{"x, y", "z"};
  // Without an opening quote a text runs to the comma or the line end, so its inner blank belongs
  // to it, while the blank after the comma is skipped.
  QTest::newRow("unquoted text to comma") << QByteArray("plain words, next\r\n") << "tt"
                                          << QStringList{"plain words", "next"};
  // A number item ends at a blank whatever it holds. The word abc is used up and gives 0, so the 7
  // is still read as the second item.
  QTest::newRow("number that is not a number") << QByteArray(" abc  7 ") << "nn" << QStringList{"0", "7"};
  // Items are not tied to lines: a line end only separates them, with or without a carriage
  // return.
  QTest::newRow("LF-only line ends") << QByteArray("\"a\"\n 1 \n\"b\"\n") << "tnt" << QStringList{"a", "1", "b"};
  QTest::newRow("blanks inside quotes kept") << QByteArray("  \" lead and trail \"  ") << "t"
                                             << QStringList{" lead and trail "};
  QTest::newRow("empty text") << QByteArray("\"\"            \"\"") << "tt" << QStringList{"", ""};
}

void ItemFileTest::reads_items() {
  QFETCH(QByteArray, input);
  QFETCH(QString, kinds);
  QFETCH(QStringList, values);
  ItemReader r(input);
  for (int i = 0; i < kinds.size(); ++i) {
    if (kinds[i] == QLatin1Char('t')) {
      const auto v = r.text();
      // QVERIFY2 leaves the slot when it fails, so the value is not taken from an empty optional
      // below.
      QVERIFY2(v.has_value(), qPrintable(QString("item %1").arg(i)));
      QCOMPARE(*v, values[i]);
    } else {
      const auto v = r.number();
      QVERIFY2(v.has_value(), qPrintable(QString("item %1").arg(i)));
      // Numbers are compared as text so that one string list can hold the expected values of both
      // kinds.
      QCOMPARE(QString::number(*v), values[i]);
    }
  }
}

void ItemFileTest::end_of_file_is_reported() {
  ItemReader r("\"only\"  \r\n  \r\n");
  QVERIFY(r.text().has_value());
  // The blanks and the empty line after the only item must count as the end, not as one more empty
  // text.
  QVERIFY(!r.text().has_value());
  QVERIFY(!r.number().has_value());
  QCOMPARE(kInputPastEnd, 62);
}

void ItemFileTest::windows_1252_round_trip() {
  const QString text = QStringLiteral("café niño über € “quoted” — ok");
  const QByteArray bytes = encode_cp1252(text);
  // Each character here is one UTF-16 unit and has one byte in the set, even the euro sign, the
  // curly quotes and the dash, which lie outside Latin-1.
  QCOMPARE(bytes.size(), text.size());
  QCOMPARE(static_cast<unsigned char>(bytes[3]), 0xE9);  // é
  QCOMPARE(decode_cp1252(bytes), text);
  // Every byte decodes and encodes back to itself.
  QByteArray all(256, 0);
  for (int i = 0; i < 256; ++i) all[i] = static_cast<char>(i);
  // Windows-1252 leaves a few byte values without a character. They must still decode to distinct
  // characters, or they would not come back as the same bytes.
  QCOMPARE(encode_cp1252(decode_cp1252(all)), all);
  // A character outside the set becomes a question mark, so this direction loses it for good.
  QCOMPARE(encode_cp1252(QStringLiteral("π")), QByteArray("?"));
}

void ItemFileTest::double_quotes_never_reach_the_file_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("stored");
  QTest::newRow("inside") << QStringLiteral("AB\"CD") << QStringLiteral("ABCD");
  QTest::newRow("at both ends") << QStringLiteral("\"NAME\"") << QStringLiteral("NAME");
  // The item is not left out when nothing remains of the text: an empty pair of quotes holds its
  // place.
  QTest::newRow("only quotes") << QStringLiteral("\"\"\"") << QString();
  QTest::newRow("path") << QStringLiteral("C:\\a\"b\\l.spl") << QStringLiteral("C:\\ab\\l.spl");
}

void ItemFileTest::double_quotes_never_reach_the_file() {
  QFETCH(QString, text);
  QFETCH(QString, stored);
  // A text with a quote followed by more items: each item must read back in
  // its own place, the later ones unshifted.
  ItemWriter w;
  w.text(text);
  w.number(42);
  w.text(QStringLiteral("next"));
  w.end_line();
  w.text(text);
  w.text(QStringLiteral("last"));
  w.end_line();
  // Four texts with one pair of quotes each make 8; the number has none. One more would mean that
  // a quote from inside a text got through.
  QCOMPARE(w.bytes().count('"'), 8);
  ItemReader r(w.bytes());
  QCOMPARE(r.text(), std::optional<QString>(stored));
  QCOMPARE(r.number(), std::optional<qint64>(42));
  QCOMPARE(r.text(), std::optional<QString>(QStringLiteral("next")));
  QCOMPARE(r.text(), std::optional<QString>(stored));
  QCOMPARE(r.text(), std::optional<QString>(QStringLiteral("last")));
  QVERIFY(!r.text().has_value());
}

void ItemFileTest::saved_cells_save_the_same_again_data() {
  QTest::addColumn<QString>("cell");
  QTest::addColumn<QString>("stored");
  // Blanks have to be trimmed after the quote is removed. Trimming first would store "e" with a
  // blank behind it, and the next save would trim that and give other bytes.
  QTest::newRow("blank before a quote at the end") << QStringLiteral("e \"") << QStringLiteral("e");
  QTest::newRow("quote then blank at the start") << QStringLiteral("\" e") << QStringLiteral("e");
  QTest::newRow("blanks and quotes around") << QStringLiteral(" \" \"e f\" \" ") << QStringLiteral("e f");
  QTest::newRow("quote inside") << QStringLiteral("a\"b") << QStringLiteral("ab");
  QTest::newRow("only a quote and blanks") << QStringLiteral(" \" ") << QString();
  QTest::newRow("line break before a quote") << QStringLiteral("word\r\n\"") << QStringLiteral("word");
  QTest::newRow("plain") << QStringLiteral("The * sat.") << QStringLiteral("The * sat.");
}

void ItemFileTest::saved_cells_save_the_same_again() {
  QFETCH(QString, cell);
  QFETCH(QString, stored);
  // Both writers of cells: a list's every column, a feedback description.
  SpellingList list;
  // The same cell goes into all five columns of each row, so a column written by another path
  // would show up in the byte comparison below.
  for (ListEntry& row : list.rows) row = {cell, cell, cell, cell, cell};
  const QByteArray list_once = write_spelling_list(list);
  SpellingList list_read;
  QCOMPARE(read_spelling_list(list_once, list_read), 0);
  QCOMPARE(list_read.rows[0].word, stored);
  QCOMPARE(list_read.rows[31].pronounce, stored);
  // Saving what was read must change nothing more, so all cleaning of a cell has to be finished by
  // the first save.
  QCOMPARE(write_spelling_list(list_read), list_once);

  FeedbackDescriptions descriptions;
  descriptions.correct.fill(cell);
  descriptions.incorrect.fill(cell);
  const QByteArray feedback_once = write_feedback_descriptions(descriptions);
  FeedbackDescriptions feedback_read;
  // A complete read gives kFeedbackVoices here, whereas read_spelling_list reports success as 0.
  QCOMPARE(read_feedback_descriptions(feedback_once, feedback_read), kFeedbackVoices);
  QCOMPARE(feedback_read.correct[0], stored);
  QCOMPARE(feedback_read.incorrect[kFeedbackVoices - 1], stored);
  QCOMPARE(write_feedback_descriptions(feedback_read), feedback_once);
}

QTEST_GUILESS_MAIN(ItemFileTest)
#include "tst_item_file.moc"
