#pragma once
// One play of an activity as a value: what the activity reads of the
// settings, the shuffled word set it practises, the random source it draws
// from, the player's name and the tally it fills. The main window builds it
// and hands it to the activity window's constructor; the window hands it back
// when the last word is done, and the end-of-activity step takes it.
#include <QString>

#include "core/activity_kind.h"
#include "lists/word_set.h"
#include "records/activity_end.h"
#include "records/activity_tally.h"

class QWidget;

namespace tallamor {

struct AppSettings;
class RandomGenerator;

struct ActivitySession {
  ActivityKind kind = ActivityKind::Words;
  // The program's settings: the activity reads its options there, and the
  // scramble speed and the word search level it changes belong to the
  // program, which saves them.
  AppSettings* settings = nullptr;
  WordSet words;
  RandomGenerator* random = nullptr;
  QString player_name;
  ActivityTally tally;
};

// A play of `kind` on `words` (already shuffled, sentences split); the tally
// starts with the kind and the word count.
ActivitySession make_activity_session(ActivityKind kind, const WordSet& words, AppSettings& settings,
                                      RandomGenerator& random, const QString& player_name);

// The end of a finished play over `activity_window`: the records step
// (activity_end) with the session's tally, settings and player.
void end_play(ActivitySession& session, int clock_left, const HallOfFameChoice& table, QWidget* activity_window);

}  // namespace tallamor
