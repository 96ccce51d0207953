// The word recorder driven through its buttons, recording from a pipe source
// of the test command's audio server: the recording lands in the Wave Files
// folder under the trimmed word, the Wave File cell and the changed mark
// follow only a saved recording, names that could leave the folder are
// refused, and an earlier recording survives until a new one is saved.
#include <QDirIterator>
#include <QLabel>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QPushButton>
#include <QtTest>
#include <array>
#include <thread>

#include "core/app_settings.h"
#include "core/colour_contrast.h"
#include "sound/pcm_sound.h"
#include "sound/sound_player.h"
#include "sound/wave.h"
#include "sound/word_recorder_rows.h"
#include "sound_fixtures.h"
#include "test_support.h"

using namespace tallamor;
using namespace tallamor::test;

namespace {

// Shared by the pipe source, the patterns and the silence around them, so lengths in samples and
// in milliseconds stay in step: kRate / 3 is 7350 samples, about 333 ms, and kRate / 10 is 2205
// samples, 100 ms.
constexpr int kRate = 22050;

// The editor's rows as the recorder sees them.
struct Rows : WordRecorderRows {
  // The accessors index without a range check, so a row must lie in 0 to 31.
  std::array<QString, 32> word, sentence, pronounce;
  // Counts the calls, not just that one came, so a test can tell one saved recording from two.
  int changed = 0;
  QString recorder_word(int row) const override { return word[static_cast<size_t>(row)]; }
  QString recorder_sentence(int row) const override { return sentence[static_cast<size_t>(row)]; }
  QString recorder_pronounce(int row) const override { return pronounce[static_cast<size_t>(row)]; }
  void set_recorder_pronounce(int row, const QString& name) override { pronounce[static_cast<size_t>(row)] = name; }
  void mark_list_changed() override { ++changed; }
};

// A pattern that cannot occur by chance.
std::vector<std::int16_t> pattern(int seed) {
  // The seed changes the step between samples, so two seeds give two distinct recordings and an
  // old one cannot pass for a new one. Values run from -10000 to 10005 and fit 16 bits; with seed
  // 1 the sample at i = 1 is 38 - 10000 + 1 = -9961.
  std::vector<std::int16_t> samples;
  for (int i = 0; i < kRate / 3; ++i)
    samples.push_back(static_cast<std::int16_t>((i * (37 + seed)) % 20000 - 10000 + (i % 7)));
  return samples;
}

// Looks for the samples as one unbroken, exact run anywhere in the file, so the silence recorded
// before and after them does not matter, but one dropped or altered sample makes it false. A file
// that cannot be decoded counts as not holding them.
bool holds(const QString& path, const std::vector<std::int16_t>& samples) {
  const std::optional<PcmSound> sound = decode_sound_file(path);
  if (!sound) return false;
  return std::search(sound->samples.begin(), sound->samples.end(), samples.begin(), samples.end()) !=
         sound->samples.end();
}

// A file that cannot be opened gives the same empty array as an empty file, so callers that
// compare contents first make sure that the file was written.
QByteArray bytes_of(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every file and folder under the folder, files with their contents.
QMap<QString, QByteArray> tree(const QString& folder) {
  // A folder cannot be opened as a file and so is entered with empty contents. Comparing two of
  // these maps therefore shows an added or removed folder as well as a changed file, and the
  // Hidden flag brings in names starting with a dot.
  QMap<QString, QByteArray> files;
  QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString path = it.next();
    files.insert(path, bytes_of(path));
  }
  return files;
}

// The click is delivered before this returns, so a question raised by the button is asked inside
// the call. That is why the tests set up their ModalAnswerer before clicking.
void click(Wave& window, int index) { QTest::mouseClick(window.button(index), Qt::LeftButton); }

}  // namespace

