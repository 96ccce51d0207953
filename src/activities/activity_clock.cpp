/*
 * Each tick compares whole seconds, takes one off the value and reports just the digits that
 * changed.
 */
#include "activities/activity_clock.h"

#include <QTime>
#include <cmath>

namespace tallamor {

void ActivityClock::reset() {
  value = kStart;
  last_second = 0;
  new_digits = {0, 0, 0};
  shown_digits = {0, 0, 0};
}

std::array<bool, 3> ActivityClock::tick(double seconds_since_midnight) {
  std::array<bool, 3> changed{false, false, false};
  if (value == 0) return changed;
  const double s = std::floor(seconds_since_midnight);
  // The absolute difference keeps the clock running past midnight, when s falls from 86399 to 0.
  if (std::abs(s - last_second) < 1) return changed;
  last_second = s;
  --value;
  // A value of 987 is stored as 7, 8, 9.
  new_digits[0] = static_cast<std::int16_t>(value % 10);
  new_digits[1] = static_cast<std::int16_t>((value / 10) % 10);
  new_digits[2] = static_cast<std::int16_t>((value / 100) % 10);
  for (int i = 0; i < 3; ++i) {
    changed[i] = new_digits[i] != shown_digits[i];
    shown_digits[i] = new_digits[i];
  }
  return changed;
}

ActivityClock& activity_clock() {
  static ActivityClock instance;
  return instance;
}

double seconds_since_midnight() { return std::floor(QTime::currentTime().msecsSinceStartOfDay() / 1000.0); }

}  // namespace tallamor
