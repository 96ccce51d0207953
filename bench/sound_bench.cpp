// Helper of bench/sound_latency.sh and bench/speech_latency.sh: makes test
// tones and spoken-word waves, and plays waves and list words through the
// program's wave player, printing the wall-clock time (microseconds since the
// epoch) of each call and done notification.
#include <QAudioDevice>
#include <QCoreApplication>
#include <QEventLoop>
#include <QMediaDevices>
#include <QStringList>
#include <QTimer>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <numbers>

#include "sound/pcm_sound.h"
#include "sound/sound_player.h"
#include "core/app_settings.h"
#include "core/extra_options.h"
#include "sound/wave_device.h"
#include "sound/word_speech.h"

using namespace tallamor;

namespace {

qint64 precise_now_us() {
  timespec ts{};
  clock_gettime(CLOCK_REALTIME, &ts);
  return qint64{ts.tv_sec} * 1000000 + ts.tv_nsec / 1000;
}

int make_tone(const QString& path, int milliseconds, double frequency) {
  PcmSound sound;
  sound.sample_rate = 44100;
  sound.channels = 1;
  const int frames = milliseconds * 44100 / 1000;
  for (int i = 0; i < frames; ++i)
    sound.samples.push_back(
        static_cast<std::int16_t>(std::lround(12000.0 * std::sin(2.0 * std::numbers::pi * frequency * i / 44100.0))));
  return save_wave_file(path, sound) == 0 ? 0 : 1;
}

// The word as the synthesiser speaks it, saved as a recording.
int make_word(const QString& path, const QString& word) {
  const std::optional<PcmSound> spoken = speak_word(word);
  return spoken && save_wave_file(path, *spoken) == 0 ? 0 : 1;
}

// Plays one list word the way the activities do: its recording when the Wave
// Files folder holds it, else the word spoken.
int play_list_word(QCoreApplication& app, const QString& folder, const QString& word, const QString& entry) {
  run_time().ProgramFolder = folder;
  run_time().WaveFilesFolder = folder + QStringLiteral("/Wave Files");
  app_settings().sound = kOn;
  app_settings().sound_board = kOn;
  extra_options().speak_words_without_recordings = true;
  // The program loads the synthesiser while its splash is up, long before the
  // first word; that is not part of what is measured either.
  prepare_word_speech();
  (void)speak_word(QStringLiteral("ready"));
  QObject::connect(&wave_player(), &WaveDevice::done, &app, [&app] {
    std::printf("done %lld\n", static_cast<long long>(precise_now_us()));
    app.quit();
  });
  std::printf("start %lld\n", static_cast<long long>(precise_now_us()));
  play_word(word, entry, false);
  // The call's own time: opening or synthesising, and handing the sound over.
  std::printf("handed %lld\n", static_cast<long long>(precise_now_us()));
  std::fflush(stdout);
  const int rc = app.exec();
  std::fflush(stdout);
  return rc;
}

// Plays one wave COUNT times, a call every PERIOD milliseconds, the way a
// child presses the Word button again and again in one run of the program.
int repeat_wave(QCoreApplication& app, const QString& file, int count, int period) {
  int played = 0;
  QTimer timer;
  timer.setTimerType(Qt::PreciseTimer);
  timer.setInterval(period);
  QObject::connect(&timer, &QTimer::timeout, &app, [&] {
    if (played == count) {
      app.quit();
      return;
    }
    ++played;
    std::printf("call %lld\n", static_cast<long long>(precise_now_us()));
    play_wave(file, false);
  });
  timer.start();
  const int rc = app.exec();
  std::fflush(stdout);
  return rc;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);
  if (args.size() == 4 && args[0] == QLatin1String("make")) return make_tone(args[1], args[2].toInt(), args[3].toDouble());
  if (args.size() == 3 && args[0] == QLatin1String("make-word")) return make_word(args[1], args[2]);
  const bool word = args.size() == 4 && args[0] == QLatin1String("word");
  const bool repeat = args.size() == 4 && args[0] == QLatin1String("repeat");
  if (!word && !repeat && (args.size() < 2 || (args[0] != QLatin1String("play") && args[0] != QLatin1String("series")))) {
    std::fprintf(stderr,
                 "usage: sound_bench make FILE MS HZ | make-word FILE WORD | play FILE | series FILE... |"
                 " word FOLDER WORD ENTRY | repeat FILE COUNT PERIOD_MS\n");
    return 2;
  }
  // The audio server connection is made once at program start in the real
  // program too; it is not part of what is measured. Nor is the start-up's
  // opening of the output while the splash is up: the first sound is asked
  // for a second later at the earliest.
  (void)QMediaDevices::defaultAudioOutput();
  if (!std::getenv("TALLAMOR_BENCH_COLD")) {
    prepare_sound_output();
    QEventLoop settle;
    QTimer::singleShot(1000, &settle, &QEventLoop::quit);
    settle.exec();
  }
  if (word) return play_list_word(app, args[1], args[2], args[3]);
  if (repeat) return repeat_wave(app, args[1], args[2].toInt(), args[3].toInt());
  const QStringList files = args.mid(1);
  int next = 0;
  QObject::connect(&wave_player(), &WaveDevice::done, &app, [&] {
    std::printf("done %lld\n", static_cast<long long>(precise_now_us()));
    if (next < files.size()) {
      play_wave(files[next++], false);
    } else {
      app.quit();
    }
  });
  std::printf("start %lld\n", static_cast<long long>(precise_now_us()));
  play_wave(files[next++], false);
  std::printf("handed %lld\n", static_cast<long long>(precise_now_us()));
  std::fflush(stdout);
  const int rc = app.exec();
  std::fflush(stdout);
  return rc;
}
