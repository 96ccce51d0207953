#include "activities/tile_colours.h"

#include <cstdlib>

#include "app/random.h"

namespace tallamor {

TileColours pick_tile_colours(bool exclude_13, RandomGenerator& random) {
  int b = 0;
  do {
    b = random.below(16);
  } while (b == 7 || b == 8 || (exclude_13 && b == 13));
  int f = 0;
  do {
    f = random.below(8) + (b <= 7 ? 8 : 0);
  } while (f == 7 || f == 8 || std::abs(f - b) == 8 || (exclude_13 && f == 13));
  return {b, f};
}

TileColours pick_tile_colours(bool exclude_13) { return pick_tile_colours(exclude_13, random_generator()); }

}  // namespace tallamor
