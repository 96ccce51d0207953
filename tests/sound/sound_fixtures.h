#pragma once
// Sound files made by the tests themselves, and a private audio input fed
// with known samples.
#include <QByteArray>
#include <QString>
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
