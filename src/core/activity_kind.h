/*
 * Numbers the activities from 0 without gaps, so a kind can index arrays of kActivityKinds
 * entries.
 */
#pragma once

namespace tallamor {

enum class ActivityKind : int {
  Words = 0,
  SentenceComplete = 1,
  WordScramble = 2,
  SentenceCorrect = 3,
  WordSearch = 4,
  JoinLetters = 5,
};

inline constexpr int kActivityKinds = 6;

}  // namespace tallamor
