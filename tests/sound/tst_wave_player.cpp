// The wave player through the real audio server: timing of the done
// notification, series without gaps, silent failures, the switches and a
// waiting play that lets no timer fire.
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <sndfile.h>
#include <sys/time.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <thread>

#include "core/app_settings.h"
#include "core/extra_options.h"
#include "sound/music_device.h"
#include "sound/pcm_playback.h"
#include "sound/recorder_device.h"
#include "sound/sound_player.h"
#include "sound/wave_device.h"
#include "pulse_client.h"
#include "sound_fixtures.h"
#include "test_support.h"

using namespace tallamor;
using namespace tallamor::test;

class WavePlayerTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void init();
  void decodes_every_wave_flavour_data();
  void decodes_every_wave_flavour();
  void done_follows_the_end_of_the_sound();
  void series_has_no_gaps();
  void failures_are_silent_and_still_notify_data();
  void failures_are_silent_and_still_notify();
  void fifo_under_a_wave_name_is_silent_and_still_notifies_data();
  void fifo_under_a_wave_name_is_silent_and_still_notifies();
  void hostile_samples_decode_to_valid_values_data();
  void hostile_samples_decode_to_valid_values();
  void short_wave_decodes_in_little_memory();
  void waiting_play_returns_at_the_end_and_fires_no_timer();
  void waiting_play_returns_once_a_late_sound_is_heard();
  void second_wave_cuts_off_the_first();
  void close_wave_player_when_nothing_was_opened();
  void sound_switch_data();
  void sound_switch();
  void nothing_hangs_without_an_audio_server();
  void prepared_output_is_silent_and_leaves_the_wave_player_alone();
  void server_connection_is_torn_down_under_its_loop_lock();

 private:
  QString write_tone(const QString& name, int milliseconds);
  QTemporaryDir dir_;
};

void WavePlayerTest::initTestCase() {
  QVERIFY(dir_.isValid());
  run_time().ProgramFolder = dir_.path();
  run_time().WaveFilesFolder = dir_.path() + QStringLiteral("/Wave Files");
  if (qEnvironmentVariableIsSet("TALLAMOR_EXPECT_NO_AUDIO")) return;
  QVERIFY2(audio_server_running(), "the tests need the audio server that scripts/test.sh starts");
}

void WavePlayerTest::init() {
  close_wave_player();
  app_settings().sound = kOn;
  app_settings().sound_board = kOn;
}

