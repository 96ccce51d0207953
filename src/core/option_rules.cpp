/*
 * Carries out Options menu commands on settings objects that the caller passes in, and turns the
 * same objects into check marks. Refusals are tested before anything is written, so a returned
 * message means nothing has changed. Voice Only and the sound flags are tied together:
 * choose_presentation and toggle_sound each test the other's flag. Nothing is remembered here
 * between calls, so option_marks has to be called again after a change.
 */
#include "core/option_rules.h"

#include <limits>

namespace tallamor {

namespace {
// Any non-zero value counts as on; switching always leaves -1 or 0, so a
// value such as 1 read from the file is not complemented into another "on".
Flag switched(Flag f) { return f != 0 ? kOff : kOn; }
}  // namespace

QString choose_presentation(AppSettings& s, PresentationMode mode) {
  // With sound at -1 and sound_board at 0, Voice Only is refused and the mode chosen before stays
  // on.
  if (mode == PresentationMode::VoiceOnly && (s.sound == 0 || s.sound_board == 0)) return kSoundTurnedOff;
  // Clearing all four first leaves exactly one on after the switch, even when the settings came in
  // with several set.
  s.flash_word = s.word_preview = s.word_view = s.voice_only = kOff;
  switch (mode) {
    case PresentationMode::FlashWord: s.flash_word = kOn; break;
    case PresentationMode::WordPreview: s.word_preview = kOn; break;
    case PresentationMode::WordView: s.word_view = kOn; break;
    case PresentationMode::VoiceOnly: s.voice_only = kOn; break;
  }
  return {};
}

QString toggle_sound(AppSettings& s) {
  // Turning Sound off here would break the condition that choose_presentation tested when it set
  // Voice Only.
  if (s.voice_only != 0) return kUncheckVoiceOnly;
  s.sound = switched(s.sound);
  return {};
}

void toggle_match_case(AppSettings& s) { s.match_case = switched(s.match_case); }
void toggle_sign_in(AppSettings& s) { s.sign_in_enabled = switched(s.sign_in_enabled); }
void toggle_sign_in_sound(AppSettings& s) { s.sign_in_sound = switched(s.sign_in_sound); }

void choose_graphics(AppSettings& s, int theme) {
  // A number outside 0..2 is ignored without a message and the old theme stays.
  if (theme >= 0 && theme <= 2) s.graphics_theme = static_cast<std::int16_t>(theme);
}

void choose_alphabet(AppSettings& s, int letter_case) {
  if (letter_case >= 0 && letter_case <= 2) s.alphabet_case = static_cast<std::int16_t>(letter_case);
}

void choose_adult_mode(AppSettings& s, bool adult) { s.adult_mode = adult ? kOn : kOff; }

void toggle_speak_words(ExtraOptions& o) { o.speak_words_without_recordings = !o.speak_words_without_recordings; }

QString check_wave_usage(const AppSettings& s) { return s.sound_board != 0 ? QString() : kSoundBoardNotChecked; }

void raise_flash_delay(AppSettings& s) {
  if (s.flash_delay < std::numeric_limits<std::int16_t>::max()) ++s.flash_delay;
}

void lower_flash_delay(AppSettings& s) {
  // A delay already at 0 or below is left as it is, not raised to 1.
  if (s.flash_delay > 1) --s.flash_delay;
}

QString flash_word_caption(int flash_delay) {
  // A number is written with a leading blank when it is not negative.
  const QString number = flash_delay < 0 ? QString::number(flash_delay) : QLatin1Char(' ') + QString::number(flash_delay);
  // A delay of 5 gives two blanks after the dash, one from each part; -5 gives one blank and the
  // minus sign.
  return QStringLiteral("&Flash Word - ") + number;
}

QString flash_delay_text(int flash_delay) { return QString::number(flash_delay) + QStringLiteral(" Second(s)"); }

OptionMarks option_marks(const AppSettings& s, const ExtraOptions& o) {
  OptionMarks m;
  m.flash_word = s.flash_word != 0;
  m.word_preview = s.word_preview != 0;
  m.word_view = s.word_view != 0;
  m.voice_only = s.voice_only != 0;
  for (int i = 0; i < 3; ++i) {
    // A stored number outside 0..2 leaves all three marks of its group off.
    m.graphics[i] = s.graphics_theme == i;
    m.alphabet[i] = s.alphabet_case == i;
  }
  m.sign_in = s.sign_in_enabled != 0;
  m.sign_in_sound = s.sign_in_sound != 0;
  m.match_case = s.match_case != 0;
  m.sound = s.sound != 0;
  m.sound_board = s.sound_board != 0;
  m.adult_mode = s.adult_mode != 0;
  m.youth_mode = s.adult_mode == 0;
  m.speak_words = o.speak_words_without_recordings;
  return m;
}

}  // namespace tallamor
