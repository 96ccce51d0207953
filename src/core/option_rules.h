#pragma once
// The rules of the Options menu as plain functions over the settings: the
// presentation modes, the switches, the radio groups and the Flash Delay, with
// their refusals. A refused command leaves every setting as it was and
// returns the text of its message; an accepted one returns an empty text.
#include <QString>

#include "core/app_settings.h"
#include "core/extra_options.h"

namespace tallamor {

enum class PresentationMode { FlashWord, WordPreview, WordView, VoiceOnly };

inline const QString kSoundTurnedOff = QStringLiteral("Option / Sound turned off!");
inline const QString kUncheckVoiceOnly = QStringLiteral("Option/Voice Only checked, uncheck Voice Only first!");
inline const QString kSoundBoardNotChecked = QStringLiteral("Option/Sound Board not checked!");

// The four presentation modes exclude one another; Voice Only needs both
// Sound and Sound Board.
QString choose_presentation(AppSettings& s, PresentationMode mode);
// Sound on and off; refused while Voice Only is on.
QString toggle_sound(AppSettings& s);
// Match Case, Enable Sign-In and Enable Sign-In Sound: on becomes off and off
// becomes on (-1).
void toggle_match_case(AppSettings& s);
void toggle_sign_in(AppSettings& s);
void toggle_sign_in_sound(AppSettings& s);
// Activity Graphics (0..2), Alphabet Display (0..2), Adult / Youth Mode.
void choose_graphics(AppSettings& s, int theme);
void choose_alphabet(AppSettings& s, int letter_case);
void choose_adult_mode(AppSettings& s, bool adult);
// "Speak Words Without Recordings": on becomes off and off becomes on. Like
// Sound it needs no password and is never refused.
void toggle_speak_words(ExtraOptions& o);
// Wave File Usage, once past its password gate: refused without Sound Board.
QString check_wave_usage(const AppSettings& s);

// The Flash Delay arrows: up adds a second (up to the 16-bit limit), down
// takes one away but never goes below 1.
void raise_flash_delay(AppSettings& s);
void lower_flash_delay(AppSettings& s);
// "&Flash Word - " and the delay written with a leading blank.
QString flash_word_caption(int flash_delay);
// The delay without blanks and " Second(s)".
QString flash_delay_text(int flash_delay);

// The check marks of the Options menu, read from the settings.
struct OptionMarks {
  bool flash_word = false;
  bool word_preview = false;
  bool word_view = false;
  bool voice_only = false;
  bool graphics[3] = {};
  bool alphabet[3] = {};
  bool sign_in = false;
  bool sign_in_sound = false;
  bool match_case = false;
  bool sound = false;
  bool sound_board = false;
  bool adult_mode = false;
  bool youth_mode = false;
  bool speak_words = false;
};
OptionMarks option_marks(const AppSettings& s, const ExtraOptions& o = ExtraOptions{});

}  // namespace tallamor