QString WavePlayerTest::write_tone(const QString& name, int milliseconds) {
  const QString path = dir_.filePath(name);
  if (!QFile::exists(path)) write_sound_file(path, tone(milliseconds), SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  return path;
}

void WavePlayerTest::decodes_every_wave_flavour_data() {
  QTest::addColumn<int>("format");
  QTest::addColumn<int>("channels");
  QTest::addColumn<double>("tolerance");  // root mean square difference from the 16-bit original
  QTest::newRow("8-bit unsigned PCM") << (SF_FORMAT_WAV | SF_FORMAT_PCM_U8) << 1 << 150.0;
  QTest::newRow("16-bit PCM stereo") << (SF_FORMAT_WAV | SF_FORMAT_PCM_16) << 2 << 0.0;
  QTest::newRow("24-bit PCM") << (SF_FORMAT_WAV | SF_FORMAT_PCM_24) << 1 << 0.0;
  QTest::newRow("32-bit float") << (SF_FORMAT_WAV | SF_FORMAT_FLOAT) << 1 << 0.0;
  QTest::newRow("IMA ADPCM") << (SF_FORMAT_WAV | SF_FORMAT_IMA_ADPCM) << 1 << 800.0;
  QTest::newRow("MS ADPCM") << (SF_FORMAT_WAV | SF_FORMAT_MS_ADPCM) << 1 << 800.0;
  QTest::newRow("u-law") << (SF_FORMAT_WAV | SF_FORMAT_ULAW) << 1 << 400.0;
}

void WavePlayerTest::decodes_every_wave_flavour() {
  QFETCH(int, format);
  QFETCH(int, channels);
  QFETCH(double, tolerance);
  const PcmSound original = tone(250, 22050, channels);
  const QString path = dir_.filePath(QStringLiteral("flavour.wav"));
  QVERIFY(write_sound_file(path, original, format));
  const std::optional<PcmSound> decoded = decode_sound_file(path);
  QVERIFY(decoded.has_value());
  QCOMPARE(decoded->sample_rate, 22050);
  QCOMPARE(decoded->channels, channels);
  // ADPCM pads the last block.
  QVERIFY(decoded->frames() >= original.frames());
  QVERIFY(decoded->frames() < original.frames() + 2048);
  // The tone (amplitude 16384) must come back, not silence or noise.
  double squares = 0;
  for (size_t i = 0; i < original.samples.size(); ++i) {
    const double d = static_cast<double>(decoded->samples[i]) - static_cast<double>(original.samples[i]);
    squares += d * d;
  }
  const double rms = std::sqrt(squares / static_cast<double>(original.samples.size()));
  QVERIFY2(rms <= tolerance, qPrintable(QStringLiteral("rms difference %1").arg(rms)));
}

void WavePlayerTest::done_follows_the_end_of_the_sound() {
  const QString path = write_tone(QStringLiteral("tone800.wav"), 800);
  QSignalSpy done(&wave_player(), &WaveDevice::done);
  QElapsedTimer clock;
  clock.start();
  play_wave(path, false);
  QCOMPARE(wave_player().mode(), DeviceMode::Playing);
  QVERIFY(done.wait(5000));
  const qint64 took = clock.elapsed();
  qInfo("800 ms wave: done after %lld ms", took);
  QVERIFY2(took >= 800 && took <= 900, qPrintable(QString::number(took)));
  QCOMPARE(done.count(), 1);
  QCOMPARE(wave_player().mode(), DeviceMode::Stopped);
  QVERIFY(playback_ready());
}

void WavePlayerTest::series_has_no_gaps() {
  // The next wave starts from the done notification, as a series does.
  const QStringList waves{write_tone(QStringLiteral("s1.wav"), 400), write_tone(QStringLiteral("s2.wav"), 300),
                          write_tone(QStringLiteral("s3.wav"), 500)};
  const QList<qint64> lengths{400, 300, 500};
  QList<qint64> ends;
  QElapsedTimer clock;
  playback_index() = 0;
  playback_ready() = true;
  QTimer ticker;
  ticker.setInterval(1);
  connect(&ticker, &QTimer::timeout, this, [&] {
    if (!playback_ready()) return;
    playback_ready() = false;
    const int r = playback_index();
    if (r > 0) ends << clock.elapsed();
    if (r == waves.size()) {
      ticker.stop();
      return;
    }
    if (r == 0) clock.start();
    play_wave(waves[r], false);
    playback_index() = r + 1;
  });
  ticker.start();
  QTRY_VERIFY_WITH_TIMEOUT(!ticker.isActive(), 5000);
  QCOMPARE(ends.size(), 3);
  qint64 expected = 0;
  for (int i = 0; i < 3; ++i) {
    expected += lengths[i];
    const qint64 previous_end = i == 0 ? 0 : ends[i - 1];
    const qint64 gap = ends[i] - previous_end - lengths[i];
    qInfo("wave %d ends at %lld ms, %lld ms after its length", i, ends[i], gap);
    QVERIFY2(gap >= 0 && gap <= 100, qPrintable(QString::number(gap)));
  }
  QVERIFY(ends.last() - expected <= 150);
}

void WavePlayerTest::failures_are_silent_and_still_notify_data() {
  QTest::addColumn<QByteArray>("content");  // empty: no file at all
  QTest::newRow("missing file") << QByteArray();
  QTest::newRow("not a sound") << QByteArray("RIFF\x10\0\0\0WAVEjunk-that-is-no-wave", 32);
  QTest::newRow("text file") << QByteArray("hello, this is text\r\n");
  // A FLAC stream under a wave name whose header claims 8 channels and 2^31
  // frames: decoding once reserved what it claimed and ended the program.
  QTest::newRow("FLAC header claiming 2^31 frames") << QByteArray::fromHex(
      "664c6143800000221000100000000000000001f40ef07fffffff00000000000000000000000000000000");
  // Real sounds, but not of the wave family the recordings use.
  for (const auto& [name, format] : {std::pair{"AIFF tone", SF_FORMAT_AIFF | SF_FORMAT_PCM_16},
                                     std::pair{"FLAC tone", SF_FORMAT_FLAC | SF_FORMAT_PCM_16},
                                     std::pair{"AU tone", SF_FORMAT_AU | SF_FORMAT_PCM_16}}) {
    const QString path = dir_.filePath(QStringLiteral("other.snd"));
    QVERIFY(write_sound_file(path, tone(100), format));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QTest::newRow(name) << file.readAll();
  }
  // A real wave, a little longer than the longest sound decoding accepts.
  {
    // (Named apart from the tones the other cases write, which are made
    // only when missing.)
    const QString path = dir_.filePath(QStringLiteral("over_the_bound.wav"));
    QVERIFY(write_sound_file(path, tone((kMaxSoundSeconds + 1) * 1000, 1000), SF_FORMAT_WAV | SF_FORMAT_PCM_U8));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QTest::newRow("wave longer than the bound") << file.readAll();
  }
}

void WavePlayerTest::hostile_samples_decode_to_valid_values_data() {
  QTest::addColumn<QByteArray>("content");
  QTest::addColumn<QList<int>>("samples");
  // One float sample that is NaN: silence, not a float-to-integer overflow.
  QTest::newRow("float NaN") << QByteArray::fromHex(
      "524946462800000057415645666d74201000000003000100401f0000007d00000400200064617461040000000000c07f")
                             << QList<int>{0};
  // Infinities and values far outside [-1, 1] saturate.
  QTest::newRow("float infinities and huge values")
      << QByteArray::fromHex(
             "524946463400000057415645666d74201000000003000100401f0000007d000004002000"
             "64617461100000000000807f000080ff0000c8420000c8c2")
      << QList<int>{32767, -32768, 32767, -32768};
}

void WavePlayerTest::hostile_samples_decode_to_valid_values() {
  QFETCH(QByteArray, content);
  QFETCH(QList<int>, samples);
  const std::optional<PcmSound> decoded = decode_sound_bytes(content);
  QVERIFY(decoded.has_value());
  QCOMPARE(decoded->channels, 1);
  QList<int> got;
  for (std::int16_t s : decoded->samples) got.append(s);
  QCOMPARE(got, samples);
  // The same bytes from a file.
  const QString path = dir_.filePath(QStringLiteral("hostile.wav"));
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write(content);
  file.close();
  const std::optional<PcmSound> from_file = decode_sound_file(path);
  QVERIFY(from_file.has_value());
  QCOMPARE(from_file->samples, decoded->samples);
}

void WavePlayerTest::short_wave_decodes_in_little_memory() {
  // A sound takes memory by its own length, not by the longest sound that
  // decoding accepts: a machine short of memory still plays the short
  // recordings of a list. (Reading once took a buffer of the whole bound,
  // 128 MiB, for every sound.)
  const QString path = write_tone(QStringLiteral("short_in_little_memory.wav"), 500);
  const qint64 file_bytes = QFileInfo(path).size();
  QVERIFY(file_bytes > 0 && file_bytes < 64 * 1024);
  std::optional<PcmSound> decoded;
  {
    const MemoryHeadroom headroom(32LL * 1024 * 1024);
    QVERIFY(headroom.active());
    decoded = decode_sound_file(path);
  }
  QVERIFY(decoded.has_value());
  QCOMPARE(decoded->frames(), tone(500).frames());
  QCOMPARE(decoded->samples, tone(500).samples);
}

void WavePlayerTest::failures_are_silent_and_still_notify() {
  QFETCH(QByteArray, content);
  const QString path = dir_.filePath(QStringLiteral("bad.wav"));
  QFile::remove(path);
  if (!content.isEmpty()) {
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(content);
  }
  QSignalSpy done(&wave_player(), &WaveDevice::done);
  QElapsedTimer clock;
  clock.start();
  play_wave(path, true);
  QVERIFY(clock.elapsed() < 100);
  QCOMPARE(wave_player().mode(), DeviceMode::NotOpen);
  playback_ready() = false;
  QVERIFY(done.wait(1000));
  QVERIFY(clock.elapsed() < 200);
  QVERIFY(playback_ready());
  // And a series goes on: the next wave plays.
  play_wave(write_tone(QStringLiteral("after.wav"), 200), false);
  QCOMPARE(wave_player().mode(), DeviceMode::Playing);
}

void WavePlayerTest::fifo_under_a_wave_name_is_silent_and_still_notifies_data() {
  QTest::addColumn<bool>("as_word");
  QTest::newRow("wave by its path (feedback voices)") << false;
  QTest::newRow("word by its Wave File entry (review, editor, activities)") << true;
}

void WavePlayerTest::fifo_under_a_wave_name_is_silent_and_still_notifies() {
  QFETCH(bool, as_word);
  QVERIFY(QDir().mkpath(run_time().WaveFilesFolder));
  const QString path = run_time().WaveFilesFolder + QStringLiteral("/pipe.wav");
  const BlockingFifo fifo(path);
  QVERIFY(fifo.made());
  // No spoken word stands in for the recording.
  extra_options().speak_words_without_recordings = false;
  QSignalSpy done(&wave_player(), &WaveDevice::done);
  if (as_word)
    play_word(QStringLiteral("pipe"), QStringLiteral("PIPE.WAV"), true);
  else
    play_wave(path, true);
  QVERIFY2(!fifo.released(), "the player waited for a writer");
  QCOMPARE(wave_player().mode(), DeviceMode::NotOpen);
  playback_ready() = false;
  QVERIFY(done.wait(1000));
  QCOMPARE(done.count(), 1);
  QVERIFY(playback_ready());
}

void WavePlayerTest::waiting_play_returns_at_the_end_and_fires_no_timer() {
  const QString path = write_tone(QStringLiteral("wait600.wav"), 600);
  int ticks = 0;
  QTimer clock_timer;
  clock_timer.setInterval(50);
  connect(&clock_timer, &QTimer::timeout, this, [&ticks] { ++ticks; });
  clock_timer.start();
  QElapsedTimer clock;
  clock.start();
  play_wave(path, true);
  const qint64 took = clock.elapsed();
  qInfo("600 ms wave with wait returned after %lld ms", took);
  QVERIFY2(took >= 600 && took <= 700, qPrintable(QString::number(took)));
  QCOMPARE(ticks, 0);
  QVERIFY(!sound_wait_in_progress());
  QCOMPARE(wave_player().mode(), DeviceMode::Stopped);
  // The timer goes on afterwards.
  QTRY_VERIFY(ticks > 0);
}

void WavePlayerTest::waiting_play_returns_once_a_late_sound_is_heard() {
  // The device sleeps when the sound is handed over and wakes 500 ms later:
  // the sound is heard from then on, and the play waits until it has been.
  constexpr int kLength = 300;
  constexpr int kSleep = 500;
  const QString path = write_tone(QStringLiteral("late300.wav"), kLength);
  MonitorCapture monitor;
  QVERIFY(monitor.ready());
  SleepingSink sink;
  QVERIFY(sink.asleep());
  QElapsedTimer clock;
  clock.start();
  std::atomic<qint64> waking_from{-1};
  std::atomic<qint64> woken_at{-1};
  std::thread waker([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(kSleep));
    waking_from = clock.elapsed();
    sink.wake();
    woken_at = clock.elapsed();
  });
  play_wave(path, true);
  const qint64 returned_at = clock.elapsed();
  waker.join();
  qInfo("woken after %lld ms, the waiting play returned after %lld ms", woken_at.load(), returned_at);
  QVERIFY2(returned_at >= waking_from + kLength - kMonitorEdgeMilliseconds,
           qPrintable(QStringLiteral("returned %1 ms after waking").arg(returned_at - waking_from)));
  QVERIFY2(returned_at <= woken_at + kLength + 400,
           qPrintable(QStringLiteral("returned %1 ms after waking").arg(returned_at - woken_at)));
  const int heard = monitor.listen_for(kLength, 1, 2000);
  QVERIFY2(heard >= kLength - kMonitorEdgeMilliseconds, qPrintable(QString::number(heard)));
}

