// The list editor's rules that need no window, by table: the automatic Wave
// File name, what a cell may hold, Text In, same-file paths, the deletion of
// recordings (sparing those other lists name) and its question, the rows
// printed and the paged printout.
#include <QDir>
#include <QFile>
#include <QPdfWriter>
#include <QtTest>

#include "core/app_settings.h"
#include "lists/list_editor_rules.h"
#include "lists/list_printout.h"
#include "test_support.h"

using namespace tallamor;

// Exercises the list editor's plain functions with Qt Test: text goes in and the resulting name,
// word list, message, file change or PDF is compared with a written expectation. Apart from
// same_file and deleting_recordings, which run once, each test is a pair of slots: the one ending
// in _data fills a table, then its partner runs once per row and fetches the columns by name.
// Tests that need files make their own ProgramFolderFixture, and those about recordings put its
// paths into run_time() before calling the code under test. Those values are shared state, so a
// new test has to set them itself.
class ListEditorRulesTest : public QObject {
  Q_OBJECT
 private slots:
  void automatic_name_data();
  void automatic_name();
  void unstorable_characters_data();
  void unstorable_characters();
  void text_in_words_data();
  void text_in_words();
  void text_in_notice_data();
  void text_in_notice();
  void same_file();
  void deleting_recordings();
  void recordings_used_by_other_lists_data();
  void recordings_used_by_other_lists();
  void delete_question_data();
  void delete_question();
  void printout_pages_data();
  void printout_pages();
};

// The name is made from the word, trimmed and in small letters, only when the pronounce cell is
// empty: "Cat " gives "cat.wav". A filled cell comes back unchanged, letter case included. An
// empty word overrides both and gives an empty name.
void ListEditorRulesTest::automatic_name_data() {
  QTest::addColumn<QString>("word");
  QTest::addColumn<QString>("pronounce");
  QTest::addColumn<QString>("expected");
  QTest::newRow("blank after the word") << "Cat " << "" << "cat.wav";
  QTest::newRow("recorded name kept") << "Cat" << "CAT.WAV" << "CAT.WAV";
  QTest::newRow("explicit path kept") << "Cat" << "C:\\waves\\x.wav" << "C:\\waves\\x.wav";
  QTest::newRow("empty word empties a path") << "" << "C:\\waves\\x.wav" << "";
  // The word counts as present because it is tested before trimming, so trimming leaves nothing in
  // front of the extension. The same strictness keeps the single blank in the next row's pronounce
  // cell from being replaced by "dog.wav".
  QTest::newRow("three blanks") << "   " << "" << ".wav";
  QTest::newRow("a cell of blanks is not empty") << "dog" << " " << " ";
}

void ListEditorRulesTest::automatic_name() {
  // QFETCH finds a column by the variable's name and checks its type while the test runs, so a
  // renamed or retyped column still compiles and fails only then.
  QFETCH(QString, word);
  QFETCH(QString, pronounce);
  QFETCH(QString, expected);
  QCOMPARE(automatic_wave_name(word, pronounce), expected);
}

// An empty refused column means that the whole text can be stored. Otherwise it holds the first
// character that cannot, as the message shows it: "łódź" also contains ź, but only ł is named.
void ListEditorRulesTest::unstorable_characters_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<QString>("refused");
  QTest::newRow("plain") << "The * sat." << "";
  QTest::newRow("Western letters and the euro") << QString::fromUtf8("café € œ") << "";
  QTest::newRow("double quote") << "say \"hi\"" << "\"";
  QTest::newRow("Polish l") << QString::fromUtf8("łódź") << QString::fromUtf8("ł");
  QTest::newRow("Hungarian o") << QString::fromUtf8("kő") << QString::fromUtf8("ő");
  QTest::newRow("Czech c") << QString::fromUtf8("ač") << QString::fromUtf8("č");
  // A character beyond U+FFFF is named whole, never by half of it.
  QTest::newRow("emoji") << QString::fromUtf8("ok 😀!") << QString::fromUtf8("😀");
  QTest::newRow("letter beyond U+FFFF") << QString::fromUtf8("𝒜bc") << QString::fromUtf8("𝒜");
  // Half a surrogate pair has no glyph of its own, so the message has to give its code. The string
  // is built from a QChar because UTF-8 text cannot carry a lone half.
  QTest::newRow("lone half of a pair, by its code") << QString(QChar(0xD83D)) + QStringLiteral("x")
                                                    << QStringLiteral("U+D83D");
}

