#pragma once
// Sound held in memory as interleaved signed 16-bit samples, and its
// conversion from and to wave files through libsndfile.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

namespace tallamor {

struct PcmSound {
  int sample_rate = 0;
  int channels = 0;
  std::vector<std::int16_t> samples;  // interleaved, channels per frame

  qint64 frames() const { return channels > 0 ? static_cast<qint64>(samples.size()) / channels : 0; }
  // Length in microseconds.
  qint64 duration_us() const;
  bool empty() const { return samples.empty(); }
};

// Decodes any sound file libsndfile reads (every wave flavour: 8, 16, 24 and
// 32-bit PCM, float, ADPCM, A-law...). Nothing when the file is missing,
// unreadable or not a sound file.
std::optional<PcmSound> decode_sound_file(const QString& path);

// A 16-bit PCM wave file of the sound, as bytes. Empty when it cannot be
// encoded (no channels or no rate).
QByteArray encode_wave(const PcmSound& sound);

// Writes the sound as a 16-bit PCM wave file through a temporary file that is
// renamed into place. Returns 0 or the classic file error number.
int save_wave_file(const QString& path, const PcmSound& sound);

}  // namespace tallamor
