#pragma once
// Whether a typed answer spells the word.
#include <QString>

namespace tallamor {

// Blanks before and after the answer do not count. Letter case counts only
// with Match Case on.
bool answer_is_right(const QString& answer, const QString& word, bool match_case);

// The answer without its leading and trailing blanks (blanks only: other
// white space is part of the answer).
QString trim_blanks(const QString& text);

}  // namespace tallamor