void ListEditorRulesTest::unstorable_characters() {
  QFETCH(QString, text);
  QFETCH(QString, refused);
  // The result tests false when nothing is refused, so it is dereferenced only after that check;
  // both sides of the comparison then become an empty string.
  const auto bad = first_unstorable(text);
  QCOMPARE(bad ? unstorable_letter_text(*bad) : QString(),
           refused.isEmpty() ? QString()
                             : QStringLiteral("The character %1 cannot be stored in a spelling list file.").arg(refused));
}

namespace {
// A refused Text In word as "line:U+code".
QStringList refusals(const TextInResult& read) {
  QStringList out;
  for (const TextInResult::Refusal& r : read.refused)
    out << QStringLiteral("%1:U+%2").arg(r.line).arg(QString::number(r.character, 16).toUpper());
  return out;
}
}  // namespace

void ListEditorRulesTest::text_in_words_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<QStringList>("words");
  QTest::addColumn<QStringList>("refused");  // line:character
  QTest::addColumn<QString>("dropped");      // first-last line
  // A table cell takes its type from the value streamed in, so an empty list needs a typed object;
  // bare braces would not compile.
  const QStringList none;
  QTest::newRow("commas and lines") << QByteArray("cat, dog\r\nbird\r\n") << QStringList{"cat", "dog", "bird"} << none
                                    << "";
  QTest::newRow("empty items and blank lines leave no gap")
      << QByteArray("cat,,dog\n\n\n  ant  ,\r\n,bee") << QStringList{"cat", "dog", "ant", "bee"} << none << "";
  QTest::newRow("quoted item keeps its comma")
      << QByteArray("\"bird, blue\" , fish") << QStringList{"bird, blue", "fish"} << none << "";
  QTest::newRow("stray double quotes go") << QByteArray("be\"e\r\nant") << QStringList{"bee", "ant"} << none << "";
  // The open quote protects the comma up to the line end, giving "ant, bee", but must not swallow
  // the next line, so "cat" is still a word of its own.
  QTest::newRow("an open quote ends with its line")
      << QByteArray("\"ant, bee\r\ncat") << QStringList{"ant, bee", "cat"} << none << "";
  // The byte E9 followed by a comma is not valid UTF-8, which makes the whole input Windows-1252,
  // where E9 is é and 80 is the euro sign.
  QTest::newRow("Windows-1252 letters") << QByteArray("caf\xe9,\x80uro")
                                        << QStringList{QString::fromUtf8("café"), QString::fromUtf8("€uro")} << none << "";
  // Valid UTF-8 is read as UTF-8, with or without a mark; a file that is not
  // valid UTF-8 anywhere is Windows-1252 throughout.
  QTest::newRow("UTF-8 without a mark")
      << QByteArray("caf\xc3\xa9, na\xc3\xafve\r\nStra\xc3\x9f" "e\r\ndon\xe2\x80\x99t")
      << QStringList{QString::fromUtf8("café"), QString::fromUtf8("naïve"), QString::fromUtf8("Straße"),
                     QString::fromUtf8("don’t")}
      << none << "";
  // C3 A9 alone would be a valid é, but E8 followed by "m" is not valid UTF-8. The encoding is
  // chosen once for the whole file, so the first word turns into "cafÃ©" instead of each word
  // being decoded its own way.
  QTest::newRow("not UTF-8 after all") << QByteArray("caf\xc3\xa9, cr\xe8me")
                                       << QStringList{QString::fromUtf8("cafÃ©"), QString::fromUtf8("crème")} << none
                                       << "";
  // The é is there so that a wrongly chosen encoding shows up; plain ASCII would read the same in
  // UTF-8 and Windows-1252.
  const QString text = QStringLiteral("apple, pear\r\ncaf\u00e9");
  const QStringList fruit = {"apple", "pear", QString::fromUtf8("café")};
  for (const auto& [name, encoding] : {std::pair{"UTF-16LE", QStringConverter::Utf16LE},
                                       std::pair{"UTF-16BE", QStringConverter::Utf16BE},
                                       std::pair{"UTF-8", QStringConverter::Utf8},
                                       std::pair{"UTF-32LE", QStringConverter::Utf32LE}}) {
    // The encoder keeps state and writes the mark only at the start of its output, so every
    // encoding gets a fresh one.
    QStringEncoder encoder(encoding, QStringConverter::Flag::WriteBom);
    QTest::addRow("%s with a byte-order mark", name) << QByteArray(encoder.encode(text)) << fruit << none << "";
  }
  // Control characters never reach a cell; a tab separates words.
  QTest::newRow("NUL inside a line") << QByteArray("ap\0ple, pe\0ar", 13) << QStringList{"apple", "pear"} << none << "";
  // The length is passed because QByteArray would otherwise stop at the first NUL. Without a mark
  // the bytes are read as single characters, and dropping the NULs leaves "apple".
  QTest::newRow("UTF-16 without a mark loses its NULs")
      << QByteArray("a\0p\0p\0l\0e\0", 10) << QStringList{"apple"} << none << "";
  QTest::newRow("tab separates words")
      << QByteArray("ice cream\tcake,\tfig\t\r\n\"sea salt\"\t\"pie\"\r\nkiwi\t\tlime")
      << QStringList{"ice cream", "cake", "fig", "sea salt", "pie", "kiwi", "lime"} << none << "";
  // 81 cannot start a UTF-8 character, so this input is read as Windows-1252. The item after the
  // comma holds only a blank and a control character, so it yields no word.
  QTest::newRow("other controls go") << QByteArray("\x01o\x1bw\x7fl\x81, \x0b") << QStringList{"owl"} << none << "";
  // A word with a character the list file cannot store is refused, by line.
  QTest::newRow("letters a list cannot store are refused")
      << QByteArray("\xef\xbb\xbf\xc5\x82\xc3\xb3" "d\xc5\xba, \xf0\x9f\x8d\x8e pie, a\xef\xbb\xbf" "b\r\nok\n k\xc5\x91")
      << QStringList{"ab", "ok"} << QStringList{"1:U+142", "1:U+1F34E", "3:U+151"} << "";
  // FF FE marks little-endian UTF-16, and 3D D8 is then the unit D83D with no second half after
  // it. The storable "x" behind it does not save the word. The literal is split after FE because a
  // hex escape would otherwise take the following "a" as another digit.
  QTest::newRow("lone half of a pair in UTF-16")
      << QByteArray("\xff\xfe" "a\0\r\0\n\0\x3d\xd8x\0", 12) << QStringList{"a"} << QStringList{"2:U+D83D"} << "";
  QTest::newRow("CR, LF and CR LF each end a line")
      << QByteArray("a\rb\nc\r\n\r\n\xe2\x98\x83") << QStringList{"a", "b", "c"} << QStringList{"5:U+2603"} << "";
  // The words after the 32nd are dropped, by line.
  QByteArray many;
  QStringList first;
  for (int i = 0; i < 40; ++i) {
    many += "w" + QByteArray::number(i) + "\r\n";
    if (i < 32) first << QStringLiteral("w%1").arg(i);
  }
  QTest::newRow("more than 32 words") << many << first << none << "33-40";
  QByteArray shared;
  for (int i = 0; i < 31; ++i) shared += "w" + QByteArray::number(i) + "\r\n";
  shared += "w31, w32\r\n\r\n\xc5\x82\r\n\r\n";
  QTest::newRow("the 33rd word on the line of the 32nd") << shared << first << none << "32-34";
  QTest::newRow("empty file") << QByteArray() << QStringList{} << none << "";
}

