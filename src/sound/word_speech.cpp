#include "sound/word_speech.h"

#include <espeak-ng/speak_lib.h>

#include "sound/lazy_library.h"

#include <cstdlib>
#include <future>
#include <mutex>

namespace tallamor {

namespace {

// Longest text handed to the synthesiser: a word column entry is far shorter.
constexpr qsizetype kLongestText = 200;
// Samples quieter than this count as the silence before the word.
constexpr int kSilenceLevel = 300;
// Kept of that silence, so that the word's first sound is not cut into.
constexpr int kLeadMilliseconds = 5;

// The functions of the speech library, which is opened when speech is first
// needed.
#define TALLAMOR_ESPEAK_FUNCTIONS(X) \
  X(espeak_Initialize) \
  X(espeak_SetSynthCallback) \
  X(espeak_SetVoiceByName) \
  X(espeak_SetParameter) \
  X(espeak_Synth) \
  X(espeak_Terminate)

// The library's functions, or null when it cannot be opened. Only called
// under the synthesiser's lock.
TALLAMOR_LAZY_FUNCTION_TABLE(Espeak, espeak, TALLAMOR_ESPEAK_SONAME, TALLAMOR_ESPEAK_FUNCTIONS)

// The synthesiser is one set of global state: every use goes through here,
// under the lock.
struct Synthesiser {
  std::mutex lock;
  bool loaded = false;
  int sample_rate = 0;
  std::vector<std::int16_t>* collecting = nullptr;

  std::once_flag started;
  std::future<void> loading;

  ~Synthesiser() {
    if (loading.valid()) loading.wait();
    std::lock_guard guard(lock);
    if (loaded) espeak()->espeak_Terminate();
  }
};

Synthesiser& synthesiser() {
  static Synthesiser the_synthesiser;
  return the_synthesiser;
}

int collect(short* samples, int count, espeak_EVENT* /*events*/) {
  Synthesiser& s = synthesiser();
  if (samples != nullptr && count > 0 && s.collecting != nullptr) s.collecting->insert(s.collecting->end(), samples, samples + count);
  return 0;  // go on
}

// Runs with the lock held.
void speak_locked(Synthesiser& s, const QByteArray& utf8, std::vector<std::int16_t>* into) {
  s.collecting = into;
  espeak()->espeak_Synth(utf8.constData(), static_cast<size_t>(utf8.size()) + 1, 0, POS_CHARACTER, 0, espeakCHARS_UTF8, nullptr,
               nullptr);
  s.collecting = nullptr;
}

void load() {
  Synthesiser& s = synthesiser();
  std::lock_guard guard(s.lock);
  if (espeak() == nullptr) return;
  // Synchronous output: the sound comes back through the callback before
  // espeak_Synth returns. The option keeps a missing voice from ending the
  // program.
  const int rate = espeak()->espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 100, nullptr, espeakINITIALIZE_DONT_EXIT);
  if (rate <= 0) return;
  s.sample_rate = rate;
  espeak()->espeak_SetSynthCallback(collect);
  if (espeak()->espeak_SetVoiceByName(kSpeechVoice) != EE_OK) {
    espeak()->espeak_Terminate();
    return;
  }
  espeak()->espeak_SetParameter(espeakRATE, kSpeechRate, 0);
  s.loaded = true;
  // The first word loads the dictionary and the phoneme tables; speak one
  // now so that the first real word does not wait for them.
  std::vector<std::int16_t> discard;
  speak_locked(s, QByteArrayLiteral("cat"), &discard);
}

}  // namespace

void prepare_word_speech() {
  Synthesiser& s = synthesiser();
  std::call_once(s.started, [&s] { s.loading = std::async(std::launch::async, load); });
}

std::optional<PcmSound> speak_word(const QString& text) {
  const QString word = text.simplified().left(kLongestText);
  bool speakable = false;
  for (const QChar c : word) speakable = speakable || c.isLetterOrNumber();
  if (!speakable) return std::nullopt;

  prepare_word_speech();
  Synthesiser& s = synthesiser();
  s.loading.wait();
  std::lock_guard guard(s.lock);
  if (!s.loaded) return std::nullopt;
  PcmSound sound;
  sound.sample_rate = s.sample_rate;
  sound.channels = 1;
  speak_locked(s, word.toUtf8(), &sound.samples);

  size_t first = 0;
  while (first < sound.samples.size() && std::abs(sound.samples[first]) < kSilenceLevel) ++first;
  if (first == sound.samples.size()) return std::nullopt;
  const size_t lead = static_cast<size_t>(s.sample_rate) * kLeadMilliseconds / 1000;
  sound.samples.erase(sound.samples.begin(), sound.samples.begin() + static_cast<std::ptrdiff_t>(first > lead ? first - lead : 0));
  return sound;
}

}  // namespace tallamor
