#pragma once
// What the program does after a right or a wrong answer, by the Sound Board,
// Sound and Adult Mode options: which feedback voice it draws, whether it
// waits for it, beeps or shakes the faces. The activity frame carries it out.
#include <cstdint>

namespace tallamor {

struct AppSettings;
class RandomGenerator;

// In Adult Mode only three voices of each kind are used, from these entries on.
inline constexpr int kAdultCorrectVoice = 32;
inline constexpr int kAdultIncorrectVoice = 29;

// Draws a feedback voice: adult_first + k with k := (whole part of
// random x 10000) mod 3 in Adult Mode, the whole part of random x 39 in Youth
// Mode.
int draw_feedback_voice(bool adult_mode, int adult_first, RandomGenerator& random);

struct CorrectReaction {
  int voice = -1;  // correct feedback entry played to its end, or -1 for none
  bool operator==(const CorrectReaction&) const = default;
};

struct IncorrectReaction {
  int voice = -1;      // incorrect feedback entry played without waiting, or -1
  bool beep = false;   // one system beep first
  bool faces = false;  // the face animation
  bool operator==(const IncorrectReaction&) const = default;
};

// With Sound Board off nothing happens; otherwise a voice is drawn (it plays
// only when Sound is on too).
CorrectReaction plan_correct_reaction(const AppSettings& settings, RandomGenerator& random);
// Sound Board and Sound on: a voice and no faces. Otherwise the faces, after
// a beep when Sound Board is off and Sound is on.
IncorrectReaction plan_incorrect_reaction(const AppSettings& settings, RandomGenerator& random);
// The reaction to a wrong answer whose voice cannot be heard (no sound
// output, or a voice file that cannot be played): the one with Sound off, the
// faces alone, so that the reaction never depends on sound.
IncorrectReaction unheard_voice_reaction();

}  // namespace tallamor
