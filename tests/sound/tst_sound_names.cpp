// Wave file names: explicit paths, names in the Wave Files folder found
// without regard to letter case, names refused for writing, music names and
// the creation of the folder.
#include <QDir>
#include <QFile>
#include <QtTest>

#include "core/app_settings.h"
#include "sound/sound_player.h"
#include "test_support.h"

using namespace tallamor;

// Every test works in a program folder of its own: init() builds it and points the run_time()
// folders into it, because the lookups read those globals and take no folder argument. The files
// are empty, made by touch(), since only their names matter here. Qt Test calls a data function
// before init() runs for its rows, so a row cannot know the folder and writes "@" or a relative
// name, which the test function turns into a full path.
class SoundNamesTest : public QObject {
  Q_OBJECT
 private slots:
  void init();
  void cleanup();
  void wave_path_of_entry_data();
  void wave_path_of_entry();
  void wave_path_finds_names_in_any_case_data();
  void wave_path_finds_names_in_any_case();
  void safe_names_for_writing_data();
  void safe_names_for_writing();
  void music_file_of_name_data();
  void music_file_of_name();
  void create_wave_directory_makes_the_folder_once();

 private:
  void touch(const QString& relative);
  std::unique_ptr<test::ProgramFolderFixture> folder_;
};

void SoundNamesTest::init() {
  folder_ = std::make_unique<test::ProgramFolderFixture>();
  run_time().ProgramFolder = folder_->path();
  run_time().WaveFilesFolder = folder_->path() + QStringLiteral("/Wave Files");
  // The folder must exist before touch() puts a file into it: opening a QFile for writing creates
  // the file but no missing folders.
  QDir().mkpath(run_time().WaveFilesFolder);
}

void SoundNamesTest::cleanup() { folder_.reset(); }

// The path is relative to the program folder, so a wave needs the "Wave Files/" prefix. An
// existing file is emptied. A failed QVERIFY returns from touch() alone: the test is marked as
// failed, but its caller runs on.
void SoundNamesTest::touch(const QString& relative) {
  QFile file(QDir(folder_->path()).filePath(relative));
  QVERIFY(file.open(QIODevice::WriteOnly));
}

// A drive letter with a colon or a leading slash leaves the entry as it is. The other rows expect
// the folder and a slash put in front without any trimming or added extension, even for the
// network path and the empty entry, which gives the bare folder with its slash.
void SoundNamesTest::wave_path_of_entry_data() {
  QTest::addColumn<QString>("entry");
  QTest::addColumn<QString>("expected");  // "@" stands for the Wave Files folder
  QTest::newRow("drive path") << "C:\\waves\\hello.wav" << "C:\\waves\\hello.wav";
  QTest::newRow("lower-case drive") << "d:voices\\oops.wav" << "d:voices\\oops.wav";
  QTest::newRow("absolute path") << "/usr/share/sounds/hello.wav" << "/usr/share/sounds/hello.wav";
  QTest::newRow("bare name") << "cat.wav" << "@/cat.wav";
  QTest::newRow("one character") << "a" << "@/a";
  QTest::newRow("network path") << "\\\\server\\share\\cat.wav" << "@/\\\\server\\share\\cat.wav";
  QTest::newRow("empty entry") << "" << "@/";
  QTest::newRow("no extension added") << "cat" << "@/cat";
  QTest::newRow("blanks kept") << " cat.wav" << "@/ cat.wav";
}

void SoundNamesTest::wave_path_of_entry() {
  QFETCH(QString, entry);
  QFETCH(QString, expected);
  expected.replace(QStringLiteral("@"), run_time().WaveFilesFolder);
  QCOMPARE(wave_path(entry), expected);
}

// An exact match wins over one that differs in case: with CAT.WAV and cat.wav both there,
// "cat.wav" gives cat.wav. That row needs a file system that tells the two apart. With no match
// the name comes back as it was asked for.
void SoundNamesTest::wave_path_finds_names_in_any_case_data() {
  QTest::addColumn<QStringList>("files");
  QTest::addColumn<QString>("entry");
  QTest::addColumn<QString>("found");
  QTest::newRow("recorder's capitals") << QStringList{"CAT.WAV"} << "cat.wav" << "CAT.WAV";
  QTest::newRow("editor's lower case") << QStringList{"dog.wav"} << "DOG.WAV" << "dog.wav";
  QTest::newRow("mixed") << QStringList{"KeRect3.Wav"} << "KERECT3.WAV" << "KeRect3.Wav";
  QTest::newRow("exact name first") << QStringList{"CAT.WAV", "cat.wav"} << "cat.wav" << "cat.wav";
  QTest::newRow("no such file") << QStringList{"other.wav"} << "cat.wav" << "cat.wav";
}

