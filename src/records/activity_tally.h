#pragma once
// The results of the last play of an activity, the score formula and the
// option setting that the report card and the data log print.
#include <QString>
#include <QStringList>
#include <array>
#include <vector>

#include "core/activity_kind.h"

namespace tallamor {

struct AppSettings;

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

// The upper-case title an activity window gives the tally at load.
QString activity_title_of(ActivityKind kind);
// The Word Search layout of the card and the log is chosen by the title.
bool is_word_search(const ActivityTally& tally);

// Takes the words practised (at most 32, in the order they are asked) and
// makes the per-word marks as long, all false. The search counters are left
// alone.
void begin_tally(const QStringList& words, ActivityTally& tally);

// A wrong try on word i: the word can no longer count as correct.
void record_wrong_try(int i, ActivityTally& tally);
// Word i completed; it counts as correct only when no wrong try came first.
void record_completion(int i, bool first_try, ActivityTally& tally);
// The hint window for word i has closed; a hint after a wrong try leaves no mark.
void record_hint(int i, bool first_try, ActivityTally& tally);
// The last word of a Word Search has been found: every word counts as
// correct and each word found adds one attempt.
void finish_word_search(ActivityTally& tally);

// Words correct at the first try among the first word_count.
int correct_count(const ActivityTally& tally);
// The whole percentage of words correct at the first try, a half rounding up.
int tally_score(const ActivityTally& tally);

// The presentation option the child practised with: the first of Voice Only,
// Flash Word (with its delay in seconds), Word Preview that is on, otherwise
// Word View.
struct OptionSetting {
  enum class Kind { VoiceOnly, FlashWord, WordPreview, WordView };
  Kind kind = Kind::WordView;
  int flash_delay = 0;  // seconds; meaningful for FlashWord only
  bool operator==(const OptionSetting&) const = default;
};
OptionSetting option_setting(const AppSettings& settings);

}  // namespace tallamor
