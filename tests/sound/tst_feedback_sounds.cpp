// The feedback voice table and its description files.
#include <QDir>
#include <QtTest>

#include "core/app_settings.h"
#include "core/item_file.h"
#include "sound/feedback_sounds.h"
#include "test_support.h"

using namespace tallamor;

// Each test puts a tm_wave.set into a fresh program folder or leaves it out, chooses the default
// or the user's voices through default_feedback, and calls load_feedback_sounds(). It then checks
// the paths in the global table and how many messages the load raised. The layout test works on
// bytes in memory instead and needs no load.
class FeedbackSoundsTest : public QObject {
  Q_OBJECT
 private slots:
  void init();
  void cleanup();
  void default_voices_ignore_the_descriptions();
  void user_voices_follow_the_descriptions_data();
  void user_voices_follow_the_descriptions();
  void short_file_fills_what_it_has_and_reports();
  void missing_file_reports_and_keeps_the_table();
  void description_file_layout();

 private:
  // A tm_wave.set of `lines` lines with descriptions "c<i>" and "w<i>".
  static QByteArray descriptions(int lines);
  std::unique_ptr<test::ProgramFolderFixture> folder_;
};

// The run-time folders and the voice table are global, so they are set again before each test.
// Without the empty table, paths loaded by one test could satisfy the checks of the next.
void FeedbackSoundsTest::init() {
  folder_ = std::make_unique<test::ProgramFolderFixture>();
  run_time().ProgramFolder = folder_->path();
  run_time().WaveFilesFolder = folder_->path() + QStringLiteral("/Wave Files");
  feedback_sounds() = FeedbackSounds{};
}

void FeedbackSoundsTest::cleanup() { folder_.reset(); }

// The line number is part of each text, so a check can tell which line reached which entry. Asking
// for fewer than kFeedbackVoices lines makes a short file.
QByteArray FeedbackSoundsTest::descriptions(int lines) {
  ItemWriter writer;
  for (int i = 0; i < lines; ++i) {
    writer.text(QStringLiteral("c%1").arg(i));
    writer.text(QStringLiteral("w%1").arg(i));
    writer.end_line();
  }
  return writer.bytes();
}

void FeedbackSoundsTest::default_voices_ignore_the_descriptions() {
  ItemWriter writer;
  for (int i = 0; i < kFeedbackVoices; ++i) {
    // With user voices such drive paths are taken over as they stand, so any use of the file would
    // show up in the table.
    writer.text(QStringLiteral("D:\\voices\\c.wav"));
    writer.text(QStringLiteral("D:\\voices\\w.wav"));
    writer.end_line();
  }
  folder_->write(QStringLiteral("tm_wave.set"), writer.bytes());
  app_settings().default_feedback = kOn;
  // Created before the load, so that its count covers every message the load raises; 0 means that
  // the load was silent.
  test::ModalAnswerer answerer;
  load_feedback_sounds();
  QCOMPARE(answerer.answered(), 0);
  // The default voices lie directly in the program folder, not in its Wave Files folder.
  QCOMPARE(feedback_sounds().correct_waves[5], folder_->path() + QStringLiteral("/KERECT5.WAV"));
  QCOMPARE(feedback_sounds().incorrect_waves[0], folder_->path() + QStringLiteral("/WRNG0.WAV"));
  QCOMPARE(feedback_sounds().incorrect_waves[38], folder_->path() + QStringLiteral("/WRNG38.WAV"));
  // No file is read: a missing one is no failure either.
  QVERIFY(QFile::remove(folder_->file(QStringLiteral("tm_wave.set"))));
  load_feedback_sounds();
  QCOMPARE(answerer.answered(), 0);
}

// A path, with a drive letter or from the root, is kept unchanged. Other text, or none, selects
// the numbered file in the Wave Files folder, here number 2.
void FeedbackSoundsTest::user_voices_follow_the_descriptions_data() {
  QTest::addColumn<QString>("description");
  // Qt Test calls the data function before init(), so the folder's path is not known here; the
  // test puts it in place of the sign.
  QTest::addColumn<QString>("wave");  // "@" stands for the program folder
  QTest::newRow("drive path") << "D:\\voices\\oops.wav" << "D:\\voices\\oops.wav";
  QTest::newRow("absolute path") << "/home/ann/oops.wav" << "/home/ann/oops.wav";
  QTest::newRow("prompt") << "Try again" << "@/Wave Files/WRNG2.WAV";
  QTest::newRow("empty") << "" << "@/Wave Files/WRNG2.WAV";
}

void FeedbackSoundsTest::user_voices_follow_the_descriptions() {
  QFETCH(QString, description);
  QFETCH(QString, wave);
  wave.replace(QStringLiteral("@"), folder_->path());
  ItemWriter writer;
  for (int i = 0; i < kFeedbackVoices; ++i) {
    writer.text(QStringLiteral("Well done"));
    // Only the incorrect voice of entry 2 changes from row to row. The checks on its neighbour and
    // on the correct voice of the same entry show that the description affects nothing else.
    writer.text(i == 2 ? description : QStringLiteral("No"));
    writer.end_line();
  }
  folder_->write(QStringLiteral("tm_wave.set"), writer.bytes());
  app_settings().default_feedback = kOff;
  test::ModalAnswerer answerer;
  load_feedback_sounds();
  QCOMPARE(answerer.answered(), 0);
  QCOMPARE(feedback_sounds().incorrect_waves[2], wave);
  QCOMPARE(feedback_sounds().incorrect_waves[3], folder_->path() + QStringLiteral("/Wave Files/WRNG3.WAV"));
  QCOMPARE(feedback_sounds().correct_waves[2], folder_->path() + QStringLiteral("/Wave Files/KERECT2.WAV"));
}

