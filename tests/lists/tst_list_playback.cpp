// The list editor's playback without a window, over the real sound service
// (the test command's audio server): which rows have something to sound,
// the rows a series plays and in what order, where it stops, the last row
// played to its end, and Play Current Word.
#include <QDir>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>
#include <memory>
#include <sndfile.h>

#include "core/app_settings.h"
#include "core/extra_options.h"
#include "lists/list_playback.h"
#include "sound/sound_player.h"
#include "sound/wave_device.h"
#include "sound_fixtures.h"
#include "test_support.h"

using namespace tallamor;

namespace {

// The rows of a list: words and Wave File names, row by row.
SpellingList list_of(const QStringList& words, const QStringList& names) {
  // The longer of the two lists sets the number of rows, and value() gives an empty string past
  // the end of the shorter one. At most kListRows entries fit.
  SpellingList list;
  for (int r = 0; r < std::max(words.size(), names.size()); ++r)
    list.rows[r] = {words.value(r), {}, {}, {}, names.value(r)};
  return list;
}

// The rows marked sounding, in order, leaving out the "none" marks.
QList<int> sounding_rows(const QSignalSpy& spy) {
  // The first argument of the signal is the row, and a negative one means that none sounds: the
  // signals 0, 1, -1 give {0, 1}.
  QList<int> rows;
  for (const QList<QVariant>& args : spy)
    if (args.at(0).toInt() >= 0) rows << args.at(0).toInt();
  return rows;
}

// Keeps the order of the signals, so {true, false} means one wait that began and ended, and an
// empty list means no wait at all.
QList<bool> waits(const QSignalSpy& spy) {
  QList<bool> out;
  for (const QList<QVariant>& args : spy) out << args.at(0).toBool();
  return out;
}

}  // namespace

// The settings, the options, the folders and the wave player belong to the whole program and not
// to a test, so init sets what the tests depend on and cleanup closes the player and resets the
// options.
class ListPlaybackTest : public QObject {
  Q_OBJECT
 private slots:
  void init();
  void cleanup();
  void row_sounds_data();
  void row_sounds();
  void series_data();
  void series();
  void current_word_data();
  void current_word();
  void current_word_stops_a_series();

 private:
  void record(const QStringList& names, int milliseconds);
  std::unique_ptr<test::ProgramFolderFixture> folder_;
};

void ListPlaybackTest::init() {
  QVERIFY2(test::audio_server_running(), "the tests need the audio server that scripts/test.sh starts");
  folder_ = std::make_unique<test::ProgramFolderFixture>();
  // The whole settings object is replaced first and the two sound switches are set after it; the
  // other way round they would be overwritten.
  app_settings() = test::first_start_settings();
  app_settings().sound = kOn;
  app_settings().sound_board = kOn;
  extra_options() = ExtraOptions{};
  run_time().ProgramFolder = folder_->path();
  // The same folder that record() writes to, so the names in a list's rows are looked up among the
  // test's own recordings.
  run_time().WaveFilesFolder = folder_->file(QStringLiteral("Wave Files"));
  QVERIFY(QDir(folder_->path()).mkdir(QStringLiteral("Wave Files")));
}

// The player is closed before the folder is dropped, because the file it played last lies in that
// folder.
void ListPlaybackTest::cleanup() {
  close_wave_player();
  extra_options() = ExtraOptions{};
  folder_.reset();
}

void ListPlaybackTest::record(const QStringList& names, int milliseconds) {
  for (const QString& name : names)
    QVERIFY(test::write_sound_file(folder_->file(QStringLiteral("Wave Files/") + name), test::tone(milliseconds),
                                   SF_FORMAT_WAV | SF_FORMAT_PCM_16));
}

// The speak option matters only for a row without a Wave File name, and there a word of blanks
// counts as no word.
void ListPlaybackTest::row_sounds_data() {
  QTest::addColumn<QString>("word");
  QTest::addColumn<QString>("name");
  QTest::addColumn<bool>("speak");
  QTest::addColumn<bool>("sounds");
  QTest::newRow("a Wave File name") << "ant" << "ant.wav" << false << true;
  QTest::newRow("a name without a word") << "" << "ant.wav" << false << true;
  QTest::newRow("a word alone, not spoken") << "ant" << "" << false << false;
  QTest::newRow("a word alone, spoken") << "ant" << "" << true << true;
  QTest::newRow("a blank word, spoken") << "  " << "" << true << false;
  QTest::newRow("an empty row") << "" << "" << true << false;
}