void WavePlayerTest::second_wave_cuts_off_the_first() {
  QSignalSpy done(&wave_player(), &WaveDevice::done);
  play_wave(write_tone(QStringLiteral("long.wav"), 2000), false);
  QTest::qWait(100);
  QElapsedTimer clock;
  clock.start();
  play_wave(write_tone(QStringLiteral("short.wav"), 300), false);
  QCOMPARE(wave_player().file_name(), dir_.filePath(QStringLiteral("short.wav")));
  QVERIFY(done.wait(3000));
  QVERIFY2(clock.elapsed() < 450, qPrintable(QString::number(clock.elapsed())));
  QTest::qWait(300);
  QCOMPARE(done.count(), 1);
}

void WavePlayerTest::close_wave_player_when_nothing_was_opened() {
  QSignalSpy done(&wave_player(), &WaveDevice::done);
  QCOMPARE(wave_player().mode(), DeviceMode::NotOpen);
  close_wave_player();
  close_music_player();
  QCOMPARE(wave_player().mode(), DeviceMode::NotOpen);
  play_wave(write_tone(QStringLiteral("closed.wav"), 1000), false);
  close_wave_player();
  QCOMPARE(wave_player().mode(), DeviceMode::NotOpen);
  QTest::qWait(1200);
  QCOMPARE(done.count(), 0);
}

