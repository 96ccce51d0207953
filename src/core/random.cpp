#include "core/random.h"

#include <QTime>

namespace tallamor {

double RandomGenerator::next() {
  // 53 random bits give every double in [0, 1) on an even grid.
  return static_cast<double>(engine_() >> 11) * (1.0 / 9007199254740992.0);
}

RandomGenerator& random_generator() {
  static RandomGenerator instance;
  return instance;
}

void seed_random_from_time_of_day() {
  random_generator().seed(static_cast<std::uint32_t>(QTime::currentTime().msecsSinceStartOfDay()));
}

}  // namespace tallamor
