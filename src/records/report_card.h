#pragma once
// What the report card says, written on the window and on paper.
#include <QDate>
#include <QString>

#include "records/activity_tally.h"

class QPrinter;

namespace tallamor {

class CardWriter;

struct ReportCard {
  ActivityTally tally;
  OptionSetting option;
  QString list_path;
  QString name;  // the signed-in name, empty when nobody signed in
  QDate date;
};

struct AppSettings;

// The card of a play's tally, its options and list, and the player, today.
ReportCard report_card_of(const ActivityTally& tally, const AppSettings& settings, const QString& name);

// The screen card in the window's own coordinates, 0..9600 across and 0..7200
// down; `window_width_twips` (the outer width) sets the title's size.
inline constexpr double kCardWidth = 9600;
inline constexpr double kCardHeight = 7200;
void write_screen_card(CardWriter& writer, const ReportCard& card, double window_width_twips);

// The paper card in twips on a page `page_width` twips wide.
void write_paper_card(CardWriter& writer, const ReportCard& card, double page_width);

// The paper option line's wording: "Voice Only", "Flash Word / 3 Second(s)",
// "Word Preview" or "Word View".
QString paper_option_text(const OptionSetting& option);

// Prints the card on one page in Arial 12. False when the printer fails.
bool print_report_card(QPrinter& printer, const ReportCard& card);

}  // namespace tallamor