void ListPlaybackTest::row_sounds() {
  QFETCH(QString, word);
  QFETCH(QString, name);
  QFETCH(bool, speak);
  QFETCH(bool, sounds);
  // The qualifier is needed: inside the class the plain name would find the test slot, which hides
  // the function under test.
  QCOMPARE(tallamor::row_sounds(ListEntry{word, {}, {}, {}, name}, speak), sounds);
}

// The rows and heard columns differ for a spoken word: its row is marked, but heard holds an empty
// string, as there is no recording to name.
void ListPlaybackTest::series_data() {
  QTest::addColumn<QStringList>("words");
  QTest::addColumn<QStringList>("names");
  QTest::addColumn<QStringList>("recorded");  // files of the Wave Files folder
  QTest::addColumn<bool>("speak");
  QTest::addColumn<QList<int>>("rows");  // marked sounding, in order
  QTest::addColumn<QStringList>("heard");  // the recordings played, in order
  // The files are in capitals while the lists write "ant.wav" or "Bee.Wav". Heard expects the
  // capitals, so a name must be found whatever its case and reported as the file is spelt.
  const QStringList abc = {"ANT.WAV", "BEE.WAV", "CAT.WAV", "DOG.WAV"};
  QTest::newRow("in list order, to the first row with nothing to sound")
      << QStringList{"ant", "bee", "cat", "", "dog"} << QStringList{"ant.wav", "Bee.Wav", "cat.wav", "", "dog.wav"}
      << abc << false << QList<int>{0, 1, 2} << QStringList{"ANT.WAV", "BEE.WAV", "CAT.WAV"};
  QTest::newRow("a name without a word plays")
      << QStringList{"", "bee"} << QStringList{"ant.wav", "bee.wav"} << abc << false << QList<int>{0, 1}
      << QStringList{"ANT.WAV", "BEE.WAV"};
  // The row is still marked and the player still reports it done. No file matches, so heard has
  // the name as the list spells it, "gnu.wav".
  QTest::newRow("a missing recording sounds nothing and the series goes on")
      << QStringList{"ant", "gnu", "cat"} << QStringList{"ant.wav", "gnu.wav", "cat.wav"} << abc << false
      << QList<int>{0, 1, 2} << QStringList{"ANT.WAV", "gnu.wav", "CAT.WAV"};
  QTest::newRow("a word without a recording ends the series when not spoken")
      << QStringList{"ant", "bee", "cat"} << QStringList{"ant.wav", "", "cat.wav"} << abc << false << QList<int>{0}
      << QStringList{"ANT.WAV"};
  // The same list as in the row above with speaking on: row 1 now has something to sound, so the
  // series reaches row 2 instead of ending after row 0.
  QTest::newRow("a word without a recording is spoken")
      << QStringList{"ant", "bee", "cat"} << QStringList{"ant.wav", "", "cat.wav"} << abc << true
      << QList<int>{0, 1, 2} << QStringList{"ANT.WAV", "", "CAT.WAV"};
  QTest::newRow("an empty list plays nothing") << QStringList{} << QStringList{} << abc << false << QList<int>{}
                                               << QStringList{};
  // Fills all 32 rows, the one case where the series ends because the list does and not at a row
  // with nothing to sound.
  QStringList words, names, files, heard;
  QList<int> all;
  for (int r = 0; r < kListRows; ++r) {
    words << QStringLiteral("w%1").arg(r);
    names << QStringLiteral("w%1.wav").arg(r);
    files << QStringLiteral("W%1.WAV").arg(r);
    all << r;
  }
  QTest::newRow("a whole list, to the last row") << words << names << files << false << all << files;
}

void ListPlaybackTest::series() {
  QFETCH(QStringList, words);
  QFETCH(QStringList, names);
  QFETCH(QStringList, recorded);
  QFETCH(bool, speak);
  QFETCH(QList<int>, rows);
  QFETCH(QStringList, heard);
  extra_options().speak_words_without_recordings = speak;
  record(recorded, 60);
  const SpellingList list = list_of(words, names);
  // The playback asks for a row through this function when it needs one and holds no list here, so
  // the list is declared first and outlives it.
  ListPlayback playback([&list](int row) { return list.rows[row]; });
  QSignalSpy sounding(&playback, &ListPlayback::sounding_row_changed);
  QSignalSpy waiting(&playback, &ListPlayback::waiting_changed);
  QStringList played;
  // The wave player outlives the test, while the lambda writes to the local list of names. The
  // guard, declared after that list, is destroyed before it and takes the connection along.
  QObject guard;
  QObject::connect(&wave_player(), &WaveDevice::done, &guard,
                   [&] { played << QFileInfo(wave_player().file_name()).fileName(); });

  playback.play_series();
  // The timer runs even for an empty list: the end of a series is found on a tick, not inside
  // play_series.
  QVERIFY(playback.series_timer()->isActive());
  // The wait runs the event loop, without which neither the ticks nor the player's signals would
  // arrive. The time is ample for the longest series, 32 tones of 60 ms.
  QTRY_VERIFY_WITH_TIMEOUT(!playback.series_timer()->isActive(), 30000);
  QCOMPARE(sounding_rows(sounding), rows);
  // The mark must be taken away at the end, for an empty list too, so at least one signal is
  // expected in every row.
  QCOMPARE(sounding.constLast().at(0).toInt(), -1);
  // Waited for rather than compared at once, because the timer may stop before the last recording
  // is reported done.
  QTRY_COMPARE(played.size(), heard.size());
  // A spoken word comes from no file of its own.
  for (int i = 0; i < heard.size(); ++i)
    if (!heard[i].isEmpty()) QCOMPARE(played[i], heard[i]);
  // Only the list's last row holds the program until it has sounded.
  QCOMPARE(waits(waiting), rows.size() == kListRows ? (QList<bool>{true, false}) : QList<bool>{});
}