void ListEditorRulesTest::text_in_words() {
  QFETCH(QByteArray, bytes);
  QFETCH(QStringList, words);
  QFETCH(QStringList, refused);
  QFETCH(QString, dropped);
  const TextInResult read = read_text_in(bytes);
  QCOMPARE(read.words, words);
  QCOMPARE(refusals(read), refused);
  // A first_dropped_line of 0 means that nothing was dropped; real line numbers start at 1.
  QCOMPARE(read.first_dropped_line ? QStringLiteral("%1-%2").arg(read.first_dropped_line).arg(read.last_dropped_line)
                                   : QString(),
           dropped);
}

void ListEditorRulesTest::text_in_notice_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<QString>("notice");
  const QString path = QStringLiteral("/home/ann/words.txt");
  const QString lost = QStringLiteral("The character %1 cannot be stored in a spelling list file.");
  QTest::newRow("every word read") << QByteArray("cat, dog") << QString();
  QTest::newRow("empty file") << QByteArray() << QStringLiteral("The file holds no words.\r\n\r\n") + path;
  // A pair of quotes with nothing between them is an empty item too, so this file gets the same
  // message as one without bytes.
  QTest::newRow("only separators") << QByteArray(" ,\t,\r\n\r\n\"\"") << QStringLiteral("The file holds no words.\r\n\r\n") + path;
  QTest::newRow("a refused word")
      << QByteArray("cat\r\nsmile \xf0\x9f\x98\x80")
      << QStringLiteral("Line 2: ") + lost.arg(QString::fromUtf8("😀")) +
             QStringLiteral("\r\n\r\nWords with these characters were not read.");
  // With no word accepted but one refused, the notice explains the refusal and does not claim that
  // the file holds no words.
  QTest::newRow("only refused words")
      << QByteArray("\xc5\x82")
      << QStringLiteral("Line 1: ") + lost.arg(QString::fromUtf8("ł")) +
             QStringLiteral("\r\n\r\nWords with these characters were not read.");
  QByteArray twelve;
  QString named;
  for (int i = 1; i <= 12; ++i) {
    twelve += "x\xc5\x82\n";
    if (i <= 10) named += QStringLiteral("Line %1: ").arg(i) + lost.arg(QString::fromUtf8("ł")) + QStringLiteral("\r\n");
  }
  QTest::newRow("the first ten refused words named")
      << twelve
      << named + QStringLiteral("2 more such words, up to line 12.\r\n\r\nWords with these characters were not read.");
  QByteArray many;
  for (int i = 0; i < 34; ++i) many += "w" + QByteArray::number(i) + ",";
  many += "\r\n\r\nlast";
  QTest::newRow("dropped words")
      << many
      << QStringLiteral("A spelling list holds 32 words: the words after the 32nd, on lines 1 to 3, were not read.");
  // The refused word on a line of its own in front shifts the dropped range from 1 to 3 to 2 to 4.
  // The refusal paragraph comes first.
  QTest::newRow("refused and dropped")
      << QByteArray("\xc5\x82\r\n") + many
      << QStringLiteral("Line 1: ") + lost.arg(QString::fromUtf8("ł")) +
             QStringLiteral("\r\n\r\nWords with these characters were not read.\r\n\r\n"
                            "A spelling list holds 32 words: the words after the 32nd, on lines 2 to 4, were not read.");
}

