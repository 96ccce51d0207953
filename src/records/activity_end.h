#pragma once
// How a finished activity hands its tally on: the Hall of Fame check, the
// data log line, then the report card.
#include <QString>
#include <optional>

#include "core/activity_kind.h"

class QWidget;

namespace tallamor {

struct ActivityTally;
struct AppSettings;

// The Hall of Fame an ending activity enters. Words, Sentence Complete and
// Sentence Correct share one window and take the table of the tally's
// activity_kind; the other activities name their own table.
class HallOfFameChoice {
 public:
  static HallOfFameChoice by_activity_kind() { return HallOfFameChoice(); }
  HallOfFameChoice(ActivityKind table) : table_(table) {}  // NOLINT: a kind names its own table
  ActivityKind table(const ActivityTally& tally) const;

 private:
  HallOfFameChoice() = default;
  std::optional<ActivityKind> table_;
};

// The end of a finished play, after the activity has stopped its clock (and
// set its finished flag): records the clock's value in `tally`, completes a
// Word Search tally, runs the Hall of Fame check (offering `player_name`),
// appends the data log line unless the log is disabled, and then shows the
// report card; the windows are modal over `activity_window`. When it returns
// the activity window closes itself without the exit question. An activity
// left early calls nothing.
void end_activity(QWidget* activity_window, ActivityTally& tally, const AppSettings& settings,
                  const QString& player_name, int clock_left, HallOfFameChoice table);

}  // namespace tallamor
