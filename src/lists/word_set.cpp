/*
 * Builds the shuffled set of words that activities practise and decides whether that set can serve
 * a given activity. A shuffle fills the entries from the front and sets word_count; the loops
 * after it trust that count and look no further. The checks read the set without changing it and
 * answer with the first problem found, or nothing. Sentence halves are a separate step, to be run
 * again after each shuffle.
 */
#include "lists/word_set.h"

#include <algorithm>
#include <vector>

#include "core/app_settings.h"
#include "core/random.h"

namespace tallamor {

WordSet& word_set() {
  static WordSet instance;
  return instance;
}

// The count is clamped to the array, so a negative or oversized word_count cannot index outside
// the entries.
QStringList practised_words(const WordSet& set) {
  QStringList words;
  const int count = std::clamp(set.word_count, 0, static_cast<int>(set.entries.size()));
  for (int i = 0; i < count; ++i) words << set.entries[static_cast<std::size_t>(i)].word;
  return words;
}

// With row_limit 3, draws of 2, 2 and 2 take row 2, then step to 3, then step past the end to 0.
// row_limit must stay below kListRows, because it indexes both the list and the set.
void shuffle_words(const SpellingList& list, int row_limit, RandomGenerator& random, WordSet& set) {
  const int rows = row_limit + 1;
  // Assigning through ListEntry& replaces the five list columns alone; sentence_head and
  // sentence_tail keep their old text until fill_sentence_halves runs.
  for (int i = 0; i < rows; ++i) static_cast<ListEntry&>(set.entries[i]) = ListEntry{};
  // Each draw starts at a row from 1 to row_limit and steps on to the next
  // free row, wrapping to 0 past row_limit; so row 0 is only reached by
  // stepping past the end.
  std::vector<bool> taken(rows, false);
  std::vector<int> order;
  order.reserve(rows);
  while (static_cast<int>(order.size()) < rows) {
    int a = static_cast<int>(random.next() * row_limit + 1);
    while (taken[a]) {
      ++a;
      if (a > row_limit) a = 0;
    }
    taken[a] = true;
    order.push_back(a);
  }
  int m = 0;
  for (int row : order) {
    const ListEntry& e = list.rows[row];
    // Unused rows take part in the draw but are dropped here, so m counts words and leaves no gaps
    // between them.
    if (e.word.isEmpty()) continue;
    static_cast<ListEntry&>(set.entries[m]) = e;
    ++m;
  }
  set.word_count = m;
}

void shuffle_words() { shuffle_words(current_list(), run_time().row_limit, random_generator(), word_set()); }

ListNeed list_need_of(ActivityKind kind) {
  switch (kind) {
    case ActivityKind::SentenceComplete:
      return ListNeed::WordsAndSentences;
    case ActivityKind::SentenceCorrect:
      return ListNeed::WordsSentencesAndMisspellings;
    case ActivityKind::Words:
    case ActivityKind::WordScramble:
    case ActivityKind::WordSearch:
    case ActivityKind::JoinLetters:
      break;
  }
  return ListNeed::Words;
}

// Since the words are packed to the front, an empty first entry means an empty set. The needs
// build on each other: sentences are checked before misspellings, and an empty sentence fails for
// want of a "*".
std::optional<QString> list_ready_detail(const WordSet& set, ListNeed need) {
  if (set.entries[0].word.isEmpty()) return QStringLiteral("Add Words To List!");
  if (need == ListNeed::Words) return std::nullopt;
  for (int i = 0; i < set.word_count; ++i) {
    const QString& sentence = set.entries[i].sentence;
    if (!sentence.contains(QLatin1Char('*')))
      return QStringLiteral("Sentence Does Not Contain * Blank Word Marker!") + run_time().paragraph_break + sentence;
  }
  if (need == ListNeed::WordsAndSentences) return std::nullopt;
  for (int i = 0; i < set.word_count; ++i)
    if (set.entries[i].misspell_1.isEmpty() || set.entries[i].misspell_2.isEmpty())
      return QStringLiteral("Misspelled Word Missing!");
  return std::nullopt;
}

QString list_not_ready_message(const QString& detail) {
  const QString& pb = run_time().paragraph_break;
  return QStringLiteral("Insufficient Data In Spelling List") + pb + QStringLiteral("Use List Editor To Correct") + pb +
         detail;
}

namespace {
QString quoted_correction(const QString& word) {
  return QStringLiteral("Use  List Editor To Correct - \"") + word + QLatin1Char('"');
}
}  // namespace

std::optional<QString> join_words_problem(const WordSet& set) {
  for (int i = 0; i < set.word_count; ++i) {
    const QString& word = set.entries[i].word;
    if (word.size() > 17) {
      const QString& pb = run_time().paragraph_break;
      return QStringLiteral("Word Too Long") + pb +
             QStringLiteral("Spelling list words must be 17 characters or less for this activity.") + pb +
             quoted_correction(word);
    }
  }
  return std::nullopt;
}

std::optional<QString> search_words_problem(const WordSet& set) {
  for (int i = 0; i < set.word_count; ++i) {
    const QString& word = set.entries[i].word;
    if (word.size() == 1) {
      const QString& pb = run_time().paragraph_break;
      return QStringLiteral("Word Too Short") + pb +
             QStringLiteral("Spelling list words must be greater than 1 character to use Word Search.") + pb +
             quoted_correction(word);
    }
  }
  // The upper limit of 17 applies here too, but a one-letter word anywhere in the set is reported
  // before a long one.
  return join_words_problem(set);
}

std::optional<QString> activity_list_problem(const WordSet& set, ActivityKind kind) {
  if (const auto detail = list_ready_detail(set, list_need_of(kind))) return list_not_ready_message(*detail);
  if (kind == ActivityKind::WordSearch) return search_words_problem(set);
  if (kind == ActivityKind::JoinLetters) return join_words_problem(set);
  return std::nullopt;
}

void fill_sentence_halves(WordSet& set) {
  for (int i = 0; i < set.word_count; ++i) {
    WordEntry& e = set.entries[i];
    const qsizetype star = e.sentence.indexOf(QLatin1Char('*'));
    // "The * sat." gives "The " and " sat."; a second "*" would stay in the tail. The test for
    // star < 0 matters because left(-1) and mid(0) would both return the whole sentence.
    e.sentence_head = star < 0 ? QString() : e.sentence.left(star);
    e.sentence_tail = star < 0 ? QString() : e.sentence.mid(star + 1);
  }
}

}  // namespace tallamor
