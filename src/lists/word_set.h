#pragma once
// The word set: the rows of the current list that hold a word, shuffled and
// packed to the front, which every activity practises in order; and the
// readiness checks that say whether a list can serve an activity.
#include <QString>
#include <array>
#include <optional>

#include "lists/spelling_list.h"

namespace tallamor {

class RandomGenerator;

struct WordSet {
  int word_count = 0;
  std::array<QString, kListRows> word;
  std::array<QString, kListRows> misspell_1;
  std::array<QString, kListRows> misspell_2;
  std::array<QString, kListRows> sentence;
  std::array<QString, kListRows> pronounce;
  // Filled by the sentence-marker check only: the sentence before and after
  // its first "*".
  std::array<QString, kListRows> sentence_head;
  std::array<QString, kListRows> sentence_tail;
};

WordSet& word_set();

// Rebuilds `set` from rows 0..row_limit of `list` in a random order.
void shuffle_words(const SpellingList& list, int row_limit, RandomGenerator& random, WordSet& set);
// The program's own: current list, row_limit and generator into word_set().
void shuffle_words();

enum class ListNeed { Words, WordsAndSentences, WordsSentencesAndMisspellings };

// The detail line of a refusal, or nothing when the set can serve. Fills the
// sentence heads and tails when the need includes sentences.
std::optional<QString> list_ready_detail(WordSet& set, ListNeed need);
// Whole refusal messages, or nothing when the words pass.
QString list_not_ready_message(const QString& detail);
std::optional<QString> search_words_problem(const WordSet& set);
std::optional<QString> join_words_problem(const WordSet& set);

// The checks on word_set(): each shows its refusal (with the normal pointer)
// and returns false, or returns true.
bool check_list_ready(ListNeed need);
bool check_search_words();
bool check_join_words();

}  // namespace tallamor