void WavePlayerTest::sound_switch_data() {
  QTest::addColumn<int>("sound");
  QTest::addColumn<bool>("if_sound_plays");
  QTest::newRow("sound on") << int{kOn} << true;
  QTest::newRow("sound off") << int{kOff} << false;
}

void WavePlayerTest::sound_switch() {
  QFETCH(int, sound);
  QFETCH(bool, if_sound_plays);
  app_settings().sound = static_cast<Flag>(sound);
  const QString path = write_tone(QStringLiteral("switch.wav"), 500);
  play_wave_if_sound(path, false);
  QCOMPARE(wave_player().mode() == DeviceMode::Playing, if_sound_plays);
  close_wave_player();
  // play_wave plays whatever the options.
  play_wave(path, false);
  QCOMPARE(wave_player().mode(), DeviceMode::Playing);
  close_wave_player();
}

void WavePlayerTest::nothing_hangs_without_an_audio_server() {
  if (qEnvironmentVariableIsSet("TALLAMOR_EXPECT_NO_AUDIO")) {
    // The child: no server answers, yet every call returns and notifies.
    const QString path = write_tone(QStringLiteral("noserver.wav"), 3000);
    QSignalSpy done(&wave_player(), &WaveDevice::done);
    QElapsedTimer clock;
    clock.start();
    play_wave(path, true);
    QVERIFY2(clock.elapsed() < 500, qPrintable(QString::number(clock.elapsed())));
    QVERIFY(done.wait(1000));
    play_wave(path, false);
    QVERIFY(done.wait(1000));
    const QString midi = dir_.filePath(QStringLiteral("tune.mid"));
    QFile file(midi);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(tiny_midi(2));
    file.close();
    QSignalSpy music_done(&music_player(), &MusicDevice::done);
    play_music(midi);
    QVERIFY(music_done.wait(2000));
    RecorderDevice recorder;
    QSignalSpy recorder_done(&recorder, &RecorderDevice::done);
    QVERIFY(recorder.open(dir_.filePath(QStringLiteral("rec.wav"))));
    recorder.record();
    recorder.stop();
    QCOMPARE(recorder.save(), 0);
    recorder.play(true);
    QVERIFY(recorder_done.wait(1000));
    QVERIFY(clock.elapsed() < 5000);
    close_wave_player();
    close_music_player();
    return;
  }
  QProcess child;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("TALLAMOR_EXPECT_NO_AUDIO"), QStringLiteral("1"));
  env.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + dir_.filePath(QStringLiteral("no-server")));
  child.setProcessEnvironment(env);
  child.setProcessChannelMode(QProcess::ForwardedChannels);
  child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("nothing_hangs_without_an_audio_server")});
  QVERIFY(child.waitForFinished(20000));
  QCOMPARE(child.exitStatus(), QProcess::NormalExit);
  QCOMPARE(child.exitCode(), 0);
}

