// The music player and the recorder device through the real audio server:
// a MIDI file plays and ends, the switches of play_music, and a recording
// through a pipe source holds exactly the samples fed in.
#include <QAudioDevice>
#include <QElapsedTimer>
#include <QMediaDevices>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <thread>

#include "core/app_settings.h"
#include "sound/music_device.h"
#include "sound/recorder_device.h"
#include "sound/sound_player.h"
#include "sound_fixtures.h"
#include "test_timing.h"

using namespace tallamor;
using namespace tallamor::test;

class MusicAndRecorderTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void init();
  void midi_file_plays_and_ends();
  void play_music_switches_data();
  void play_music_switches();
  void bare_flag_tune_name_is_found_with_mid();
  void music_that_cannot_play_still_notifies();
  void recording_holds_the_samples_fed_in();
  void recorder_modes_and_saving_without_recording();

 private:
  QString write_midi(const QString& name, int notes);
  QTemporaryDir dir_;
};

void MusicAndRecorderTest::initTestCase() {
  QVERIFY(dir_.isValid());
  run_time().ProgramFolder = dir_.path();
  run_time().WaveFilesFolder = dir_.path() + QStringLiteral("/Wave Files");
  QVERIFY2(audio_server_running(), "the tests need the audio server that scripts/test.sh starts");
  QVERIFY2(QFile::exists(MusicDevice::soundfont_path()), "the General MIDI soundfont is missing");
}

void MusicAndRecorderTest::init() {
  close_music_player();
  app_settings().sound = kOn;
  app_settings().sound_board = kOn;
}

QString MusicAndRecorderTest::write_midi(const QString& name, int notes) {
  const QString path = dir_.filePath(name);
  QFile file(path);
  if (file.open(QIODevice::WriteOnly)) file.write(tiny_midi(notes));
  return path;
}

void MusicAndRecorderTest::midi_file_plays_and_ends() {
  // Three quarter notes at 120 beats per minute: 1.5 seconds.
  const QString path = write_midi(QStringLiteral("three.mid"), 3);
  QSignalSpy done(&music_player(), &MusicDevice::done);
  QElapsedTimer clock;
  clock.start();
  play_music(path);
  QCOMPARE(music_player().mode(), DeviceMode::Playing);
  QCOMPARE(music_player().file_name(), path);
  QVERIFY(done.wait(5000));
  const qint64 took = clock.elapsed();
  qInfo("1.5 s of MIDI ended after %lld ms", took);
  // The last note may ring on for up to 0.8 s; the soundfont loads first
  // (the program's own work, allowed 400 ms).
  QVERIFY2(took >= 1500 && took <= 1500 + 800 + work_allowance_ms(400), qPrintable(QString::number(took)));
  QCOMPARE(music_player().mode(), DeviceMode::Stopped);
  close_music_player();
  QCOMPARE(music_player().mode(), DeviceMode::NotOpen);
}

void MusicAndRecorderTest::play_music_switches_data() {
  QTest::addColumn<int>("sound");
  QTest::addColumn<int>("sound_board");
  QTest::addColumn<bool>("plays");
  QTest::newRow("both on") << int{kOn} << int{kOn} << true;
  QTest::newRow("sound off") << int{kOff} << int{kOn} << false;
  QTest::newRow("sound board off") << int{kOn} << int{kOff} << false;
  QTest::newRow("both off") << int{kOff} << int{kOff} << false;
}

void MusicAndRecorderTest::play_music_switches() {
  QFETCH(int, sound);
  QFETCH(int, sound_board);
  QFETCH(bool, plays);
  app_settings().sound = static_cast<Flag>(sound);
  app_settings().sound_board = static_cast<Flag>(sound_board);
  play_music(write_midi(QStringLiteral("switch.mid"), 4));
  QCOMPARE(music_player().mode() == DeviceMode::Playing, plays);
  close_music_player();
}

void MusicAndRecorderTest::bare_flag_tune_name_is_found_with_mid() {
  write_midi(QStringLiteral("FLG7.MID"), 1);
  play_music(QStringLiteral("flg7"));
  QCOMPARE(music_player().mode(), DeviceMode::Playing);
  QCOMPARE(music_player().file_name(), dir_.filePath(QStringLiteral("FLG7.MID")));
  close_music_player();
}

void MusicAndRecorderTest::music_that_cannot_play_still_notifies() {
  QSignalSpy done(&music_player(), &MusicDevice::done);
  play_music(dir_.filePath(QStringLiteral("missing.mid")));
  QCOMPARE(music_player().mode(), DeviceMode::NotOpen);
  QVERIFY(done.wait(1000));
}

