#include "records/activity_end.h"

#include "records/activity_tally.h"
#include "records/hall_of_fame_form.h"
#include "records/results_form.h"

namespace tallamor {

ActivityKind HallOfFameChoice::table(const ActivityTally& tally) const { return table_.value_or(tally.activity_kind); }

void end_activity(QWidget* activity_window, int clock_left, HallOfFameChoice table) {
  ActivityTally& tally = activity_tally();
  tally.clock_left = clock_left;
  if (is_word_search(tally)) finish_word_search(tally);
  hall_of_fame_check(tally.clock_left, table.table(tally), activity_window);
  show_report_card(activity_window);
}

}  // namespace tallamor