void ListEditorRulesTest::text_in_notice() {
  QFETCH(QByteArray, bytes);
  QFETCH(QString, notice);
  // The namespace has to be written out: inside this slot the plain name finds the slot itself,
  // which hides the function being tested.
  QCOMPARE(tallamor::text_in_notice(read_text_in(bytes), QStringLiteral("/home/ann/words.txt")), notice);
}

void ListEditorRulesTest::same_file() {
  test::ProgramFolderFixture folder;
  const QString a = folder.file(QStringLiteral("a.spl"));
  QVERIFY(same_file_path(a, folder.path() + QStringLiteral("/sub/../a.spl")));
  QVERIFY(same_file_path(a, QStringLiteral("./a.spl")));
  QVERIFY(!same_file_path(a, folder.file(QStringLiteral("b.spl"))));
  QVERIFY(!same_file_path(a, QString()));
  // An empty path names no file, so it does not match even another empty one. A plain string
  // comparison would get this wrong.
  QVERIFY(!same_file_path(QString(), QString()));
}

void ListEditorRulesTest::deleting_recordings() {
  test::ProgramFolderFixture folder;
  run_time().ProgramFolder = folder.path();
  // delete_list_recordings receives only names, so the folder it works in has to be set here
  // before the call.
  run_time().WaveFilesFolder = folder.file(QStringLiteral("Wave Files"));
  QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("Wave Files")));
  for (const QString& f : {"Wave Files/DOG.WAV", "Wave Files/a.wav", "secret.wav", "keep.wav"})
    folder.write(f, "RIFF");

  // Each row tries one kind of name. Row 7 is left unset to show that an empty cell stays empty.
  std::array<QString, kListRows> names;
  names[0] = QStringLiteral("C:\\waves\\cat.wav");
  names[1] = QStringLiteral("Dog.Wav");
  names[2] = QStringLiteral("../secret.wav");
  names[3] = QStringLiteral("*.WAV");
  names[4] = folder.file(QStringLiteral("keep.wav"));
  names[5] = QStringLiteral("sub/A.wav");
  names[6] = QStringLiteral("MISSING.WAV");
  names[8] = QStringLiteral("bake.wav");  // another list's
  folder.write(QStringLiteral("Wave Files/BAKE.WAV"), "RIFF");
  // The spared names are handed over in capitals, while the cell says "bake.wav"; the match must
  // ignore letter case or the shared recording would be lost.
  delete_list_recordings(names, {QStringLiteral("BAKE.WAV")});

  QVERIFY(!QFile::exists(folder.file(QStringLiteral("Wave Files/DOG.WAV"))));
  // This file guards two cases at once: "*.WAV" must not act as a wildcard, and "sub/A.wav" must
  // not be cut down to its last part and matched here.
  QVERIFY(QFile::exists(folder.file(QStringLiteral("Wave Files/a.wav"))));
  QVERIFY(QFile::exists(folder.file(QStringLiteral("secret.wav"))));
  QVERIFY(QFile::exists(folder.file(QStringLiteral("keep.wav"))));
  QCOMPARE(names[0], QStringLiteral("C:\\waves\\cat.wav"));
  // Bare names come back in small letters, whether the file was deleted or, like MISSING.WAV,
  // never existed. Names with a folder part keep their spelling and their files.
  QCOMPARE(names[1], QStringLiteral("dog.wav"));
  QCOMPARE(names[2], QStringLiteral("../secret.wav"));
  QCOMPARE(names[3], QStringLiteral("*.wav"));
  QCOMPARE(names[4], folder.file(QStringLiteral("keep.wav")));
  QCOMPARE(names[5], QStringLiteral("sub/A.wav"));
  QCOMPARE(names[6], QStringLiteral("missing.wav"));
  QVERIFY(names[7].isEmpty());
  QVERIFY(QFile::exists(folder.file(QStringLiteral("Wave Files/BAKE.WAV"))));
  QCOMPARE(names[8], QStringLiteral("bake.wav"));
}

