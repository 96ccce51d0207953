// Outputs and inputs opened, played, stopped and closed many times in quick
// succession through the real audio server, as the windows use them: the
// wave player cut off and reopened at once, series, spoken words, music, the
// recorder, and outputs left to run dry while the main thread is busy (as it
// is while printing or opening a large window). Nothing may crash, and every
// stream must be gone from the server at the end.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QAudioDevice>
#include <QFile>
#include <QMediaDevices>
#include <QProcess>
#include <QRandomGenerator>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <utility>

#include "core/app_settings.h"
#include "core/extra_options.h"
#include "sound/audio_stream.h"
#include "sound/music_device.h"
#include "sound/recorder_device.h"
#include "sound/sound_player.h"
#include "sound/wave_device.h"
#include "sound_fixtures.h"
#include "test_timing.h"

using namespace tallamor;
using namespace tallamor::test;

class SoundLifecycleTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void outputs_closed_as_they_run_dry();
  void closing_runs_no_other_event_data();
  void closing_runs_no_other_event();
  void players_opened_and_closed_in_turn();

 private:
  QString write_tone(const QString& name, int milliseconds);
  QTemporaryDir dir_;
  // The audio input: a pipe the test feeds.
  std::unique_ptr<PipeSource> input_;
};

namespace {


// The playback and record streams this process has on the audio server.
int own_server_streams() {
  const QString pid = QString::number(QCoreApplication::applicationPid());
  int count = 0;
  for (const char* kind : {"sink-inputs", "source-outputs"}) {
    const QString listing = pactl({QStringLiteral("list"), QString::fromLatin1(kind)});
    count += static_cast<int>(listing.count(QStringLiteral("application.process.id = \"%1\"").arg(pid)));
  }
  return count;
}

void spin_events(int milliseconds) {
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < milliseconds) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QThread::msleep(1);
  }
}

}  // namespace

void SoundLifecycleTest::initTestCase() {
  QVERIFY(dir_.isValid());
  run_time().ProgramFolder = dir_.path();
  run_time().WaveFilesFolder = dir_.path() + QStringLiteral("/Wave Files");
  QVERIFY2(audio_server_running(), "the tests need the audio server that scripts/test.sh starts");
  input_ = std::make_unique<PipeSource>(22050);
  QVERIFY2(input_->ready(), "could not make the pipe source");
  QTRY_COMPARE_WITH_TIMEOUT(QMediaDevices::defaultAudioInput().id(), QByteArray("tallamor_pipe"), 5000);
}

QString SoundLifecycleTest::write_tone(const QString& name, int milliseconds) {
  const QString path = dir_.filePath(name);
  if (!write_sound_file(path, tone(milliseconds), 0x010002 /* SF_FORMAT_WAV | SF_FORMAT_PCM_16 */)) return {};
  return path;
}

