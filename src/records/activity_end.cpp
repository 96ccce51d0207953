#include "records/activity_end.h"

#include "core/app_settings.h"
#include "records/activity_tally.h"
#include "records/data_log.h"
#include "records/hall_of_fame_form.h"
#include "records/results_form.h"

namespace tallamor {

ActivityKind HallOfFameChoice::table(const ActivityTally& tally) const { return table_.value_or(tally.activity_kind); }

void end_activity(QWidget* activity_window, ActivityTally& tally, const AppSettings& settings,
                  const QString& player_name, int clock_left, HallOfFameChoice table) {
  tally.clock_left = clock_left;
  if (is_word_search(tally)) finish_word_search(tally);
  hall_of_fame_check(tally.clock_left, table.table(tally), {tally.word_count, player_name, settings.full_name_hall_of_fame != 0},
                     activity_window);
  // The log line is written before the card is shown: a card left open or a
  // failed printout cannot lose it.
  if (settings.data_log_disabled == 0) append_data_log(tally, settings, player_name);
  show_report_card(report_card_of(tally, settings, player_name), activity_window);
}

}  // namespace tallamor