// Qt Test runs the private slots in the order declared, with init and cleanup around each test and
// each data row. The pipe source is made once for the whole run, while the folder, the rows and
// the current row start afresh for every test.
class WordRecorderTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void init();
  void cleanup();
  void opens_on_row_zero_with_its_buttons();
  void records_words_under_their_trimmed_names();
  void moving_between_rows();
  void explicit_path_answered_no_records_nothing();
  void explicit_path_answered_yes_is_dropped();
  void refused_word_writes_nothing_anywhere_data();
  // Qt Test finds the table by name: the slot with the _data ending fills it, and this one runs
  // once for each of its rows.
  void refused_word_writes_nothing_anywhere();
  void closing_mid_recording_keeps_the_previous_file();
  void recording_over_an_existing_file_asks_first();
  void write_failure_is_reported_and_not_saved();
  void play_plays_the_words_own_recording();

 private:
  // Records into the open window's current row while the pipe is fed.
  void record_fed(Wave& window, const std::vector<std::int16_t>& samples);
  std::unique_ptr<ProgramFolderFixture> folder_;
  std::unique_ptr<PipeSource> pipe_;
  Rows rows_;
};

void WordRecorderTest::initTestCase() {
  // A failure in initTestCase keeps the test slots from running, so without an audio server there
  // is one clear message instead of a row of failed recordings.
  QVERIFY2(audio_server_running(), "the tests need the audio server that scripts/test.sh starts");
  pipe_ = std::make_unique<PipeSource>(kRate);
  QVERIFY2(pipe_->ready(), "could not make the pipe source");
  // News of the new input reaches Qt through the event loop, so the default device is polled for
  // up to 5 seconds. Going on too early could record from another input.
  QTRY_COMPARE_WITH_TIMEOUT(QMediaDevices::defaultAudioInput().id(), QByteArray("tallamor_pipe"), 5000);
}

void WordRecorderTest::init() {
  folder_ = std::make_unique<ProgramFolderFixture>();
  run_time().ProgramFolder = folder_->path() + QStringLiteral("/program");
  // Only the program folder is made here. The window makes Wave Files when it opens, and tests
  // that need a file there beforehand make the folder themselves.
  run_time().WaveFilesFolder = run_time().ProgramFolder + QStringLiteral("/Wave Files");
  QDir().mkpath(run_time().ProgramFolder);
  rows_ = Rows{};
  rows_.word[0] = QStringLiteral("cat");
  rows_.sentence[0] = QStringLiteral("The * sat on the mat.");
  rows_.word[1] = QStringLiteral("  dog ");
  rows_.sentence[1] = QStringLiteral("A * barks.");
  // The current row is kept outside the window and outlives it, so without this a test would start
  // on the row where the last one stopped.
  recorder_row() = 0;
}

void WordRecorderTest::cleanup() { folder_.reset(); }

// The checks in here return from this helper only, not from the test that called it, so a caller
// goes on to its own checks after a failure.
void WordRecorderTest::record_fed(Wave& window, const std::vector<std::int16_t>& samples) {
  click(window, Wave::kRecord);
  QCOMPARE(window.status_label()->text(), QStringLiteral(" Recording "));
  QVERIFY(!window.button(Wave::kPlay)->isEnabled());
  QVERIFY(!window.button(Wave::kNext)->isEnabled());
  QVERIFY(!window.button(Wave::kPrevious)->isEnabled());
  const std::vector<std::int16_t> quiet(kRate / 10, 0);
  // Feeding on a second thread leaves this one free to run the event loop in qWait. No check may
  // stand between here and the join: a failed one would return and destroy a thread still running,
  // which ends the whole program.
  std::thread feeder([&] {
    pipe_->feed(quiet);
    pipe_->feed(samples);
    pipe_->feed(quiet);
  });
  // 100 ms of silence, 333 ms of pattern and 100 ms of silence make about 533 ms, so 700 ms leaves
  // some room. The further 150 ms after the join lets the last samples arrive before Stop.
  QTest::qWait(700);
  feeder.join();
  QTest::qWait(150);
  click(window, Wave::kStop);
  QCOMPARE(window.status_label()->text(), QStringLiteral(" Enter Command "));
  QVERIFY(window.button(Wave::kPlay)->isEnabled());
}