// The other_file column picks how the second list is made: "list" is a normal file, "itself" is
// the same file passed as the one to leave out, "no list" is junk bytes and "ten rows" is a valid
// file cut short.
void ListEditorRulesTest::recordings_used_by_other_lists_data() {
  QTest::addColumn<QStringList>("mine");    // this list's Wave File names
  QTest::addColumn<QStringList>("others");  // another list's, in a list file
  QTest::addColumn<QString>("other_file");  // how that file is made
  QTest::addColumn<QStringList>("deleted");
  const QStringList bake_cake = {"BAKE.WAV", "cake.wav"};
  QTest::newRow("nothing shared") << bake_cake << QStringList{"DOG.WAV"} << "list" << bake_cake;
  // Matching ignores letter case, but the result keeps the spelling in this list's cell, here
  // "CAKE.WAV".
  QTest::newRow("shared, letter case aside")
      << QStringList{"bake.wav", "CAKE.WAV"} << QStringList{"Bake.Wav"} << "list" << QStringList{"CAKE.WAV"};
  QTest::newRow("shared, blanks aside") << bake_cake << QStringList{"  cake.wav "} << "list"
                                        << QStringList{"BAKE.WAV"};
  QTest::newRow("the list itself is no other list") << bake_cake << bake_cake << "itself" << bake_cake;
  QTest::newRow("an explicit path is no recording of the folder")
      << bake_cake << QStringList{"C:\\waves\\BAKE.WAV", "/waves/cake.wav"} << "list" << bake_cake;
  QTest::newRow("a file that is no list spares nothing") << bake_cake << QStringList{} << "no list" << bake_cake;
  QTest::newRow("a list cut short spares nothing") << bake_cake << bake_cake << "ten rows" << bake_cake;
  // Of two spellings of one file the first in row order is reported, so "bake.wav" in the third
  // cell adds nothing, and the empty cell is skipped.
  QTest::newRow("each file once") << QStringList{"BAKE.WAV", "", "bake.wav", "Cake.wav"} << QStringList{}
                                  << "list" << QStringList{"BAKE.WAV", "Cake.wav"};
  QTest::newRow("never outside the folder")
      << QStringList{"../x.wav", "C:\\w\\x.wav", "sub/x.wav", "/tmp/x.wav"} << QStringList{} << "list"
      << QStringList{};
}

