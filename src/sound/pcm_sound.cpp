#include "sound/pcm_sound.h"

#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/file_errors.h"
#include "sound/lazy_library.h"

namespace tallamor {

qint64 PcmSound::duration_us() const {
  if (sample_rate <= 0) return 0;
  return frames() * 1000000 / sample_rate;
}

namespace {

// libsndfile (with the codec libraries it pulls in) is opened when a sound is
// first decoded or encoded, not at program start.
#define TALLAMOR_SNDFILE_FUNCTIONS(X) \
  X(sf_open_virtual) \
  X(sf_close) \
  X(sf_readf_float) \
  X(sf_writef_short)

// The library's functions, or null when it cannot be opened: then no sound
// decodes, as for a file that is not a sound.
TALLAMOR_LAZY_FUNCTION_TABLE(SndFile, sndfile, TALLAMOR_SNDFILE_SONAME, TALLAMOR_SNDFILE_FUNCTIONS)

std::int16_t to_int16(float value) {
  // A float file may hold anything, NaN included: silence for that.
  if (std::isnan(value)) return 0;
  // libsndfile normalises 16-bit samples by 32768, so this is exact for them.
  const float scaled = std::nearbyint(value * 32768.0f);
  return static_cast<std::int16_t>(std::clamp(scaled, -32768.0f, 32767.0f));
}

// libsndfile virtual I/O over a growing byte array.
struct MemoryFile {
  QByteArray bytes;
  sf_count_t position = 0;
};

sf_count_t memory_length(void* user) { return static_cast<MemoryFile*>(user)->bytes.size(); }

sf_count_t memory_seek(sf_count_t offset, int whence, void* user) {
  auto* file = static_cast<MemoryFile*>(user);
  sf_count_t base = 0;
  if (whence == SEEK_CUR) base = file->position;
  if (whence == SEEK_END) base = file->bytes.size();
  // Offsets come from file headers: keep the sum from overflowing.
  sf_count_t target = 0;
  if (__builtin_add_overflow(base, offset, &target)) target = offset > 0 ? file->bytes.size() : 0;
  file->position = std::max<sf_count_t>(0, target);
  return file->position;
}

sf_count_t memory_read(void* ptr, sf_count_t count, void* user) {
  auto* file = static_cast<MemoryFile*>(user);
  const sf_count_t available = std::max<sf_count_t>(0, file->bytes.size() - file->position);
  const sf_count_t n = std::min(count, available);
  if (n > 0) std::memcpy(ptr, file->bytes.constData() + file->position, static_cast<size_t>(n));
  file->position += n;
  return n;
}

sf_count_t memory_write(const void* ptr, sf_count_t count, void* user) {
  auto* file = static_cast<MemoryFile*>(user);
  const sf_count_t end = file->position + count;
  if (end > file->bytes.size()) file->bytes.resize(static_cast<qsizetype>(end), '\0');
  std::memcpy(file->bytes.data() + file->position, ptr, static_cast<size_t>(count));
  file->position = end;
  return count;
}

sf_count_t memory_tell(void* user) { return static_cast<MemoryFile*>(user)->position; }

}  // namespace

namespace {

// The containers of the wave family, by their first bytes: "RIFF" (or "RIFX"
// or "RF64") and "WAVE" at offset 8. Anything else never reaches the decoder.
bool is_wave_container(const QByteArray& bytes) {
  if (bytes.size() < 12) return false;
  const QByteArray riff = bytes.left(4);
  if (riff != "RIFF" && riff != "RIFX" && riff != "RF64") return false;
  return bytes.mid(8, 4) == "WAVE";
}

std::optional<PcmSound> decode_wave(const QByteArray& bytes) {
  if (!is_wave_container(bytes) || bytes.size() > kMaxSoundFileBytes) return std::nullopt;
  const SndFile* sf = sndfile();
  if (sf == nullptr) return std::nullopt;
  MemoryFile memory{bytes, 0};
  SF_VIRTUAL_IO io{memory_length, memory_seek, memory_read, memory_write, memory_tell};
  SF_INFO info{};
  SNDFILE* file = sf->sf_open_virtual(&io, SFM_READ, &info, &memory);
  if (file == nullptr) return std::nullopt;
  struct Closer {
    const SndFile* sf;
    SNDFILE* file;
    ~Closer() { sf->sf_close(file); }
  } closer{sf, file};

  const int type = info.format & SF_FORMAT_TYPEMASK;
  if (type != SF_FORMAT_WAV && type != SF_FORMAT_WAVEX && type != SF_FORMAT_RF64) return std::nullopt;
  if (info.channels <= 0 || info.channels > kMaxSoundChannels) return std::nullopt;
  if (info.samplerate <= 0 || info.samplerate > kMaxSoundRate) return std::nullopt;
  // The header's length is a claim only: it bounds nothing but the refusal.
  const qint64 max_frames =
      std::min<qint64>(qint64{kMaxSoundSeconds} * info.samplerate, kMaxSoundSamples / info.channels);
  if (info.frames > max_frames) return std::nullopt;

  PcmSound sound;
  sound.sample_rate = info.samplerate;
  sound.channels = info.channels;
  if (info.frames > 0) sound.samples.reserve(static_cast<size_t>(info.frames) * static_cast<size_t>(info.channels));
  // Read as normalised floats whatever the encoding, then round to 16 bits.
  constexpr sf_count_t kBlockFrames = 4096;
  std::vector<float> block(static_cast<size_t>(kBlockFrames) * static_cast<size_t>(info.channels));
  qint64 frames = 0;
  for (;;) {
    const sf_count_t got = sf->sf_readf_float(file, block.data(), kBlockFrames);
    if (got <= 0) break;
    frames += got;
    if (frames > max_frames) return std::nullopt;
    const size_t n = static_cast<size_t>(got) * static_cast<size_t>(info.channels);
    for (size_t i = 0; i < n; ++i) sound.samples.push_back(to_int16(block[i]));
  }
  return sound;
}

}  // namespace

std::optional<PcmSound> decode_sound_bytes(const QByteArray& bytes) {
  // No exception may leave the decoder: a sound that cannot be decoded is
  // simply not playable.
  try {
    return decode_wave(bytes);
  } catch (...) {
    return std::nullopt;
  }
}

std::optional<PcmSound> decode_sound_file(const QString& path) {
  try {
    if (path.isEmpty()) return std::nullopt;
    // Only a regular file, opened without blocking: a FIFO under a wave
    // name would otherwise hold the program for ever.
    const ReadResult file = read_file(path, kSoundFileBound);
    if (file.error != 0) return std::nullopt;
    return decode_wave(file.bytes);
  } catch (...) {
    return std::nullopt;
  }
}

QByteArray encode_wave(const PcmSound& sound) {
  if (sound.channels <= 0 || sound.sample_rate <= 0) return {};
  const SndFile* sf = sndfile();
  if (sf == nullptr) return {};
  MemoryFile memory;
  SF_VIRTUAL_IO io{memory_length, memory_seek, memory_read, memory_write, memory_tell};
  SF_INFO info{};
  info.samplerate = sound.sample_rate;
  info.channels = sound.channels;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  SNDFILE* file = sf->sf_open_virtual(&io, SFM_WRITE, &info, &memory);
  if (file == nullptr) return {};
  const sf_count_t frames = sound.frames();
  const sf_count_t written = frames > 0 ? sf->sf_writef_short(file, sound.samples.data(), frames) : 0;
  sf->sf_close(file);
  if (written != frames) return {};
  return memory.bytes;
}

int save_wave_file(const QString& path, const PcmSound& sound) {
  const QByteArray bytes = encode_wave(sound);
  if (bytes.isEmpty()) return file_error::kAccessError;
  return write_whole_file(path, bytes);
}

}  // namespace tallamor
