/*
 * Ranks scores, inserts entries and makes the texts and file names that the Hall of Fame window
 * shows. The functions keep no state and work on the table or index passed in. hall_of_fame_rank()
 * and insert_hall_of_fame_entry() belong together: inserting at the rank found keeps a table in
 * falling order of score, which the search relies on.
 */
#include "records/hall_of_fame_rules.h"

namespace tallamor {

// With scores 90, 80, 80, 70 a new 80 gets index 3, below its equals.
int hall_of_fame_rank(const HallOfFameRanks& table, int score) {
  for (int i = 0; i < kHallOfFameRanks; ++i)
    if (table[i].score < score) return i;
  return -1;
}

void insert_hall_of_fame_entry(HallOfFameRanks& table, int rank, const QString& name, int score, int word_count) {
  if (rank < 0 || rank >= kHallOfFameRanks) return;
  // Runs from the bottom up so that each entry is copied before it is overwritten. For the last
  // rank the loop does nothing and the entry is simply replaced.
  for (int k = kHallOfFameRanks - 1; k > rank; --k) table[k] = table[k - 1];
  table[rank].player_name = name;
  table[rank].score = static_cast<std::int16_t>(score);
  table[rank].words_label = words_label_for(word_count);
}

QString words_label_for(int word_count) { return QString::number(word_count) + QStringLiteral(" Words"); }

// For example "ANN", a line break, then " 85 - 12 Words". With a score of 0 the label follows the
// number directly.
QString plate_text(const HallOfFameEntry& entry) {
  QString text = entry.player_name + QLatin1Char('\n') + QLatin1Char(' ') + QString::number(entry.score);
  if (entry.score != 0) text += QStringLiteral(" - ");
  return text + entry.words_label;
}

QString hall_of_fame_title(ActivityKind kind) {
  switch (kind) {
    case ActivityKind::Words: return QStringLiteral("Words ");
    case ActivityKind::SentenceComplete: return QStringLiteral("Sentence Complete ");
    case ActivityKind::WordScramble: return QStringLiteral("Word Scramble ");
    case ActivityKind::SentenceCorrect: return QStringLiteral("Sentence Correct ");
    case ActivityKind::WordSearch: return QStringLiteral("Word Search ");
    case ActivityKind::JoinLetters: return QStringLiteral("Join Letters ");
  }
  return QString();
}

void clear_hall_of_fame(HallOfFameTable& tables) {
  for (HallOfFameRanks& table : tables.tables) table.fill(HallOfFameEntry{});
}

// The order must match the numbered pictures: index 0 is AUSTRALIA with flag1.svg, index 23 is U.
// S. A. with flag24.svg.
QString flag_country(int flag_index) {
  static const char* const kCountries[kFlagCount] = {
      "AUSTRALIA",   "AUSTRIA", "BRAZIL",      "CANADA",   "DENMARK", "FINLAND", "FRANCE",      "GERMANY",
      "IRELAND",     "ITALY",   "JAPAN",       "MEXICO",   "Netherlands", "NORWAY", "NEW ZEALAND", "PORTUGAL",
      "RUSSIA",      "SPAIN",   "SWEDEN",      "Switzerland", "TURKEY", "UNITED KINGDOM", "ICELAND", "U. S. A."};
  if (flag_index < 0 || flag_index >= kFlagCount) return QString();
  return QString::fromLatin1(kCountries[flag_index]);
}

QString flag_picture_name(int flag_index) {
  return QStringLiteral("flag") + QString::number(flag_index + 1) + QStringLiteral(".svg");
}

}  // namespace tallamor