void ListEditorRulesTest::recordings_used_by_other_lists() {
  QFETCH(QStringList, mine);
  QFETCH(QStringList, others);
  QFETCH(QString, other_file);
  QFETCH(QStringList, deleted);
  test::ProgramFolderFixture folder;
  run_time().ProgramFolder = folder.path();
  run_time().WaveFilesFolder = folder.file(QStringLiteral("Wave Files"));
  SpellingList other;
  // The wave name is the fifth field of a row. Each row also gets a word, w0, w1 and so on.
  for (int r = 0; r < others.size(); ++r) other.rows[r] = {QStringLiteral("w%1").arg(r), {}, {}, {}, others[r]};
  QByteArray bytes = write_spelling_list(other);
  if (other_file == QLatin1String("no list")) bytes = QByteArray(5000, '\x01');
  // The cut falls just behind the line break before the first line that opens with an empty quoted
  // item. What remains ends on a whole line, so only the missing rows give it away.
  if (other_file == QLatin1String("ten rows")) bytes = bytes.left(bytes.indexOf("\r\n\"\"") + 2).repeated(1);
  folder.write(QStringLiteral("Sample Lists/Other.spl"), bytes);
  // This copy carries the same names under another extension. In the "itself" and "ten rows" cases
  // it would spare both recordings if the folder scan read it.
  folder.write(QStringLiteral("Sample Lists/notes.txt"), write_spelling_list(other));  // no list file
  // An empty path leaves no file out of the scan.
  const QString except = other_file == QLatin1String("itself") ? folder.file(QStringLiteral("Sample Lists/Other.spl"))
                                                               : QString();
  const QSet<QString> used = recordings_named_by_lists({folder.file(QStringLiteral("Sample Lists"))}, except);
  std::array<QString, kListRows> names;
  for (int r = 0; r < mine.size(); ++r) names[r] = mine[r];
  QCOMPARE(recordings_to_delete(names, used), deleted);
}

