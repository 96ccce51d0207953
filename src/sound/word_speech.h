#pragma once
// Speech synthesis of a word's text, for words that have no recording:
// libespeak-ng renders the word into memory with a clear, slower English
// voice, and the wave player plays it like a recording.
//
// The synthesiser is loaded once (a tenth of a second or so) and used from the
// user-interface thread; prepare_word_speech() loads it in the background
// ahead of the first word, after which a word takes about a millisecond.
#include <QString>
#include <optional>

#include "sound/pcm_sound.h"

namespace tallamor {

// The voice and its speed (words per minute; the synthesiser's normal speed
// is 175).
inline constexpr const char* kSpeechVoice = "en";
inline constexpr int kSpeechRate = 130;

// Starts loading the synthesiser on a thread of its own, unless that has been
// started already. Returns at once.
void prepare_word_speech();

// The word spoken, as 16-bit mono sound, with its leading silence cut off so
// that it sounds as soon as it plays. Waits for the loading when it is still
// under way (and loads it here when it was never started). Nothing when the
// text holds nothing to speak or the synthesiser cannot be loaded.
std::optional<PcmSound> speak_word(const QString& text);

}  // namespace tallamor
