/*
 * Lists the background and foreground pairs that pass the colour rules and draws one of them at
 * random for a tile.
 */
#include "activities/tile_colours.h"

#include <algorithm>
#include <cstdlib>

#include "core/colour_contrast.h"
#include "core/palette16.h"
#include "core/random.h"

namespace tallamor {

namespace {

bool allowed(int b, int f, bool exclude_13) {
  if (b == 7 || b == 8 || (exclude_13 && b == 13)) return false;
  // Both sides are equal when the two colours are of the same brightness: 1 with 4 is refused, 1
  // with 14 goes on to the next tests.
  if ((f < 8) == (b <= 7)) return false;  // the other brightness
  if (f == 7 || f == 8 || std::abs(f - b) == 8 || (exclude_13 && f == 13)) return false;
  return readable(palette16(f), palette16(b));
}

}  // namespace

std::vector<TileColours> tile_colour_candidates(bool exclude_13) {
  std::vector<TileColours> pairs;
  for (int b = 0; b < 16; ++b)
    for (int f = 0; f < 16; ++f)
      if (allowed(b, f, exclude_13)) pairs.push_back({b, f});
  return pairs;
}

TileColours pick_tile_colours(bool exclude_13, RandomGenerator& random) {
  // Built on the first call and kept, one list for each value of `exclude_13`.
  static const std::vector<TileColours> candidates[2] = {tile_colour_candidates(false), tile_colour_candidates(true)};
  const std::vector<TileColours>& pairs = candidates[exclude_13 ? 1 : 0];
  const auto has_background = [&pairs](int b) {
    return std::any_of(pairs.begin(), pairs.end(), [b](const TileColours& p) { return p.background == b; });
  };
  int b = 0;
  // Only a background with at least one partner is accepted; without that the second loop might
  // never end.
  do {
    b = random.below(16);
  } while (!has_background(b));
  int f = 0;
  do {
    f = random.below(8) + (b <= 7 ? 8 : 0);
  } while (std::find(pairs.begin(), pairs.end(), TileColours{b, f}) == pairs.end());
  return {b, f};
}


}  // namespace tallamor