// Names to be deleted are listed once per file, so "Cake.Wav" is left out after "cake.wav". Kept
// names are listed once per spelling, so "bake.wav" and "BAKE.WAV" both appear. Names are parted
// by a single line feed, paragraphs by two CR LF pairs.
void ListEditorRulesTest::delete_question_data() {
  QTest::addColumn<QStringList>("names");  // the list's Wave File names
  QTest::addColumn<QStringList>("used");   // other lists', in capitals
  QTest::addColumn<QString>("detail");     // after the question and a paragraph break
  const QString pb = QStringLiteral("\r\n\r\n");
  const QString none = QStringLiteral("No wave audio file will be deleted.");
  const QString go = QStringLiteral("These files will be deleted:") + pb;
  const QString kept = pb + QStringLiteral("Kept, because other lists use them:") + pb;
  QTest::newRow("no names") << QStringList{} << QStringList{} << none;
  QTest::newRow("each file once, in row order")
      << QStringList{"cake.wav", "", "TART.WAV", "Cake.Wav"} << QStringList{} << go + "cake.wav\nTART.WAV";
  QTest::newRow("the recordings other lists use are kept")
      << QStringList{"bake.wav", "cake.wav"} << QStringList{"BAKE.WAV"} << go + "cake.wav" + kept + "bake.wav";
  QTest::newRow("every one kept, each spelling named")
      << QStringList{"bake.wav", "BAKE.WAV", "bake.wav"} << QStringList{"BAKE.WAV"}
      << none + kept + "bake.wav\nBAKE.WAV";
  // The file part matches a used name, yet the path is not a recording of the folder, so it
  // appears under neither heading.
  QTest::newRow("an explicit path is neither deleted nor kept")
      << QStringList{"C:\\waves\\bake.wav", "/waves/bake.wav"} << QStringList{"BAKE.WAV"} << none;
}

void ListEditorRulesTest::delete_question() {
  QFETCH(QStringList, names);
  QFETCH(QStringList, used);
  QFETCH(QString, detail);
  test::ProgramFolderFixture folder;
  run_time().ProgramFolder = folder.path();
  run_time().WaveFilesFolder = folder.file(QStringLiteral("Wave Files"));
  std::array<QString, kListRows> pronounce;
  for (int r = 0; r < names.size(); ++r) pronounce[r] = names[r];
  QCOMPARE(delete_recordings_question(pronounce, QSet<QString>(used.begin(), used.end())),
           QStringLiteral("Delete all wave audio files for this spelling list?\r\n\r\n") + detail);
}

// row_limit is the index of the last row that may print, not a count: with limit 24 and a gap at
// row 1, rows 0 to 24 make 25, less one gives 24 printed. The nine-word row pins how much has to
// fit on a single page.
void ListEditorRulesTest::printout_pages_data() {
  QTest::addColumn<int>("rows");
  QTest::addColumn<QList<int>>("gaps");  // rows whose word is empty or blank
  QTest::addColumn<int>("row_limit");
  QTest::addColumn<int>("printed");
  QTest::addColumn<bool>("several_pages");
  QTest::newRow("three rows") << 3 << QList<int>{} << 31 << 3 << false;
  QTest::newRow("nine words on one page") << 9 << QList<int>{} << 31 << 9 << false;
  QTest::newRow("rows after empty ones print") << 32 << QList<int>{0, 3, 4} << 31 << 29 << true;
  QTest::newRow("a blank word is no word") << 6 << QList<int>{2} << 31 << 5 << false;
  QTest::newRow("full list over pages") << 32 << QList<int>{} << 31 << 32 << true;
  QTest::newRow("rows past the limit stay out") << 32 << QList<int>{1} << 24 << 24 << true;
}

