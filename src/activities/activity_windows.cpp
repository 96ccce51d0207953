#include "activities/activity_windows.h"

namespace tallamor {

bool run_activity_window(ActivityKind kind, QWidget* main_window) {
  // Each activity's window is added here as it is built.
  (void)kind;
  (void)main_window;
  return false;
}

}  // namespace tallamor
