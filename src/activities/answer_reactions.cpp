/*
 * Turns the options into a plan of voice, beep and faces; nothing is played here, and chance
 * enters only through draw_feedback_voice.
 */
#include "activities/answer_reactions.h"

#include "core/app_settings.h"
#include "core/random.h"
#include "sound/feedback_sounds.h"

namespace tallamor {

int draw_feedback_voice(bool adult_mode, int adult_first, RandomGenerator& random) {
  // The remainder is 0, 1 or 2: with adult_first 32, a draw of 7 gives 32 + 1 = 33.
  if (adult_mode) return adult_first + random.below(10000) % 3;
  return random.below(kFeedbackVoices);
}

CorrectReaction plan_correct_reaction(const AppSettings& settings, RandomGenerator& random) {
  // Leaving before the draw means that no random number is used up.
  if (settings.sound_board == 0) return {};
  return {draw_feedback_voice(settings.adult_mode != 0, kAdultCorrectVoice, random)};
}

IncorrectReaction plan_incorrect_reaction(const AppSettings& settings, RandomGenerator& random) {
  const bool board = settings.sound_board != 0;
  const bool sound = settings.sound != 0;
  IncorrectReaction reaction;
  if (board && sound) {
    reaction.voice = draw_feedback_voice(settings.adult_mode != 0, kAdultIncorrectVoice, random);
  } else {
    reaction.beep = !board && sound;
    reaction.faces = true;
  }
  return reaction;
}

IncorrectReaction unheard_voice_reaction() { return {.voice = -1, .beep = false, .faces = true}; }

}  // namespace tallamor
