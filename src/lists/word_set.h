#pragma once
// The word set: the rows of the current list that hold a word, shuffled and
// packed to the front, which every activity practises in order; and the
// readiness checks that say whether a list can serve an activity. The checks
// return the refusal to show; the program shell shows it.
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "core/activity_kind.h"
#include "lists/spelling_list.h"

namespace tallamor {

class RandomGenerator;

// One word of the set: the five columns of its list row, and its sentence
// split at the blank-word marker.
struct WordEntry : ListEntry {
  // Filled by fill_sentence_halves only: the sentence before and after its
  // first "*".
  QString sentence_head;
  QString sentence_tail;
};

struct WordSet {
  int word_count = 0;
  std::array<WordEntry, kListRows> entries;
};

WordSet& word_set();

// The words practised, in the order they are asked: the first word_count.
QStringList practised_words(const WordSet& set);

// Rebuilds `set` from rows 0..row_limit of `list` in a random order.
void shuffle_words(const SpellingList& list, int row_limit, RandomGenerator& random, WordSet& set);
// The program's own: current list, row_limit and generator into word_set().
void shuffle_words();

enum class ListNeed { Words, WordsAndSentences, WordsSentencesAndMisspellings };
// What an activity needs of the list.
ListNeed list_need_of(ActivityKind kind);

// The detail line of a refusal, or nothing when the set can serve the need.
std::optional<QString> list_ready_detail(const WordSet& set, ListNeed need);
// Whole refusal messages, or nothing when the words pass.
QString list_not_ready_message(const QString& detail);
std::optional<QString> search_words_problem(const WordSet& set);
std::optional<QString> join_words_problem(const WordSet& set);
// The whole refusal message for an activity of `kind` on `set`: the first of
// the readiness detail and, for Word Search and Join Letters, the word length
// problem; nothing when the set can serve the activity.
std::optional<QString> activity_list_problem(const WordSet& set, ActivityKind kind);

// Splits the sentence of each of the set's words at its first "*" into
// sentence_head and sentence_tail (both empty for a sentence without one).
void fill_sentence_halves(WordSet& set);

}  // namespace tallamor
