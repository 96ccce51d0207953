/*
 * Compares a typed answer with the word after cutting the blanks from the answer's ends.
 */
#include "activities/answer_check.h"

namespace tallamor {

QString trim_blanks(const QString& text) {
  qsizetype first = 0;
  qsizetype last = text.size();
  while (first < last && text[first] == QLatin1Char(' ')) ++first;
  while (last > first && text[last - 1] == QLatin1Char(' ')) --last;
  return text.mid(first, last - first);
}

bool answer_is_right(const QString& answer, const QString& word, bool match_case) {
  const QString given = trim_blanks(answer);
  if (match_case) return given == word;
  // QString::toUpper turns ß into SS, so "strasse" is accepted for "Straße".
  return given.toUpper() == word.toUpper();
}

}  // namespace tallamor