void FeedbackSoundsTest::short_file_fills_what_it_has_and_reports() {
  // Marks every entry, so that one the load leaves alone can be told from one it fills.
  for (int i = 0; i < kFeedbackVoices; ++i) {
    feedback_sounds().correct_waves[i] = QStringLiteral("before-c%1").arg(i);
    feedback_sounds().incorrect_waves[i] = QStringLiteral("before-w%1").arg(i);
  }
  folder_->write(QStringLiteral("tm_wave.set"), descriptions(20));
  app_settings().default_feedback = kOff;
  test::ModalAnswerer answerer;
  load_feedback_sounds();
  QCOMPARE(answerer.answered(), 1);
  // The number at the end tells the failures apart: a file that ends too soon gives 62 here, a
  // missing one gives 53 in the next test.
  QCOMPARE(answerer.texts().first(), QStringLiteral("Wave Settings File Write Error  62"));
  QCOMPARE(answerer.titles().first(), QStringLiteral("Tallamor "));
  QCOMPARE(feedback_sounds().correct_waves[0], folder_->path() + QStringLiteral("/Wave Files/KERECT0.WAV"));
  QCOMPARE(feedback_sounds().incorrect_waves[19], folder_->path() + QStringLiteral("/Wave Files/WRNG19.WAV"));
  // Twenty lines fill entries 0 to 19, so entry 20 is the first to keep its mark. What was read
  // before the failure stays in the table.
  QCOMPARE(feedback_sounds().correct_waves[20], QStringLiteral("before-c20"));
  QCOMPARE(feedback_sounds().incorrect_waves[38], QStringLiteral("before-w38"));
}

// No tm_wave.set is written, and user voices are on, so the load has to look for it. The table is
// still empty from init(), which makes an empty entry the sign that nothing was filled in.
void FeedbackSoundsTest::missing_file_reports_and_keeps_the_table() {
  app_settings().default_feedback = kOff;
  test::ModalAnswerer answerer;
  load_feedback_sounds();
  QCOMPARE(answerer.answered(), 1);
  QCOMPARE(answerer.texts().first(), QStringLiteral("Wave Settings File Write Error  53"));
  QVERIFY(feedback_sounds().correct_waves[0].isEmpty());
}

void FeedbackSoundsTest::description_file_layout() {
  FeedbackDescriptions written;
  for (int i = 0; i < kFeedbackVoices; ++i) {
    // The outer blanks are there to be trimmed by the writer; the blank inside the text must
    // survive.
    written.correct[i] = QStringLiteral("  Great %1  ").arg(i);
    written.incorrect[i] = i == 7 ? QString() : QStringLiteral("C:\\v\\w%1.wav").arg(i);
  }
  const QByteArray bytes = write_feedback_descriptions(written);
  const QList<QByteArray> lines = bytes.split('\n');
  // Splitting at each line feed leaves an empty piece after the last one, hence one more piece
  // than there are voices.
  QCOMPARE(lines.size(), kFeedbackVoices + 1);  // the last line ends the file
  QVERIFY(lines.last().isEmpty());
  // Each line: the trimmed correct item, blanks to the next 14-column zone,
  // the incorrect item, CR LF.
  QCOMPARE(lines[0], QByteArray("\"Great 0\"     \"C:\\v\\w0.wav\"\r"));
  // The quoted first item is 9 characters long, so 5 blanks bring the second to the next zone at
  // 14. An empty item is still written, as a pair of quotes, so the line keeps two items.
  QCOMPARE(lines[7], QByteArray("\"Great 7\"     \"\"\r"));
  FeedbackDescriptions read;
  // The result is the number of lines read, which is how a caller notices a short file.
  QCOMPARE(read_feedback_descriptions(bytes, read), kFeedbackVoices);
  QCOMPARE(read.correct[12], QStringLiteral("Great 12"));
  QCOMPARE(read.incorrect[12], QStringLiteral("C:\\v\\w12.wav"));
  QCOMPARE(read.incorrect[7], QString());
  // A short file fills the entries it has and keeps the rest.
  FeedbackDescriptions partial = read;
  // Lies beyond the 25 lines read next, which fill entries 0 to 24, so it must come through
  // unchanged.
  partial.correct[30] = QStringLiteral("kept");
  QCOMPARE(read_feedback_descriptions(descriptions(25), partial), 25);
  QCOMPARE(partial.correct[24], QStringLiteral("c24"));
  QCOMPARE(partial.correct[30], QStringLiteral("kept"));
}

QTEST_MAIN(FeedbackSoundsTest)
#include "tst_feedback_sounds.moc"
