/*
 * Packs one play into a value and later unpacks it for end_activity; settings and random source
 * stay pointers to the caller's objects, which must outlive the session.
 */
#include "activities/activity_session.h"

#include "core/app_settings.h"

namespace tallamor {

ActivitySession make_activity_session(ActivityKind kind, const WordSet& words, AppSettings& settings,
                                      RandomGenerator& random, const QString& player_name) {
  ActivitySession session;
  session.kind = kind;
  session.settings = &settings;
  session.words = words;
  session.random = &random;
  session.player_name = player_name;
  // end_activity is given the tally but not the session, so kind and word count are repeated here.
  session.tally.activity_kind = kind;
  session.tally.word_count = words.word_count;
  return session;
}

void end_play(ActivitySession& session, int clock_left, const HallOfFameChoice& table, QWidget* activity_window) {
  end_activity(activity_window, session.tally, *session.settings, session.player_name, clock_left, table);
}

}  // namespace tallamor