void ListPlaybackTest::current_word_data() {
  QTest::addColumn<QString>("word");
  QTest::addColumn<QString>("name");
  QTest::addColumn<bool>("speak");
  QTest::addColumn<bool>("plays");
  QTest::addColumn<QString>("heard");
  QTest::newRow("a recorded word") << "bee" << "bee.wav" << false << true << "BEE.WAV";
  QTest::newRow("a word spoken") << "bee" << "" << true << true << "";
  QTest::newRow("a word not spoken") << "bee" << "" << false << false << "";
  QTest::newRow("an empty row") << "" << "" << true << false << "";
}

void ListPlaybackTest::current_word() {
  QFETCH(QString, word);
  QFETCH(QString, name);
  QFETCH(bool, speak);
  QFETCH(bool, plays);
  QFETCH(QString, heard);
  extra_options().speak_words_without_recordings = speak;
  record({QStringLiteral("BEE.WAV")}, 300);
  SpellingList list;
  // A row other than the first, so that a playback asking for row 0 would find nothing to sound
  // and fail.
  list.rows[4] = {word, {}, {}, {}, name};
  ListPlayback playback([&list](int row) { return list.rows[row]; });
  QSignalSpy sounding(&playback, &ListPlayback::sounding_row_changed);
  QSignalSpy waiting(&playback, &ListPlayback::waiting_changed);
  int done = 0;
  QObject guard;
  QObject::connect(&wave_player(), &WaveDevice::done, &guard, [&] { ++done; });
  // The result tells whether the row had anything to sound. With speaking off, "bee" without a
  // recording gives false, no mark and no wait.
  QCOMPARE(playback.play_row(4), plays);
  // Played to its end before play_row returns.
  QCOMPARE(done, plays ? 1 : 0);
  if (!heard.isEmpty()) QCOMPARE(QFileInfo(wave_player().file_name()).fileName(), heard);
  QCOMPARE(sounding_rows(sounding), plays ? QList<int>{4} : QList<int>{});
  QCOMPARE(waits(waiting), plays ? (QList<bool>{true, false}) : QList<bool>{});
  // Checked only after a row that played: otherwise there may be no signal, and constLast() needs
  // a list that is not empty.
  if (plays) QCOMPARE(sounding.constLast().at(0).toInt(), -1);
}

void ListPlaybackTest::current_word_stops_a_series() {
  // Long enough that the series is still on row 0 when play_row is called; the second recording is
  // short because play_row returns only at its end.
  record({QStringLiteral("ANT.WAV")}, 3000);
  record({QStringLiteral("BEE.WAV")}, 200);
  const SpellingList list = list_of({"ant", "bee"}, {"ant.wav", "bee.wav"});
  ListPlayback playback([&list](int row) { return list.rows[row]; });
  QSignalSpy sounding(&playback, &ListPlayback::sounding_row_changed);
  playback.play_series();
  // Waits until the series has really begun to sound, so that the next call interrupts it and does
  // not merely come first.
  QTRY_COMPARE(sounding_rows(sounding), QList<int>{0});
  QVERIFY(playback.play_row(1));
  QVERIFY(!playback.series_timer()->isActive());
  // Row 1 appears once, marked by play_row; a series still running would have marked it a second
  // time.
  QCOMPARE(sounding_rows(sounding), (QList<int>{0, 1}));
  QCOMPARE(QFileInfo(wave_player().file_name()).fileName(), QStringLiteral("BEE.WAV"));
  // No tick of the series plays the next row after it.
  QTest::qWait(500);
  QCOMPARE(sounding_rows(sounding), (QList<int>{0, 1}));
}

QTEST_MAIN(ListPlaybackTest)
#include "tst_list_playback.moc"