void WordRecorderTest::opens_on_row_zero_with_its_buttons() {
  recorder_row() = 0;
  Wave window(rows_);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QCOMPARE(window.windowTitle(), QStringLiteral("Spelling List Wave Audio"));
  QCOMPARE(window.word_label()->text(), QStringLiteral("cat"));
  QCOMPARE(window.sentence_label()->text(), QStringLiteral("The * sat on the mat."));
  QCOMPARE(window.status_label()->text(), QStringLiteral(" Enter Command "));
  // Every line can be read on the grey; the red status line as drawn too
  // (inside its border).
  QVERIFY2(unreadable_texts(window).isEmpty(), qPrintable(unreadable_texts(window).join(QStringLiteral(", "))));
  const DrawnColours status =
      drawn_colours(*window.status_label(), window.status_label()->contentsRect().adjusted(2, 2, -2, -2));
  QCOMPARE(status.background, QColor(192, 192, 192));
  // Hue 0 is red. Black or grey text has no hue and would give -1, so this also fails if the
  // colour is lost.
  QCOMPARE(status.text.hslHue(), 0);
  QVERIFY2(contrast_ratio(status.text, status.background) >= 4.5,
           qPrintable(QString::number(contrast_ratio(status.text, status.background))));
  const QStringList captions{"&Record", "&Stop", "&Exit", "&Play", "&Next", "Pre&vious"};
  // The captions stand in the order of the button indexes, from 0 for Record to 5 for Previous,
  // which differs from their order on the window.
  for (int i = 0; i < 6; ++i) QCOMPARE(window.button(i)->text(), captions[i]);
  // Record, Stop and Play in the upper row, Previous, Next and Exit below.
  QVERIFY(window.button(Wave::kRecord)->y() == window.button(Wave::kPlay)->y());
  QVERIFY(window.button(Wave::kPrevious)->y() > window.button(Wave::kRecord)->y());
  QVERIFY(window.button(Wave::kPrevious)->x() < window.button(Wave::kNext)->x());
  QVERIFY(window.button(Wave::kNext)->x() < window.button(Wave::kExit)->x());
  QVERIFY(QDir(run_time().WaveFilesFolder).exists());
  // Stop without Record changes nothing.
  click(window, Wave::kStop);
  QVERIFY(!window.recording_saved());
  click(window, Wave::kExit);
  QVERIFY(!window.isVisible());
  QCOMPARE(rows_.changed, 0);
  QCOMPARE(rows_.pronounce[0], QString());
}

void WordRecorderTest::records_words_under_their_trimmed_names() {
  Wave window(rows_);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  const auto cat = pattern(1);
  record_fed(window, cat);
  const QString cat_file = run_time().WaveFilesFolder + QStringLiteral("/CAT.WAV");
  QVERIFY2(holds(cat_file, cat), "CAT.WAV does not hold the samples fed in");
  QVERIFY(window.recording_saved());
  // The list is marked as changed by Stop, when the file is saved, while the cell waits until the
  // row is left.
  QCOMPARE(rows_.changed, 1);
  // The cell is named when the row is left.
  QCOMPARE(rows_.pronounce[0], QString());
  click(window, Wave::kNext);
  QCOMPARE(rows_.pronounce[0], QStringLiteral("CAT.WAV"));
  QCOMPARE(recorder_row(), 1);
  QCOMPARE(window.word_label()->text(), QStringLiteral("  dog "));
  // The saved flag belongs to the row on show, so moving on clears it and the next row is not
  // named for a recording it does not have.
  QVERIFY(!window.recording_saved());

  // A word typed with blanks around it: the file and the cell use it trimmed.
  const auto dog = pattern(2);
  record_fed(window, dog);
  QVERIFY(holds(run_time().WaveFilesFolder + QStringLiteral("/DOG.WAV"), dog));
  // Exit leaves the row just as Next does, so it too has to fill in the cell.
  click(window, Wave::kExit);
  QCOMPARE(rows_.pronounce[1], QStringLiteral("DOG.WAV"));
  QCOMPARE(rows_.changed, 2);
  QCOMPARE(QDir(run_time().WaveFilesFolder).entryList(QDir::Files),
           (QStringList{QStringLiteral("CAT.WAV"), QStringLiteral("DOG.WAV")}));
}

