/*
 * Keeps the marks of one play and turns them into a score. begin_tally sizes the marks to the
 * words practised, the record functions change them by word index as play goes on, and
 * correct_count and tally_score read them afterwards. A Word Search gets its correct marks in one
 * go from finish_word_search.
 */
#include "records/activity_tally.h"

#include <algorithm>
#include <cmath>

#include "core/app_settings.h"

namespace tallamor {

ActivityTally& activity_tally() {
  static ActivityTally instance;
  return instance;
}

QString activity_title_of(ActivityKind kind) {
  switch (kind) {
    case ActivityKind::Words: return QStringLiteral("WORDS ");
    case ActivityKind::SentenceComplete: return QStringLiteral("SENTENCE COMPLETE ");
    case ActivityKind::WordScramble: return QStringLiteral("WORD SCRAMBLE ");
    case ActivityKind::SentenceCorrect: return QStringLiteral("SENTENCE CORRECT ");
    case ActivityKind::WordSearch: return QStringLiteral("WORD SEARCH ");
    case ActivityKind::JoinLetters: return QStringLiteral("JOIN LETTERS ");
  }
  return QString();
}

bool is_word_search(const ActivityTally& tally) { return tally.activity_title == QLatin1String("WORD SEARCH "); }

void begin_tally(const QStringList& words, ActivityTally& tally) {
  tally.word_count = std::clamp(static_cast<int>(words.size()), 0, static_cast<int>(tally.words.size()));
  // Slots past word_count are emptied, so no word of a longer earlier play remains.
  for (std::size_t i = 0; i < tally.words.size(); ++i)
    tally.words[i] = static_cast<int>(i) < tally.word_count ? words[static_cast<qsizetype>(i)] : QString();
  tally.word_correct.assign(tally.word_count, false);
  tally.word_hinted.assign(tally.word_count, false);
}

namespace {
// Words outside the tally (a stray index) are ignored rather than grown into.
bool in_tally(int i, const ActivityTally& tally) {
  return i >= 0 && i < static_cast<int>(tally.word_correct.size()) && i < static_cast<int>(tally.word_hinted.size());
}
}  // namespace

void record_wrong_try(int i, ActivityTally& tally) {
  if (in_tally(i, tally)) tally.word_correct[i] = false;
}

// A later try leaves the mark as it was, so the caller must pass first_try as false once a wrong
// try has been made.
void record_completion(int i, bool first_try, ActivityTally& tally) {
  if (in_tally(i, tally) && first_try) tally.word_correct[i] = true;
}

void record_hint(int i, bool first_try, ActivityTally& tally) {
  if (in_tally(i, tally) && first_try) tally.word_hinted[i] = true;
}

// Run this once per play: the attempts are added to the running counter, and a second call would
// add word_count again. Hint marks already set survive the resize.
void finish_word_search(ActivityTally& tally) {
  tally.word_correct.assign(tally.word_count, true);
  tally.word_hinted.resize(tally.word_count, false);
  tally.search_attempts += tally.word_count;
}

int correct_count(const ActivityTally& tally) {
  int count = 0;
  // The smaller of the two lengths keeps the loop inside the marks if word_count was changed
  // without resizing them.
  const int n = std::min(tally.word_count, static_cast<int>(tally.word_correct.size()));
  for (int i = 0; i < n; ++i)
    if (tally.word_correct[i]) ++count;
  return count;
}

// One of 8 gives 12.5 and scores 13; two of 3 give 66.67 and score 67. The early return for no
// words avoids a division by zero.
int tally_score(const ActivityTally& tally) {
  if (tally.word_count <= 0) return 0;
  const double percent = static_cast<double>(correct_count(tally)) / tally.word_count * 100.0;
  return static_cast<int>(std::floor(percent + 0.5));
}

// The order of the tests decides when several options are on: with both voice_only and flash_word
// set, the result is VoiceOnly and the delay is 0.
OptionSetting option_setting(const AppSettings& settings) {
  if (settings.voice_only != 0) return {OptionSetting::Kind::VoiceOnly, 0};
  if (settings.flash_word != 0) return {OptionSetting::Kind::FlashWord, settings.flash_delay};
  if (settings.word_preview != 0) return {OptionSetting::Kind::WordPreview, 0};
  return {OptionSetting::Kind::WordView, 0};
}


}  // namespace tallamor
