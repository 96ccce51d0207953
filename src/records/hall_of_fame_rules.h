#pragma once
// The rules of the Hall of Fame tables: who wins a place, how an entry is
// inserted, what a plate says, the flags of the Hall of Fame window.
#include <QColor>
#include <QString>

#include "core/app_settings.h"

namespace tallamor {

// The rank index (0 for rank 1) a score wins, or -1: the first rank whose
// score is lower. A tie goes below, so a score of 0 never wins a place.
int hall_of_fame_rank(const HallOfFameRanks& table, int score);

// Moves the entries from `rank` on down one place (rank 10's drops out) and
// puts the new entry at `rank`.
void insert_hall_of_fame_entry(HallOfFameRanks& table, int rank, const QString& name, int score, int word_count);

// "12 Words": the number without blanks and " Words".
QString words_label_for(int word_count);

// The two lines of a plate: the name, then the score with a leading blank,
// " - " when the score is not 0, and the words label.
QString plate_text(const HallOfFameEntry& entry);

// "Words ", "Sentence Complete ", ... as the window's heading begins.
QString hall_of_fame_title(ActivityKind kind);

// Every entry of every table empty.
void clear_hall_of_fame(HallOfFameTable& tables);

// The colours of the Hall of Fame window. The heading is yellow with a black
// shadow: light red could not be read on the brown (2:1), yellow can (7.4:1).
struct HallOfFameColours {
  static constexpr QRgb background = qRgb(128, 64, 0);
  static constexpr QRgb heading = qRgb(255, 255, 0);
  static constexpr QRgb heading_shadow = qRgb(0, 0, 0);
  static constexpr QRgb country = qRgb(255, 255, 255);
};

inline constexpr int kFlagCount = 24;
// The country written under the chosen flag.
QString flag_country(int flag_index);
// The picture file of flag index k: "flag" followed by k + 1, ".svg".
QString flag_picture_name(int flag_index);

}  // namespace tallamor
