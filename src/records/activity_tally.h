#pragma once
// The results of the last play of an activity.
#include <QString>
#include <array>
#include <vector>

#include "app/activity_kind.h"

namespace tallamor {

struct ActivityTally {
  QString activity_title;  // "WORDS ", "WORD SEARCH ", ... (one trailing blank)
  ActivityKind activity_kind = ActivityKind::Words;
  int word_count = 0;
  std::array<QString, 32> words;
  std::vector<bool> word_correct;
  std::vector<bool> word_hinted;
  int search_attempts = 0;
  int search_hints = 0;
  int clock_left = 0;
};

ActivityTally& activity_tally();

}  // namespace tallamor
