// The options file beside the settings file: what each kind of content reads
// as, what is written back, and loading and saving in the program folder
// without a message whatever the file holds.
#include <QtTest>

#include "core/app_settings.h"
#include "core/extra_options.h"
#include "test_support.h"

using namespace tallamor;
using tallamor::test::ModalAnswerer;
using tallamor::test::ProgramFolderFixture;

using Unknown = QList<QPair<QString, QString>>;

// Checks read_extra_options() and write_extra_options() on byte arrays alone, then
// load_extra_options() and save_extra_options() on a real file found through
// run_time().ProgramFolder. Qt Test fills a table from the slot ending in _data and calls the slot
// of the same base name once per row, so the names must stay paired. The last test changes the
// global options and the program folder, and sets both itself before using them.
class ExtraOptionsTest : public QObject {
  Q_OBJECT
 private slots:
  void reading_data();
  void reading();
  void written_file_reads_back_data();
  void written_file_reads_back();
  void load_and_save_in_the_program_folder();
};

void ExtraOptionsTest::reading_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<bool>("speak");
  QTest::addColumn<Unknown>("unknown");
  const Unknown none;
  // The option is on by default, so a row expecting false proves that its line was understood,
  // while true for a malformed line shows that the line was ignored.
  QTest::newRow("empty") << QByteArray() << true << none;
  QTest::newRow("off") << QByteArray("speak_words_without_recordings=0\n") << false << none;
  QTest::newRow("on") << QByteArray("speak_words_without_recordings=1\n") << true << none;
  QTest::newRow("blanks and CR LF") << QByteArray("  speak_words_without_recordings =  0 \r\n") << false << none;
  QTest::newRow("no line end") << QByteArray("speak_words_without_recordings=0") << false << none;
  QTest::newRow("written as a word") << QByteArray("speak_words_without_recordings=Off\n") << false << none;
  QTest::newRow("last line wins") << QByteArray("speak_words_without_recordings=0\nspeak_words_without_recordings=1\n")
                                  << true << none;
  QTest::newRow("comments and other options")
      << QByteArray("# note\nlater_option=7\n\nspeak_words_without_recordings=0\nvoice=en-us\n") << false
      << Unknown{{"later_option", "7"}, {"voice", "en-us"}};
  QTest::newRow("other option twice") << QByteArray("voice=a\nvoice=b\n") << true << Unknown{{"voice", "b"}};
  QTest::newRow("value with equals sign") << QByteArray("other=a=b\n") << true << Unknown{{"other", "a=b"}};
  QTest::newRow("value that does not fit") << QByteArray("speak_words_without_recordings=perhaps\n") << true << none;
  QTest::newRow("empty value") << QByteArray("speak_words_without_recordings=\n") << true << none;
  QTest::newRow("no equals sign") << QByteArray("speak_words_without_recordings\n") << true << none;
  // A shortened key is still a well-formed key, so it is kept as an unknown option and the real
  // one stays at its default.
  QTest::newRow("key cut short") << QByteArray("speak_words_without_rec=0") << true << Unknown{{"speak_words_without_rec", "0"}};
  QTest::newRow("key with blanks") << QByteArray("speak words=0\n") << true << none;
  // The length is given because the first byte is zero and would end a plain C string: 3 bytes, 30
  // of key and 3 for "=0" and the line end make 36.
  QTest::newRow("binary") << QByteArray("\x00\x01\x02speak_words_without_recordings=0\n", 36) << true << none;
  // The first line is valid and says off, yet true is expected: bytes that are not UTF-8 discard
  // the whole file, not just their own line.
  QTest::newRow("not UTF-8") << QByteArray("speak_words_without_recordings=0\n\xff\xfe\n") << true << none;
}

void ExtraOptionsTest::reading() {
  QFETCH(QByteArray, bytes);
  QFETCH(bool, speak);
  QFETCH(Unknown, unknown);
  const ExtraOptions options = read_extra_options(bytes);
  QCOMPARE(options.speak_words_without_recordings, speak);
  QCOMPARE(options.unknown, unknown);
}

void ExtraOptionsTest::written_file_reads_back_data() {
  QTest::addColumn<bool>("speak");
  QTest::addColumn<Unknown>("unknown");
  QTest::newRow("defaults") << true << Unknown{};
  QTest::newRow("off") << false << Unknown{};
  QTest::newRow("with options of a later version") << false << Unknown{{"voice", "en-us"}, {"rate", "120"}};
}

void ExtraOptionsTest::written_file_reads_back() {
  QFETCH(bool, speak);
  QFETCH(Unknown, unknown);
  ExtraOptions options;
  options.speak_words_without_recordings = speak;
  options.unknown = unknown;
  const QByteArray bytes = write_extra_options(options);
  QCOMPARE(read_extra_options(bytes), options);
  // One line a key, each readable on its own.
  QVERIFY(bytes.contains(speak ? "\nspeak_words_without_recordings=1\n" : "\nspeak_words_without_recordings=0\n"));
}

void ExtraOptionsTest::load_and_save_in_the_program_folder() {
  ProgramFolderFixture folder;
  run_time().ProgramFolder = folder.path();
  QCOMPARE(extra_options_path(), folder.file("tallamor.opt"));
  ModalAnswerer answers;

  // Missing: defaults.
  extra_options().speak_words_without_recordings = false;
  // The value was set to false first, so a load that left the options alone would fail the
  // comparison.
  load_extra_options();
  QCOMPARE(extra_options(), ExtraOptions{});

  // Saved and loaded again.
  extra_options().speak_words_without_recordings = false;
  QCOMPARE(save_extra_options(), 0);
  extra_options() = ExtraOptions{};
  load_extra_options();
  QVERIFY(!extra_options().speak_words_without_recordings);

  // Far too large to be an options file: defaults.
  QByteArray huge("speak_words_without_recordings=0\n");
  // 2 << 20 is 2,097,152 bytes of '#', a mere comment as far as content goes, so the size has to
  // cause the refusal; the valid =0 line before it must not count.
  huge += QByteArray(2 << 20, '#');
  folder.write("tallamor.opt", huge);
  load_extra_options();
  QCOMPARE(extra_options(), ExtraOptions{});

  // A folder in its place cannot be read: defaults.
  QFile::remove(folder.file("tallamor.opt"));
  QVERIFY(QDir(folder.path()).mkdir("tallamor.opt"));
  extra_options().speak_words_without_recordings = false;
  load_extra_options();
  QCOMPARE(extra_options(), ExtraOptions{});

  // Saving where no file can be made gives the error number only.
  run_time().ProgramFolder = folder.file("missing folder");
  // This folder is never created, and ProgramFolder is not set back, so a step added after this
  // one must set it again.
  QVERIFY(save_extra_options() != 0);
  QCOMPARE(answers.answered(), 0);
}

QTEST_MAIN(ExtraOptionsTest)
#include "tst_extra_options.moc"