void WavePlayerTest::prepared_output_is_silent_and_leaves_the_wave_player_alone() {
  MonitorCapture monitor;
  QVERIFY(monitor.ready());
  const auto own_outputs = [] {
    return QCoreApplication::instance()->findChildren<PcmPlayback*>(Qt::FindDirectChildrenOnly).size();
  };
  const qsizetype before = own_outputs();
  QSignalSpy done(&wave_player(), &WaveDevice::done);
  prepare_sound_output();
  QCOMPARE(own_outputs(), before + 1);
  // A wave asked for at once plays beside it as usual.
  const QString path = write_tone(QStringLiteral("after_prepare.wav"), 300);
  play_wave(path, false);
  QVERIFY(done.wait(5000));
  QCOMPARE(done.count(), 1);
  // The opening output goes away by itself, having made no sound of its own:
  // all that was heard is the wave.
  QTRY_COMPARE_WITH_TIMEOUT(own_outputs(), before, 3000);
  QTest::qWait(300);
  QCOMPARE(done.count(), 1);
  const int heard = monitor.audible_ms();
  QVERIFY2(heard >= 250 && heard <= 350, qPrintable(QString::number(heard)));
}

namespace {

struct TeardownProbe {
  std::atomic<long> loop_turns{0};
  long turns_while_terminating = -1;
};
}  // namespace

