#pragma once
// The countdown clock of the activity windows: 1000 at the start, one less
// for each tick that comes at least a whole second after the last decrement,
// never below 0. Its final value is the Hall of Fame score.
#include <array>
#include <cstdint>

namespace tallamor {

struct ActivityClock {
  std::int16_t value = 1000;   // seconds left
  double last_second = 0;      // whole seconds since midnight at the last decrement
  std::array<std::int16_t, 3> new_digits{};    // [0] units, [1] tens, [2] hundreds
  std::array<std::int16_t, 3> shown_digits{};  // the digit picture each place shows

  static constexpr std::int16_t kStart = 1000;

  // value 1000, no decrement yet, every place showing 0. The caller ticks
  // once at once, so the clock shows 999 from the start.
  void reset();
  // One tick at `seconds_since_midnight`. Takes off exactly one second when a
  // whole second has passed since the last decrement, however long it has
  // been. Returns which places now need another digit picture ([i] for place
  // i); shown_digits already holds the new digits.
  std::array<bool, 3> tick(double seconds_since_midnight);
};

// The program's one clock (there is only ever one activity window open).
ActivityClock& activity_clock();

// Whole seconds since midnight, from the time of day.
double seconds_since_midnight();

}  // namespace tallamor