void SoundLifecycleTest::outputs_closed_as_they_run_dry() {
  // Short sounds on outputs of their own, each closed and deleted a little
  // before, at or after the moment it runs dry: the moment the closes of the
  // program meet drains under way.
  const int sound_ms = 20;
  const QByteArray sound(2 * 22050 * sound_ms / 1000, '\0');
  for (int round = 0; round < 20; ++round) {
    AudioStreamRequest request;
    request.sample_rate = 22050;
    request.channels = 1;
    request.buffer_bytes = 2 * 22050 * 40 / 1000;
    AudioStream* stream = open_audio_stream(request);
    QVERIFY2(stream != nullptr, "no output device");
    QElapsedTimer clock;
    clock.start();
    stream->io()->write(sound);
    const int close_at = sound_ms + 10 + round * 3;
    while (clock.elapsed() < close_at) QThread::usleep(200);
    // Closed, then deleted at once, as the event loop does next.
    end_audio_stream(stream);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  QTRY_COMPARE_WITH_TIMEOUT(own_server_streams(), 0, 3000);
}

void SoundLifecycleTest::closing_runs_no_other_event_data() {
  QTest::addColumn<QString>("how");
  QTest::newRow("recording stopped") << QStringLiteral("stop recording");
  QTest::newRow("recording closed") << QStringLiteral("close recording");
  QTest::newRow("recorder deleted while recording") << QStringLiteral("delete recorder");
  QTest::newRow("wave player deleted while playing") << QStringLiteral("delete wave player");
  QTest::newRow("music player deleted while playing") << QStringLiteral("delete music player");
}

void SoundLifecycleTest::closing_runs_no_other_event() {
  // Ending an input or an output handles none of the program's other events
  // (a click, a timer, a queued notification) in the middle of the caller's
  // work, nor in the middle of its owner's destruction: they wait for the
  // event loop. (The audio engine's streams handle pending events when they
  // are deleted, so they are deleted by the event loop, never by their user.)
  QFETCH(QString, how);
  const QString wave = write_tone(QStringLiteral("owner.wav"), 400);
  const QString midi = dir_.filePath(QStringLiteral("owner.mid"));
  {
    QFile file(midi);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(tiny_midi(2));
  }
  const int streams_before = own_server_streams();
  auto* recorder = new RecorderDevice;
  auto* wave_device = new WaveDevice;
  auto* music = new MusicDevice;
  if (how.contains(QStringLiteral("record"))) {
    recorder->open(dir_.filePath(QStringLiteral("owner_recording.wav")));
    recorder->record();
    QCOMPARE(recorder->mode(), DeviceMode::Recording);
  } else if (how.contains(QStringLiteral("wave"))) {
    QVERIFY(wave_device->open(wave));
    wave_device->play(false);
    QCOMPARE(wave_device->mode(), DeviceMode::Playing);
  } else {
    QVERIFY(music->open(midi));
    music->play();
    QCOMPARE(music->mode(), DeviceMode::Playing);
  }
  spin_events(100);

  bool other_event_ran = false;
  QMetaObject::invokeMethod(
      QCoreApplication::instance(), [&other_event_ran] { other_event_ran = true; }, Qt::QueuedConnection);
  if (how == QLatin1String("stop recording")) recorder->stop();
  if (how == QLatin1String("close recording")) recorder->close();
  if (how == QLatin1String("delete recorder")) delete std::exchange(recorder, nullptr);
  if (how == QLatin1String("delete wave player")) delete std::exchange(wave_device, nullptr);
  if (how == QLatin1String("delete music player")) delete std::exchange(music, nullptr);
  const bool ran_meanwhile = other_event_ran;
  spin_events(20);
  QVERIFY(other_event_ran);
  delete recorder;
  delete wave_device;
  delete music;
  QVERIFY(!ran_meanwhile);
  QTRY_COMPARE_WITH_TIMEOUT(own_server_streams(), streams_before, 5000);
}

void SoundLifecycleTest::players_opened_and_closed_in_turn() {
  // The players of the program driven as the windows drive them, in a fixed
  // shuffled order: plays cut off by the next one or by a close and started
  // again at once, a series, spoken words, music, recordings stopped, played
  // back and closed while recording, and now and then a busy main thread
  // while something plays.
  const QString short_wave = write_tone(QStringLiteral("short.wav"), 60);
  const QString long_wave = write_tone(QStringLiteral("long.wav"), 400);
  QVERIFY(!short_wave.isEmpty() && !long_wave.isEmpty());
  const QString midi = dir_.filePath(QStringLiteral("tune.mid"));
  {
    QFile file(midi);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(tiny_midi(2));
  }
  app_settings().sound = kOn;
  app_settings().sound_board = kOn;
  extra_options().speak_words_without_recordings = true;
  const int streams_before = own_server_streams();

  QRandomGenerator random(27);
  RecorderDevice recorder;
  const QString recording = dir_.filePath(QStringLiteral("recording.wav"));
  for (int step = 0; step < 40; ++step) {
    switch (random.bounded(9)) {
      case 0: play_wave(short_wave, false); break;
      case 1: play_wave(long_wave, false); break;
      case 2: close_wave_player(); break;
      case 3: play_word(QStringLiteral("kitten"), QStringLiteral("missing.wav"), false); break;
      case 4:
        // A series: each wave starts as the one before ends.
        playback_ready() = true;
        for (int i = 0; i < 3; ++i) {
          QTRY_VERIFY_WITH_TIMEOUT(playback_ready(), 3000);
          playback_ready() = false;
          play_wave(short_wave, false);
        }
        break;
      case 5: play_music(midi); break;
      case 6: close_music_player(); break;
      case 7:
        recorder.open(recording);
        recorder.record();
        break;
      case 8:
        switch (random.bounded(3)) {
          case 0: recorder.stop(); break;
          case 1: recorder.play(false); break;
          default: recorder.close(); break;
        }
        break;
    }
    if (random.bounded(6) == 0) {
      // The main thread busy (printing, a window opening): outputs run dry.
      QThread::msleep(60 + random.bounded(120));
    }
    spin_events(static_cast<int>(random.bounded(40)));
  }

  // Everything closed: every stream leaves the server.
  recorder.close();
  close_wave_player();
  close_music_player();
  spin_events(50);
  QTRY_COMPARE_WITH_TIMEOUT(own_server_streams(), streams_before, 5000);

  // And the players still work: a wave plays to its end, once.
  QSignalSpy done(&wave_player(), &WaveDevice::done);
  play_wave(short_wave, false);
  QVERIFY(done.wait(3000));
  spin_events(300);
  QCOMPARE(done.count(), 1);
  // The recorder records again.
  recorder.open(recording);
  recorder.record();
  QCOMPARE(recorder.mode(), DeviceMode::Recording);
  // A fifth of a second of sound: less than the pipe holds, so it never blocks.
  QVERIFY(input_->feed(tone(200).samples));
  spin_events(400);
  recorder.stop();
  QVERIFY(!recorder.recording().empty());
  recorder.close();
  QTRY_COMPARE_WITH_TIMEOUT(own_server_streams(), streams_before, 5000);
}

QTEST_MAIN(SoundLifecycleTest)
#include "tst_sound_lifecycle.moc"
