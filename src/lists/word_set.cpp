#include "lists/word_set.h"

#include <vector>

#include "core/app_settings.h"
#include "core/busy_pointer.h"
#include "core/messages.h"
#include "core/random.h"

namespace tallamor {

WordSet& word_set() {
  static WordSet instance;
  return instance;
}

void shuffle_words(const SpellingList& list, int row_limit, RandomGenerator& random, WordSet& set) {
  const int rows = row_limit + 1;
  for (int i = 0; i < rows; ++i) {
    set.word[i].clear();
    set.misspell_1[i].clear();
    set.misspell_2[i].clear();
    set.sentence[i].clear();
    set.pronounce[i].clear();
  }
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
    if (e.word.isEmpty()) continue;
    set.word[m] = e.word;
    set.misspell_1[m] = e.misspell_1;
    set.misspell_2[m] = e.misspell_2;
    set.sentence[m] = e.sentence;
    set.pronounce[m] = e.pronounce;
    ++m;
  }
  set.word_count = m;
}

void shuffle_words() { shuffle_words(current_list(), run_time().row_limit, random_generator(), word_set()); }

std::optional<QString> list_ready_detail(WordSet& set, ListNeed need) {
  if (set.word[0].isEmpty()) return QStringLiteral("Add Words To List!");
  if (need == ListNeed::Words) return std::nullopt;
  for (int i = 0; i < set.word_count; ++i) {
    const qsizetype star = set.sentence[i].indexOf(QLatin1Char('*'));
    if (star < 0)
      return QStringLiteral("Sentence Does Not Contain * Blank Word Marker!") + run_time().paragraph_break +
             set.sentence[i];
    set.sentence_head[i] = set.sentence[i].left(star);
    set.sentence_tail[i] = set.sentence[i].mid(star + 1);
  }
  if (need == ListNeed::WordsAndSentences) return std::nullopt;
  for (int i = 0; i < set.word_count; ++i)
    if (set.misspell_1[i].isEmpty() || set.misspell_2[i].isEmpty()) return QStringLiteral("Misspelled Word Missing!");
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
    if (set.word[i].size() > 17) {
      const QString& pb = run_time().paragraph_break;
      return QStringLiteral("Word Too Long") + pb +
             QStringLiteral("Spelling list words must be 17 characters or less for this activity.") + pb +
             quoted_correction(set.word[i]);
    }
  }
  return std::nullopt;
}

std::optional<QString> search_words_problem(const WordSet& set) {
  for (int i = 0; i < set.word_count; ++i) {
    if (set.word[i].size() == 1) {
      const QString& pb = run_time().paragraph_break;
      return QStringLiteral("Word Too Short") + pb +
             QStringLiteral("Spelling list words must be greater than 1 character to use Word Search.") + pb +
             quoted_correction(set.word[i]);
    }
  }
  return join_words_problem(set);
}

namespace {
bool refuse(const QString& message) {
  show_normal_pointer();
  show_error(message);
  return false;
}
}  // namespace

bool check_list_ready(ListNeed need) {
  const auto detail = list_ready_detail(word_set(), need);
  return detail ? refuse(list_not_ready_message(*detail)) : true;
}

bool check_search_words() {
  const auto problem = search_words_problem(word_set());
  return problem ? refuse(*problem) : true;
}

bool check_join_words() {
  const auto problem = join_words_problem(word_set());
  return problem ? refuse(*problem) : true;
}

}  // namespace tallamor
