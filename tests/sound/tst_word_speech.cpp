// Words without recordings spoken by speech synthesis on the wave player,
// through the real audio server: what is heard on the null sink's monitor,
// the done notification that drives a series, waiting, Stop Sound, the
// recording that always wins and the switches that keep today's silence.
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <sndfile.h>

#include <cstdlib>

#include "core/app_settings.h"
#include "core/extra_options.h"
#include "sound/sound_player.h"
#include "sound/wave_device.h"
#include "sound/word_speech.h"
#include "sound_fixtures.h"

using namespace tallamor;
using namespace tallamor::test;

class WordSpeechTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void init();
  void cleanup();
  void synthesis_of_a_word_data();
  void synthesis_of_a_word();
  void word_without_usable_recording_is_spoken_data();
  void word_without_usable_recording_is_spoken();
  void recorded_word_plays_its_file();
  void switches_off_keep_the_silence_data();
  void switches_off_keep_the_silence();
  void series_of_unrecorded_words_advances_and_ends();
  void waiting_play_returns_after_the_word();
  void stop_sound_cuts_the_word_off();

 private:
  QString wave_file(const QString& name) const { return dir_.filePath(QStringLiteral("Wave Files/") + name); }
  QTemporaryDir dir_;
};

void WordSpeechTest::initTestCase() {
  QVERIFY(dir_.isValid());
  QVERIFY(QDir(dir_.path()).mkdir(QStringLiteral("Wave Files")));
  run_time().ProgramFolder = dir_.path();
  run_time().WaveFilesFolder = dir_.filePath(QStringLiteral("Wave Files"));
  QVERIFY2(audio_server_running(), "the tests need the audio server that scripts/test.sh starts");
  prepare_word_speech();
}

void WordSpeechTest::init() {
  close_wave_player();
  app_settings().sound = kOn;
  app_settings().sound_board = kOn;
  extra_options() = ExtraOptions{};
}

void WordSpeechTest::cleanup() {
  close_wave_player();
  extra_options() = ExtraOptions{};
}

void WordSpeechTest::synthesis_of_a_word_data() {
  QTest::addColumn<QString>("text");
  QTest::addColumn<bool>("spoken");
  QTest::newRow("word") << QStringLiteral("elephant") << true;
  QTest::newRow("word starting with a stop") << QStringLiteral("cat") << true;
  QTest::newRow("blanks around") << QStringLiteral("  house  ") << true;
  QTest::newRow("two words") << QStringLiteral("ice cream") << true;
  QTest::newRow("three words, blanks between") << QStringLiteral("fish  and\tchips") << true;
  QTest::newRow("accented") << QStringLiteral("caf\u00e9") << true;
  QTest::newRow("empty") << QString() << false;
  QTest::newRow("blanks") << QStringLiteral("   ") << false;
  QTest::newRow("no letters") << QStringLiteral("*-*") << false;
}

void WordSpeechTest::synthesis_of_a_word() {
  QFETCH(QString, text);
  QFETCH(bool, spoken);
  const std::optional<PcmSound> sound = speak_word(text);
  QCOMPARE(sound.has_value(), spoken);
  if (!spoken) return;
  QCOMPARE(sound->channels, 1);
  QVERIFY(sound->sample_rate >= 16000);
  // A word, slowly spoken: longer than a click, shorter than a sentence.
  const qint64 ms = sound->duration_us() / 1000;
  QVERIFY2(ms >= 250 && ms <= 3000, qPrintable(QString::number(ms)));
  // The silence before the word is cut off: it sounds within 10 ms.
  const size_t within = static_cast<size_t>(sound->sample_rate / 100);
  int loudest_start = 0;
  for (size_t i = 0; i < within && i < sound->samples.size(); ++i)
    loudest_start = std::max(loudest_start, std::abs(int(sound->samples[i])));
  QVERIFY2(loudest_start >= 300, qPrintable(QString::number(loudest_start)));
  // Every word of the text is spoken, not the first alone: the whole is
  // nearly as long as its words spoken one by one.
  const QStringList pieces = text.simplified().split(QLatin1Char(' '));
  if (pieces.size() < 2) return;
  qint64 pieces_ms = 0;
  for (const QString& piece : pieces) pieces_ms += speak_word(piece)->duration_us() / 1000;
  QVERIFY2(ms >= pieces_ms * 3 / 4, qPrintable(QStringLiteral("%1 of %2 ms").arg(ms).arg(pieces_ms)));
}

