#pragma once
// Opens the window of an activity modally over the main window once the
// word set is built and the list has passed the activity's checks.
#include <optional>

#include "activities/activity_session.h"

class QDialog;
class QWidget;

namespace tallamor {

// Shows the window of the session's activity; the finished play goes to the
// end-of-activity step. Returns the session as the window hands it back once
// it has closed, or nothing when no window was shown.
std::optional<ActivitySession> run_activity_window(ActivitySession session, QWidget* main_window);

// Shows an activity window maximised and modally; returns when it has closed.
void show_maximised_and_run(QDialog& window);

}  // namespace tallamor