void WordRecorderTest::moving_between_rows() {
  for (int i = 0; i < 32; ++i) rows_.word[static_cast<size_t>(i)] = QStringLiteral("w%1").arg(i);
  rows_.word[3] = QStringLiteral("   ");
  Wave window(rows_);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  // Previous on row 0 stays there.
  click(window, Wave::kPrevious);
  QCOMPARE(recorder_row(), 0);
  // Next stops before a row with no word.
  for (int i = 0; i < 4; ++i) click(window, Wave::kNext);
  QCOMPARE(recorder_row(), 2);
  QCOMPARE(window.word_label()->text(), QStringLiteral("w2"));
  // Next never passes row 31.
  rows_.word[3] = QStringLiteral("w3");
  // The word was put in while the window was open, so the recorder must read the rows at the
  // click. From row 2, 29 clicks reach row 31 and the remaining 6 must do nothing.
  for (int i = 0; i < 35; ++i) click(window, Wave::kNext);
  QCOMPARE(recorder_row(), 31);
  QCOMPARE(window.word_label()->text(), QStringLiteral("w31"));
  click(window, Wave::kPrevious);
  QCOMPARE(recorder_row(), 30);
  // Record and then Next without Stop names nothing.
  click(window, Wave::kRecord);
  QTest::qWait(100);
  // Leaves row 30 while its recording is still running: only a recording ended by Stop may name a
  // cell or mark the list.
  click(window, Wave::kExit);
  for (const QString& cell : rows_.pronounce) QVERIFY(cell.isEmpty());
  QCOMPARE(rows_.changed, 0);
}

void WordRecorderTest::explicit_path_answered_no_records_nothing() {
  rows_.pronounce[0] = QStringLiteral("C:\\snd\\cat.wav");
  Wave window(rows_);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  {
    ModalAnswerer answers({QStringLiteral("No")});
    click(window, Wave::kRecord);
    QCOMPARE(answers.texts(),
             QStringList{QStringLiteral("This word has a explicit path to a wave file: C:\\snd\\cat.wav\r\n\r\n"
                                        "Do you want to remove this path?")});
    QCOMPARE(answers.titles(), QStringList{kTitle});
  }
  QVERIFY(!window.recording_started());
  QCOMPARE(window.status_label()->text(), QStringLiteral(" Enter Command "));
  QCOMPARE(window.device().mode(), DeviceMode::NotOpen);
  // Stop after the refused Record must find nothing to save, so the cell keeps its path and the
  // folder stays empty.
  click(window, Wave::kStop);
  click(window, Wave::kExit);
  QCOMPARE(rows_.pronounce[0], QStringLiteral("C:\\snd\\cat.wav"));
  QCOMPARE(rows_.changed, 0);
  QVERIFY(QDir(run_time().WaveFilesFolder).entryList(QDir::Files).isEmpty());
}

void WordRecorderTest::explicit_path_answered_yes_is_dropped() {
  const QString prepared = folder_->file(QStringLiteral("prepared.wav"));
  QCOMPARE(save_wave_file(prepared, tone(200)), 0);
  const QByteArray before = bytes_of(prepared);
  rows_.pronounce[0] = prepared;
  Wave window(rows_);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  ModalAnswerer answers({QStringLiteral("Yes")});
  const auto cat = pattern(3);
  record_fed(window, cat);
  // Just the question about the path is asked. No recording of the word is in Wave Files yet, so
  // there is nothing to replace and no second question.
  QCOMPARE(answers.answered(), 1);
  click(window, Wave::kExit);
  QCOMPARE(rows_.pronounce[0], QStringLiteral("CAT.WAV"));
  QVERIFY(holds(run_time().WaveFilesFolder + QStringLiteral("/CAT.WAV"), cat));
  // The prepared file itself is never recorded over.
  QCOMPARE(bytes_of(prepared), before);
}

void WordRecorderTest::refused_word_writes_nothing_anywhere_data() {
  QTest::addColumn<QString>("word");
  // The name the message must show: the word in capitals with .WAV added, or nothing at all when
  // the word is empty or blank.
  QTest::addColumn<QString>("named");
  QTest::newRow("parent folder") << QStringLiteral("../KERECT5") << QStringLiteral("../KERECT5.WAV");
  QTest::newRow("sub folder") << QStringLiteral("a/b") << QStringLiteral("A/B.WAV");
  QTest::newRow("backslash") << QStringLiteral("..\\x") << QStringLiteral("..\\X.WAV");
  QTest::newRow("drive") << QStringLiteral("c:cat") << QStringLiteral("C:CAT.WAV");
  QTest::newRow("empty") << QString() << QString();
  QTest::newRow("blanks") << QStringLiteral("   ") << QString();
  // With .WAV the name has 304 characters, more than the 255 that common file systems allow.
  QTest::newRow("longer than a file name") << QString(300, QLatin1Char('a')) << QString(300, QLatin1Char('A')) + ".WAV";
  // 2 bytes a letter in the file system's encoding: 130 letters are too many.
  QTest::newRow("long in bytes") << QString(130, QChar(0xe9)) << QString(130, QChar(0xc9)) + ".WAV";
}

