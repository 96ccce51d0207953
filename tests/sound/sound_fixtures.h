#pragma once
// Sound files made by the tests themselves, and a private audio input fed
// with known samples.
#include <QByteArray>
#include <QString>

class QProcess;
#include <atomic>
#include <cstdint>
#include <vector>

#include "sound/pcm_sound.h"

namespace tallamor::test {

// A sine tone of the given length.
PcmSound tone(int milliseconds, int sample_rate = 22050, int channels = 1, double frequency = 440.0);
// Writes the sound in a libsndfile format (SF_FORMAT_WAV | SF_FORMAT_PCM_16...).
bool write_sound_file(const QString& path, const PcmSound& sound, int sndfile_format);
// A type-0 MIDI file playing a few quarter notes at 120 beats per minute.
QByteArray tiny_midi(int notes);

// Runs pactl with the arguments; its standard output, or empty on failure.
QString pactl(const QStringList& arguments, bool* ok = nullptr);
// True when an audio server answers.
bool audio_server_running();

// Milliseconds of sound in the samples (5 ms blocks whose first channel
// reaches the audible level), as MonitorCapture counts what it hears.
int audible_ms_of(const std::vector<std::int16_t>& samples, int channels, int sample_rate);
// What the monitor may miss of a sound heard whole: its resampling smears the
// first and the last 5 ms block.
inline constexpr int kMonitorEdgeMilliseconds = 15;
// The audible length of a sound heard whole, as the monitor can count it: the
// least over every placement of the sound on the 5 ms blocks. A spoken word
// has quiet stretches whose edges fall on one side of a block boundary or the
// other, which alone changes the count by up to 20 ms.
int whole_audible_ms(const PcmSound& sound);

// Whether a tone of `frequency` sounds in each 10 ms block of the mono samples:
// the block is audible and the tone carries at least a third of its energy.
std::vector<bool> tone_blocks(const std::vector<std::int16_t>& samples, int sample_rate, double frequency);

// Holds the default output's device asleep (suspended), as a device is that
// has been idle; what is played meanwhile waits for it. wake() wakes it and
// may be called from any thread; the destructor wakes it too.
class SleepingSink {
 public:
  SleepingSink();
  ~SleepingSink();
  bool asleep() const { return asleep_; }
  void wake();

 private:
  QString sink_;
  std::atomic<bool> asleep_{false};
};

// Records what the default output (the null sink of the test command) plays,
// from its monitor, as 16-bit mono samples at 22050 Hz, while it lives.
class MonitorCapture {
 public:
  static constexpr int kRate = 22050;
  MonitorCapture();
  ~MonitorCapture();
  // True once the recording runs (samples have started to arrive).
  bool ready() const { return ready_; }
  // The samples recorded so far.
  const std::vector<std::int16_t>& samples();
  // The loudest sample recorded so far (0 for silence).
  int peak();
  // Milliseconds of sound (5 ms blocks above the audible level) recorded so far.
  int audible_ms();
  // Forgets what was recorded so far.
  void clear();
  // Waits until `whole_ms` of sound, less kMonitorEdgeMilliseconds for each
  // of `sounds` sounds, have been heard, for at most `patience_ms`; returns
  // the milliseconds heard.
  int listen_for(int whole_ms, int sounds, int patience_ms);

 private:
  void take();
  QProcess* process_ = nullptr;
  std::vector<std::int16_t> samples_;
  QByteArray partial_;
  bool ready_ = false;
};

// An audio server of the test's own: a PulseAudio daemon with a null sink
// "tallamor_null" as its default sink, in a runtime folder of its own. Made
// before anything in the process talks to an audio server, it becomes the
// process's server (XDG_RUNTIME_DIR, PULSE_RUNTIME_PATH and PULSE_SERVER point
// at it, for pactl and MonitorCapture too), so that a test can stop and start
// it again without disturbing the server other tests use.
class PrivateAudioServer {
 public:
  PrivateAudioServer();
  ~PrivateAudioServer();
  // Starts the daemon and returns once it answers; false when it does not.
  bool start();
  // Ends the daemon (as a stopped server ends: its socket goes away) and
  // returns once it has gone.
  void stop();
  bool running() const;

 private:
  QString folder_;
  QProcess* daemon_ = nullptr;
};

// An audio input fed from a FIFO: a pipe source made the default source for
// the lifetime of the object.
class PipeSource {
 public:
  explicit PipeSource(int sample_rate);
  ~PipeSource();
  bool ready() const { return module_ >= 0; }
  // Writes samples into the FIFO (blocking until the source has read them).
  bool feed(const std::vector<std::int16_t>& samples);

 private:
  QString fifo_;
  QString previous_source_;
  int module_ = -1;
  int fd_ = -1;
};

}  // namespace tallamor::test