void ListEditorRulesTest::printout_pages() {
  QFETCH(int, rows);
  QFETCH(QList<int>, gaps);
  QFETCH(int, row_limit);
  QFETCH(int, printed);
  QFETCH(bool, several_pages);
  test::ProgramFolderFixture folder;
  SpellingList list;
  // Gap rows with an odd index get two blanks as their word and even ones an empty string. They
  // keep their sentence, which shows that a row without a word is left out even when it has other
  // text.
  for (int r = 0; r < rows; ++r)
    list.rows[r] = {gaps.contains(r) ? (r % 2 ? QStringLiteral("  ") : QString())
                                     : QStringLiteral("word%1").arg(r, 2, 10, QLatin1Char('0')),
                    {}, {}, QStringLiteral("A sentence with * for row %1.").arg(r), {}};
  QList<int> expected_rows;
  for (int r = 0; r < rows && r <= row_limit; ++r)
    if (!gaps.contains(r)) expected_rows.append(r);
  QCOMPARE(printed_rows(list, row_limit), expected_rows);
  // The count from the table checks the loop above it, so a mistake in working out expected_rows
  // cannot pass unnoticed.
  QCOMPARE(expected_rows.size(), printed);
  const QString pdf = folder.file(QStringLiteral("list.pdf"));
  const QString heading = printout_heading(QStringLiteral("Tallamor  -  /lists/Week 1.spl"));
  QCOMPARE(heading, QStringLiteral("TALLAMOR  -  /lists/Week 1.spl"));
  {
    // The writer lives only inside this block, so it is destroyed and the file finished before
    // pdf_pages reads it.
    QPdfWriter writer(pdf);
    // The several_pages column depends on how many rows fit on a sheet, so the paper size is fixed
    // here.
    writer.setPageSize(QPageSize(QPageSize::A4));
    QVERIFY(paint_list_printout(writer, heading, list, row_limit));
  }
  const QStringList pages = test::pdf_pages(pdf);
  QVERIFY(!pages.isEmpty());
  QCOMPARE(pages.size() > 1, several_pages);
  const QString all = pages.join(QLatin1Char(' '));
  qsizetype at = 0;
  // The loop covers every row a list can have, not just the filled ones, so text printed for an
  // unused row would be caught too.
  for (int r = 0; r < kListRows; ++r) {
    // Two digits keep "word01" from being found inside another row's word; unpadded, "word1" would
    // match "word10". The full stop in "row 1." does the same for the sentences.
    const QString word = QStringLiteral("word%1").arg(r, 2, 10, QLatin1Char('0'));
    if (!expected_rows.contains(r)) {
      QVERIFY2(!all.contains(word) && !all.contains(QStringLiteral("row %1.").arg(r)), qPrintable(word));
      continue;
    }
    // In list order, the sentence right under its word.
    const qsizetype found = all.indexOf(word + QStringLiteral(" A sentence with * for row %1.").arg(r), at);
    // Searching from the previous hit enforces list order, and a missing text gives -1 and fails.
    // The strict comparison holds for the first row as well, because the heading stands before it.
    QVERIFY2(found > at, qPrintable(word));
    at = found;
  }
  // The heading has to be repeated on each page. It is compared with single blanks around the
  // dash, as the text read back from the PDF has them, although the heading was drawn with two.
  for (const QString& page : pages)
    QVERIFY2(page.startsWith(QStringLiteral("TALLAMOR - /lists/Week 1.spl")), qPrintable(page.left(60)));
}

QTEST_MAIN(ListEditorRulesTest)
#include "tst_list_editor_rules.moc"
