#pragma once
// The program's one random generator: uniform in [0, 1), seeded from the time
// of day when the main window loads; tests seed it themselves.
#include <cstdint>
#include <random>

namespace tallamor {

class RandomGenerator {
 public:
  void seed(std::uint32_t value) { engine_.seed(value); }
  // Uniform in [0, 1).
  double next();
  // The whole part of next() * n: 0..n-1.
  int below(int n) { return static_cast<int>(next() * n); }

 private:
  std::mt19937_64 engine_{0};
};

RandomGenerator& random_generator();
// Seeds the program's generator from the seconds since midnight.
void seed_random_from_time_of_day();

}  // namespace tallamor