void WordRecorderTest::refused_word_writes_nothing_anywhere() {
  QFETCH(QString, word);
  QFETCH(QString, named);
  rows_.word[0] = word;
  Wave window(rows_);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  // Taken after the window has opened, because opening it makes the Wave Files folder. The whole
  // fixture folder is covered, not Wave Files alone: ../KERECT5 would land one level up, in the
  // program folder.
  const QMap<QString, QByteArray> before = tree(folder_->path());
  {
    ModalAnswerer answers;
    click(window, Wave::kRecord);
    QCOMPARE(answers.texts(), QStringList{QStringLiteral("Cannot Save File - Write Error  52\r\n\r\n") + named});
  }
  QVERIFY(!window.recording_started());
  QCOMPARE(window.device().mode(), DeviceMode::NotOpen);
  // Gives a recording started by mistake time to write something before the folders are compared.
  QTest::qWait(200);
  click(window, Wave::kStop);
  click(window, Wave::kExit);
  QCOMPARE(tree(folder_->path()), before);
  QCOMPARE(rows_.pronounce[0], QString());
  QCOMPARE(rows_.changed, 0);
}

void WordRecorderTest::closing_mid_recording_keeps_the_previous_file() {
  const QString cat_file = run_time().WaveFilesFolder + QStringLiteral("/cat.wav");
  QDir().mkpath(run_time().WaveFilesFolder);
  QCOMPARE(save_wave_file(cat_file, tone(250)), 0);
  const QByteArray before = bytes_of(cat_file);
  rows_.pronounce[0] = QStringLiteral("cat.wav");
  Wave window(rows_);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  {
    ModalAnswerer answers({QStringLiteral("Yes")});
    click(window, Wave::kRecord);
    QCOMPARE(answers.answered(), 1);
  }
  QCOMPARE(window.device().mode(), DeviceMode::Recording);
  // The old recording is still there while the new one is made.
  QCOMPARE(bytes_of(cat_file), before);
  // The new recording has to have taken in sound when the window closes, or the test would not
  // show that samples already recorded are dropped.
  std::thread feeder([&] { pipe_->feed(pattern(4)); });
  QTest::qWait(500);
  feeder.join();
  window.close();
  QVERIFY(!window.isVisible());
  QCOMPARE(bytes_of(cat_file), before);
  // Neither a CAT.WAV beside the old file nor a half-made one may be left behind.
  QCOMPARE(QDir(run_time().WaveFilesFolder).entryList(QDir::Files), QStringList{QStringLiteral("cat.wav")});
  QCOMPARE(rows_.pronounce[0], QStringLiteral("cat.wav"));
  QCOMPARE(rows_.changed, 0);
}

void WordRecorderTest::recording_over_an_existing_file_asks_first() {
  // Another list's recording of the same word, in another letter case.
  QDir().mkpath(run_time().WaveFilesFolder);
  // The recorder would name its file CAT.WAV, so this one is found only if letter case is ignored.
  const QString cat_file = run_time().WaveFilesFolder + QStringLiteral("/Cat.wav");
  QCOMPARE(save_wave_file(cat_file, tone(250)), 0);
  const QByteArray before = bytes_of(cat_file);
  Wave window(rows_);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  {  // No keeps the file and records nothing.
    ModalAnswerer answers({QStringLiteral("No")});
    click(window, Wave::kRecord);
    QCOMPARE(answers.texts(),
             QStringList{QStringLiteral("A recording of this word already exists: Cat.wav\r\n\r\n"
                                        "Other spelling lists may use it. Do you want to replace it?")});
    QCOMPARE(answers.titles(), QStringList{kTitle});
  }
  QVERIFY(!window.recording_started());
  QCOMPARE(window.device().mode(), DeviceMode::NotOpen);
  QCOMPARE(bytes_of(cat_file), before);
  const auto cat = pattern(6);
  {  // Yes records over it; recording the row again asks no more.
    ModalAnswerer answers({QStringLiteral("Yes")});
    record_fed(window, cat);
    QCOMPARE(answers.answered(), 1);
    QVERIFY(holds(cat_file, cat));
    // The Yes holds while the row stays on show, so a second try at the same word replaces the
    // first without asking.
    record_fed(window, pattern(7));
    QCOMPARE(answers.answered(), 1);
  }
  QVERIFY(holds(cat_file, pattern(7)));
  // A word without a recording asks nothing.
  click(window, Wave::kNext);
  {
    ModalAnswerer answers;
    record_fed(window, pattern(8));
    QCOMPARE(answers.answered(), 0);
  }
  click(window, Wave::kExit);
  // The cell gets the name in capitals although the samples went into Cat.wav, the spelling
  // already on the disk.
  QCOMPARE(rows_.pronounce[0], QStringLiteral("CAT.WAV"));
  QCOMPARE(rows_.pronounce[1], QStringLiteral("DOG.WAV"));
}