void WordSpeechTest::word_without_usable_recording_is_spoken_data() {
  QTest::addColumn<QString>("pronounce");
  QTest::addColumn<QByteArray>("file_bytes");  // written under the entry's name when not empty
  QTest::newRow("empty entry") << QString() << QByteArray();
  QTest::newRow("missing file") << QStringLiteral("BIRD.WAV") << QByteArray();
  QTest::newRow("Windows path") << QStringLiteral("C:\\waves\\bird.wav") << QByteArray();
  QTest::newRow("damaged file") << QStringLiteral("bird.wav") << QByteArray("RIFF\x10\0\0\0WAVEjunkjunk", 20);
  QTest::newRow("not a sound") << QStringLiteral("bird.wav") << QByteArray("hello, this is text\n");
}

void WordSpeechTest::word_without_usable_recording_is_spoken() {
  QFETCH(QString, pronounce);
  QFETCH(QByteArray, file_bytes);
  if (!file_bytes.isEmpty()) {
    QFile f(wave_file(pronounce));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(file_bytes);
  }
  MonitorCapture monitor;
  QVERIFY(monitor.ready());
  QSignalSpy done(&wave_player(), &WaveDevice::done);
  playback_ready() = false;
  play_word(QStringLiteral("bird"), pronounce, false);
  QCOMPARE(wave_player().mode(), DeviceMode::Playing);
  QVERIFY(wave_player().length_ms() >= 250);
  QVERIFY(done.wait(5000));
  QCOMPARE(done.count(), 1);
  QVERIFY(playback_ready());
  QTest::qWait(100);
  QVERIFY2(monitor.audible_ms() >= 150, qPrintable(QString::number(monitor.audible_ms())));
  QFile::remove(wave_file(pronounce));
}

void WordSpeechTest::recorded_word_plays_its_file() {
  // The recording is a 300 ms tone; the entry spells its name in another case.
  QVERIFY(write_sound_file(wave_file(QStringLiteral("CAT.WAV")), tone(300), SF_FORMAT_WAV | SF_FORMAT_PCM_16));
  MonitorCapture monitor;
  QVERIFY(monitor.ready());
  QSignalSpy done(&wave_player(), &WaveDevice::done);
  play_word(QStringLiteral("cat"), QStringLiteral("cat.wav"), false);
  QCOMPARE(QFileInfo(wave_player().file_name()).fileName(), QStringLiteral("CAT.WAV"));
  QCOMPARE(wave_player().length_ms(), qint64{300});
  QVERIFY(done.wait(5000));
  QTest::qWait(100);
  // What sounded is the tone, about its length.
  const int heard = monitor.audible_ms();
  QVERIFY2(heard >= 200 && heard <= 400, qPrintable(QString::number(heard)));
  QFile::remove(wave_file(QStringLiteral("CAT.WAV")));
}

void WordSpeechTest::switches_off_keep_the_silence_data() {
  QTest::addColumn<bool>("sound");
  QTest::addColumn<bool>("sound_board");
  QTest::addColumn<bool>("speak_option");
  QTest::newRow("option off") << true << true << false;
  QTest::newRow("Sound Board off") << true << false << true;
  QTest::newRow("Sound off") << false << true << true;
}

void WordSpeechTest::switches_off_keep_the_silence() {
  QFETCH(bool, sound);
  QFETCH(bool, sound_board);
  QFETCH(bool, speak_option);
  app_settings().sound = sound ? kOn : kOff;
  app_settings().sound_board = sound_board ? kOn : kOff;
  extra_options().speak_words_without_recordings = speak_option;
  QCOMPARE(speaking_words_without_recordings(), false);
  MonitorCapture monitor;
  QVERIFY(monitor.ready());
  QSignalSpy done(&wave_player(), &WaveDevice::done);
  // As for any wave that cannot play: nothing opens, and the done
  // notification still comes so that a series goes on.
  play_word(QStringLiteral("bird"), QStringLiteral("BIRD.WAV"), false);
  QCOMPARE(wave_player().mode(), DeviceMode::NotOpen);
  QVERIFY(done.wait(2000));
  // The activities' call does nothing at all without Sound.
  play_word_if_sound(QStringLiteral("bird"), QStringLiteral("BIRD.WAV"), false);
  QCOMPARE(wave_player().mode(), DeviceMode::NotOpen);
  QTest::qWait(300);
  QCOMPARE(monitor.audible_ms(), 0);
}