void SoundNamesTest::wave_path_finds_names_in_any_case() {
  QFETCH(QStringList, files);
  QFETCH(QString, entry);
  QFETCH(QString, found);
  for (const QString& f : files) touch(QStringLiteral("Wave Files/") + f);
  QCOMPARE(wave_path(entry), run_time().WaveFilesFolder + QLatin1Char('/') + found);
  // The same lookup serves any path, e.g. the delivered voices.
  touch(QStringLiteral("kerect5.wav"));
  // This file lies in the program folder itself, not in Wave Files, and the full path is passed
  // in; the spelling on disk comes back.
  QCOMPARE(find_file_case_blind(folder_->file(QStringLiteral("KERECT5.WAV"))), folder_->file(QStringLiteral("kerect5.wav")));
}

// A name is refused as a whole, never repaired: a separator, a colon or two dots in a row anywhere
// give an empty result. An existing file keeps its spelling, so "dog.wav" leads to DOG.WAV and no
// second file appears beside it.
void SoundNamesTest::safe_names_for_writing_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("result");  // "" refused; "@" stands for the Wave Files folder
  QTest::newRow("word recording") << "CAT.WAV" << "@/CAT.WAV";
  QTest::newRow("feedback voice") << "KERECT12.WAV" << "@/KERECT12.WAV";
  QTest::newRow("existing in other case") << "dog.wav" << "@/DOG.WAV";
  QTest::newRow("word with blanks") << "ICE CREAM.WAV" << "@/ICE CREAM.WAV";
  QTest::newRow("empty") << "" << "";
  QTest::newRow("blank") << "  " << "";
  QTest::newRow("parent folder") << "../tallamor.set" << "";
  QTest::newRow("dots alone") << ".." << "";
  QTest::newRow("dots inside") << "A..WAV" << "";
  QTest::newRow("slash") << "sub/CAT.WAV" << "";
  QTest::newRow("absolute") << "/etc/passwd" << "";
  QTest::newRow("backslash") << "..\\TM_WAVE.SET" << "";
  QTest::newRow("drive") << "C:CAT.WAV" << "";
}

void SoundNamesTest::safe_names_for_writing() {
  QFETCH(QString, name);
  QFETCH(QString, result);
  touch(QStringLiteral("Wave Files/DOG.WAV"));
  // A refused row holds no "@", so its expected result stays empty. QCOMPARE takes a null and an
  // empty QString as equal, so either form of refusal passes.
  result.replace(QStringLiteral("@"), run_time().WaveFilesFolder);
  QCOMPARE(safe_wave_file_for_writing(name), result);
}

void SoundNamesTest::music_file_of_name_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("found");  // relative to the program folder; "" means the name unchanged
  QTest::newRow("flag tune") << "flg3" << "flg3.mid";
  QTest::newRow("flag tune in capitals") << "flg12" << "FLG12.MID";
  QTest::newRow("full name") << "report.mid" << "report.mid";
  QTest::newRow("missing") << "flg24" << "";
}

void SoundNamesTest::music_file_of_name() {
  QFETCH(QString, name);
  QFETCH(QString, found);
  touch(QStringLiteral("flg3.mid"));
  touch(QStringLiteral("FLG12.MID"));
  touch(QStringLiteral("report.mid"));
  // The "missing" row expects the bare name back, with neither folder nor extension: "flg24" stays
  // "flg24", while "flg12" becomes the full path of FLG12.MID.
  QCOMPARE(music_file(name), found.isEmpty() ? name : folder_->file(found));
  // A full path is taken as it is.
  QCOMPARE(music_file(folder_->file(QStringLiteral("report.mid"))), folder_->file(QStringLiteral("report.mid")));
}

void SoundNamesTest::create_wave_directory_makes_the_folder_once() {
  // init() has already made the folder, so it has to go before its creation can be tested.
  QDir(run_time().WaveFilesFolder).removeRecursively();
  create_wave_directory();
  QVERIFY(QFileInfo(run_time().WaveFilesFolder).isDir());
  touch(QStringLiteral("Wave Files/CAT.WAV"));
  create_wave_directory();  // exists: nothing happens, nothing is lost
  QVERIFY(QFile::exists(run_time().WaveFilesFolder + QStringLiteral("/CAT.WAV")));
  // A folder that cannot be made is ignored.
  run_time().WaveFilesFolder = folder_->file(QStringLiteral("no/such/place/Wave Files"));
  // Three parent folders are missing here. The last check would fail if the call made them along
  // the way.
  create_wave_directory();
  QVERIFY(!QFileInfo::exists(run_time().WaveFilesFolder));
}

QTEST_MAIN(SoundNamesTest)
#include "tst_sound_names.moc"