void WordRecorderTest::write_failure_is_reported_and_not_saved() {
  // A folder where the recording should go: the save cannot rename onto it.
  QDir().mkpath(run_time().WaveFilesFolder + QStringLiteral("/CAT.WAV"));
  Wave window(rows_);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  // No answerer is set up here: the folder named CAT.WAV is not taken for an earlier recording, so
  // Record starts without a question and the trouble shows only at Stop.
  click(window, Wave::kRecord);
  std::thread feeder([&] { pipe_->feed(pattern(5)); });
  QTest::qWait(500);
  feeder.join();
  {
    ModalAnswerer answers;
    click(window, Wave::kStop);
    QCOMPARE(answers.answered(), 1);
    // The error number is left open and only the text around it is checked. Unlike the message for
    // a refused word, this one ends with the full path.
    QVERIFY2(answers.texts()[0].startsWith(QStringLiteral("Cannot Save File - Write Error  ")), qPrintable(answers.texts()[0]));
    QVERIFY(answers.texts()[0].endsWith(QStringLiteral("\r\n\r\n") + run_time().WaveFilesFolder + QStringLiteral("/CAT.WAV")));
  }
  QVERIFY(!window.recording_saved());
  click(window, Wave::kExit);
  QCOMPARE(rows_.pronounce[0], QString());
  QCOMPARE(rows_.changed, 0);
  QVERIFY(QFileInfo(run_time().WaveFilesFolder + QStringLiteral("/CAT.WAV")).isDir());
}

void WordRecorderTest::play_plays_the_words_own_recording() {
  QDir().mkpath(run_time().WaveFilesFolder);
  const QString cat_file = run_time().WaveFilesFolder + QStringLiteral("/Cat.wav");
  QCOMPARE(save_wave_file(cat_file, tone(300)), 0);
  QCOMPARE(save_wave_file(run_time().WaveFilesFolder + QStringLiteral("/other.wav"), tone(900)), 0);
  // The cell names another file in the folder, yet the word's own Cat.wav must be played. The name
  // of the opened file tells the two apart.
  rows_.pronounce[0] = QStringLiteral("other.wav");
  Wave window(rows_);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  click(window, Wave::kPlay);
  QCOMPARE(window.status_label()->text(), QStringLiteral(" Playing Recording "));
  QVERIFY(window.recorder_busy_playing());
  QCOMPARE(window.device().file_name(), cat_file);
  QTRY_COMPARE_WITH_TIMEOUT(window.status_label()->text(), QStringLiteral(" Enter Command "), 3000);
  QVERIFY(!window.recorder_busy_playing());
  // An explicit path plays that file.
  const QString prepared = folder_->file(QStringLiteral("prepared.wav"));
  QCOMPARE(save_wave_file(prepared, tone(200)), 0);
  // A full path in the cell goes before the word's own recording, which is still in the folder.
  // The window is already open, so Play must read the cell at the click.
  rows_.pronounce[0] = prepared;
  click(window, Wave::kPlay);
  QCOMPARE(window.device().file_name(), prepared);
  QTRY_COMPARE_WITH_TIMEOUT(window.status_label()->text(), QStringLiteral(" Enter Command "), 3000);
  click(window, Wave::kExit);
}

// The test class is declared in a .cpp file, so the code that moc makes for it has to be included
// below, or the program would not link.
QTEST_MAIN(WordRecorderTest)
#include "tst_word_recorder.moc"
