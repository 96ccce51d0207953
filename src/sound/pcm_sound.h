#pragma once
// Sound held in memory as interleaved signed 16-bit samples, and its
// conversion from and to wave files through libsndfile.
#include <QByteArray>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/file_errors.h"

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

// The most a decoded sound may hold: words and voices last seconds, so
// anything beyond a few minutes is refused rather than trusted.
inline constexpr int kMaxSoundSeconds = 180;
inline constexpr int kMaxSoundChannels = 8;
inline constexpr int kMaxSoundRate = 192000;
inline constexpr qint64 kMaxSoundSamples = qint64{kMaxSoundSeconds} * 48000 * 2;
inline constexpr qint64 kMaxSoundFileBytes = qint64{128} * 1024 * 1024;
inline constexpr FileBound kSoundFileBound{kMaxSoundFileBytes, "a sound"};

// Decodes a wave file (RIFF, RIFX, RF64 or WAVEX container; every wave
// flavour libsndfile reads: 8, 16, 24 and 32-bit PCM, float, ADPCM, A-law...).
// Nothing when the file is missing, unreadable, not a wave file, or longer or
// larger than the bounds above. Never throws.
std::optional<PcmSound> decode_sound_file(const QString& path);
// The same for the bytes of a whole file.
std::optional<PcmSound> decode_sound_bytes(const QByteArray& bytes);

// A 16-bit PCM wave file of the sound, as bytes. Empty when it cannot be
// encoded (no channels or no rate).
QByteArray encode_wave(const PcmSound& sound);

// Writes the sound as a 16-bit PCM wave file through a temporary file that is
// renamed into place. Returns 0 or the classic file error number.
int save_wave_file(const QString& path, const PcmSound& sound);

}  // namespace tallamor