void MusicAndRecorderTest::recording_holds_the_samples_fed_in() {
  constexpr int kRate = 22050;
  PipeSource pipe(kRate);
  QVERIFY2(pipe.ready(), "could not make the pipe source");
  QTRY_COMPARE_WITH_TIMEOUT(QMediaDevices::defaultAudioInput().id(), QByteArray("tallamor_pipe"), 5000);

  // A pattern that cannot occur by chance: a ramp with a marker on each step.
  std::vector<std::int16_t> pattern;
  for (int i = 0; i < kRate / 2; ++i) pattern.push_back(static_cast<std::int16_t>((i * 37) % 20000 - 10000 + (i % 7)));
  const std::vector<std::int16_t> lead(kRate / 10, 0);

  const QString path = dir_.filePath(QStringLiteral("Wave Files/RECORDED.WAV"));
  QDir().mkpath(QFileInfo(path).path());
  RecorderDevice recorder;
  QVERIFY(recorder.open(path));
  QCOMPARE(recorder.mode(), DeviceMode::Stopped);
  recorder.record();
  QCOMPARE(recorder.mode(), DeviceMode::Recording);
  // The pipe is fed from another thread: the source reads it at its own pace
  // while this thread keeps the recorder's events flowing.
  std::thread feeder([&] {
    pipe.feed(lead);
    pipe.feed(pattern);
    pipe.feed(lead);
  });
  QTest::qWait(1200);
  feeder.join();
  QTest::qWait(200);
  recorder.stop();
  QCOMPARE(recorder.mode(), DeviceMode::Stopped);
  QCOMPARE(recorder.save(), 0);

  const std::optional<PcmSound> saved = decode_sound_file(path);
  QVERIFY(saved.has_value());
  QCOMPARE(saved->channels, 1);
  QCOMPARE(saved->sample_rate, kRate);
  const auto& got = saved->samples;
  const auto at = std::search(got.begin(), got.end(), pattern.begin(), pattern.end());
  QVERIFY2(at != got.end(), qPrintable(QStringLiteral("the %1 samples fed in are not in the %2 recorded")
                                           .arg(pattern.size())
                                           .arg(got.size())));
  // The file is a 16-bit PCM wave.
  QFile file(path);
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QByteArray header = file.read(36);
  QCOMPARE(header.mid(0, 4), QByteArray("RIFF"));
  QCOMPARE(header.mid(8, 4), QByteArray("WAVE"));
  QCOMPARE(static_cast<int>(header[20]), 1);   // PCM
  QCOMPARE(static_cast<int>(header[34]), 16);  // bits per sample
  // No temporary file is left beside it.
  QCOMPARE(QDir(QFileInfo(path).path()).entryList(QDir::Files), QStringList{QStringLiteral("RECORDED.WAV")});

  // Play back: the recording is what plays, and the done notification follows.
  QSignalSpy done(&recorder, &RecorderDevice::done);
  recorder.play(false);
  QCOMPARE(recorder.mode(), DeviceMode::Playing);
  QVERIFY(done.wait(5000));
  recorder.close();
  QCOMPARE(recorder.mode(), DeviceMode::NotOpen);
}

void MusicAndRecorderTest::recorder_modes_and_saving_without_recording() {
  const QString path = dir_.filePath(QStringLiteral("untouched.wav"));
  const PcmSound original = tone(300);
  QVERIFY(save_wave_file(path, original) == 0);
  const QByteArray before = [&] {
    QFile f(path);
    f.open(QIODevice::ReadOnly);
    return f.readAll();
  }();
  RecorderDevice recorder;
  QCOMPARE(recorder.mode(), DeviceMode::NotOpen);
  QVERIFY(!recorder.open(QString()));
  QVERIFY(recorder.open(path));
  // Stop and Save with nothing recorded change nothing.
  recorder.stop();
  QCOMPARE(recorder.save(), 0);
  QFile f(path);
  QVERIFY(f.open(QIODevice::ReadOnly));
  QCOMPARE(f.readAll(), before);
  // Play plays the existing file to its end.
  QSignalSpy done(&recorder, &RecorderDevice::done);
  QElapsedTimer clock;
  clock.start();
  recorder.play(true);
  QVERIFY2(clock.elapsed() >= 300 && clock.elapsed() < 450, qPrintable(QString::number(clock.elapsed())));
  QTRY_COMPARE(done.count(), 1);
}

QTEST_MAIN(MusicAndRecorderTest)
#include "tst_music_and_recorder.moc"
