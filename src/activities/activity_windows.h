#pragma once
// Opens the window of an activity modally over the main window once the
// word set is built and the list has passed the activity's checks.
#include "core/activity_kind.h"

class QDialog;
class QWidget;

namespace tallamor {

// Returns true when a window was shown (it has closed again on return).
bool run_activity_window(ActivityKind kind, QWidget* main_window);

// Shows an activity window maximised and modally; returns when it has closed.
void show_maximised_and_run(QDialog& window);

}  // namespace tallamor
