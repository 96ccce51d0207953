// The sound file decoder: any bytes under a wave name. A sound it accepts is
// within the bounds, whole frames, and encodes to a 16-bit wave that decodes
// back to the very same samples.
#include "fuzz_check.h"
#include "sound/pcm_sound.h"

using namespace tallamor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::optional<PcmSound> sound = decode_sound_bytes(fuzz::bytes_of(data, size));
  if (!sound) return 0;
  FUZZ_CHECK(sound->channels >= 1 && sound->channels <= kMaxSoundChannels);
  FUZZ_CHECK(sound->sample_rate >= 1 && sound->sample_rate <= kMaxSoundRate);
  FUZZ_CHECK(sound->samples.size() % static_cast<size_t>(sound->channels) == 0);
  FUZZ_CHECK(sound->frames() <= qint64{kMaxSoundSeconds} * sound->sample_rate);
  FUZZ_CHECK(static_cast<qint64>(sound->samples.size()) <= kMaxSoundSamples);
  const QByteArray wave = encode_wave(*sound);
  FUZZ_CHECK(!wave.isEmpty());
  const std::optional<PcmSound> again = decode_sound_bytes(wave);
  FUZZ_CHECK(again.has_value());
  FUZZ_CHECK(again->channels == sound->channels && again->sample_rate == sound->sample_rate);
  FUZZ_CHECK(again->samples == sound->samples);
  return 0;
}