void WordSpeechTest::series_of_unrecorded_words_advances_and_ends() {
  // The series protocol of the list windows over words without recordings,
  // one of them recorded in the middle.
  QVERIFY(write_sound_file(wave_file(QStringLiteral("TREE.WAV")), tone(200), SF_FORMAT_WAV | SF_FORMAT_PCM_16));
  const QStringList words{QStringLiteral("dog"), QStringLiteral("tree"), QStringLiteral("apple")};
  MonitorCapture monitor;
  QVERIFY(monitor.ready());
  QStringList started;
  QList<qint64> lengths;
  playback_index() = 0;
  playback_ready() = true;
  QTimer ticker;
  ticker.setInterval(20);
  connect(&ticker, &QTimer::timeout, this, [&] {
    if (!playback_ready()) return;
    playback_ready() = false;
    const int r = playback_index();
    if (r == words.size()) {
      ticker.stop();
      return;
    }
    play_word(words[r], words[r].toUpper() + QStringLiteral(".WAV"), false);
    started << QFileInfo(wave_player().file_name()).fileName();
    lengths << wave_player().length_ms();
    playback_index() = r + 1;
  });
  ticker.start();
  QTRY_VERIFY_WITH_TIMEOUT(!ticker.isActive(), 10000);
  QCOMPARE(started, (QStringList{"DOG.WAV", "TREE.WAV", "APPLE.WAV"}));
  QCOMPARE(lengths.value(1), qint64{200});
  QVERIFY(lengths.value(0) >= 250 && lengths.value(2) >= 250);
  QTest::qWait(100);
  // Every word sounded: all but the gaps between them.
  const qint64 total = lengths[0] + lengths[1] + lengths[2];
  QVERIFY2(monitor.audible_ms() >= total / 2, qPrintable(QStringLiteral("%1 of %2").arg(monitor.audible_ms()).arg(total)));
  QFile::remove(wave_file(QStringLiteral("TREE.WAV")));
}

void WordSpeechTest::waiting_play_returns_after_the_word() {
  QSignalSpy done(&wave_player(), &WaveDevice::done);
  QTimer window_timer;
  int ticks = 0;
  connect(&window_timer, &QTimer::timeout, this, [&] { ++ticks; });
  window_timer.start(10);
  play_word(QStringLiteral("butterfly"), QStringLiteral("BUTTERFLY.WAV"), true);
  window_timer.stop();
  // The word has ended when the call returns, and no window timer fired.
  QCOMPARE(done.count(), 1);
  QCOMPARE(wave_player().mode(), DeviceMode::Stopped);
  QCOMPARE(ticks, 0);
}

void WordSpeechTest::stop_sound_cuts_the_word_off() {
  MonitorCapture monitor;
  QVERIFY(monitor.ready());
  QSignalSpy done(&wave_player(), &WaveDevice::done);
  play_word(QStringLiteral("hippopotamus"), QString(), false);
  const qint64 length = wave_player().length_ms();
  QVERIFY(length >= 500);
  QTest::qWait(100);
  close_wave_player();  // what Stop Current Sound does
  QCOMPARE(wave_player().mode(), DeviceMode::NotOpen);
  QTest::qWait(static_cast<int>(length) + 200);
  QCOMPARE(done.count(), 0);
  const int heard = monitor.audible_ms();
  QVERIFY2(heard > 0 && heard < length - 200, qPrintable(QStringLiteral("%1 of %2").arg(heard).arg(length)));
}

QTEST_MAIN(WordSpeechTest)
#include "tst_word_speech.moc"