void WavePlayerTest::server_connection_is_torn_down_under_its_loop_lock() {
  // The audio engine disconnects its context from the main thread while the
  // mainloop's thread serves it; unless the disconnection holds the loop's
  // lock, that thread runs through the events being freed (and the program
  // ends in a libpulse assertion every few dozen exits). A context of the
  // test's own, disconnected the way the engine does it: while the
  // disconnection is under way the loop's thread must stand still.
  const PulseCalls pa;
  QVERIFY(pa.complete());

  pa_threaded_mainloop* loop = pa.loop_new();
  QVERIFY(loop != nullptr);
  pa_mainloop_api* api = pa.loop_get_api(loop);
  QCOMPARE(pa.loop_start(loop), 0);
  pa.loop_lock(loop);
  pa_context* context = pa.context_new(api, "tallamor teardown test");
  QVERIFY(context != nullptr);
  const bool ready = pa.connect_and_wait(loop, context);
  // From now on the loop's thread wakes every 2 ms and counts its turns; the
  // context's state callback, called inside the disconnection, looks whether
  // the count moves while it waits a little.
  TeardownProbe probe;
  struct Turner {
    static timeval soon() {
      timeval tv{};
      gettimeofday(&tv, nullptr);
      tv.tv_usec += 2000;
      if (tv.tv_usec >= 1000000) {
        tv.tv_usec -= 1000000;
        ++tv.tv_sec;
      }
      return tv;
    }
    static void turn(pa_mainloop_api* api, pa_time_event* event, const timeval*, void* probe) {
      ++static_cast<TeardownProbe*>(probe)->loop_turns;
      const timeval next = soon();
      api->time_restart(event, &next);
    }
    static void state_changed(pa_context* context, void* probe) {
      if (pulse<pa_context_state_t (*)(const pa_context*)>("pa_context_get_state")(context) != PA_CONTEXT_TERMINATED)
        return;
      auto* p = static_cast<TeardownProbe*>(probe);
      const long before = p->loop_turns;
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
      p->turns_while_terminating = p->loop_turns - before;
    }
  };
  const timeval first = Turner::soon();
  pa_time_event* turner = api->time_new(api, &first, &Turner::turn, &probe);
  pa.context_on_state(context, &Turner::state_changed, &probe);
  pa.loop_unlock(loop);
  // The loop turns on its own before the disconnection.
  for (int i = 0; i < 200 && probe.loop_turns < 10; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  const long turns_before = probe.loop_turns;

  pa.context_disconnect(context);

  pa.loop_lock(loop);
  api->time_free(turner);
  pa.loop_unlock(loop);
  pa.context_unref(context);
  pa.loop_stop(loop);
  pa.loop_free(loop);

  QVERIFY2(ready, "the test needs the audio server that scripts/test.sh starts");
  QVERIFY2(turns_before >= 10, qPrintable(QString::number(turns_before)));
  QVERIFY2(probe.turns_while_terminating == 0, qPrintable(QString::number(probe.turns_while_terminating)));
}

QTEST_MAIN(WavePlayerTest)
#include "tst_wave_player.moc"
