#pragma once
// The random colours of a letter tile: a background and a foreground from
// the sixteen standard colours that stand out from each other.
#include <vector>

namespace tallamor {

class RandomGenerator;

// The width in pixels of the line round a letter tile.
inline constexpr int kLetterTileBorder = 1;

struct TileColours {
  int background = 0;  // index into the sixteen standard colours
  int foreground = 15;
  bool operator==(const TileColours&) const = default;
};

// Every pair a tile can take: never grey (7, 8) behind the letter; a dark
// background with a bright foreground and a bright one with a dark foreground,
// never the same hue in the other brightness; with exclude_13 light magenta
// (Join Letters' window colour) for neither; and only pairs whose letter can
// be read on its background (contrast at least 4.5:1).
std::vector<TileColours> tile_colour_candidates(bool exclude_13);

// A random pair of tile_colour_candidates: a background drawn from 0..15 until
// one of the candidates has it, then a foreground from the other brightness
// until the pair is a candidate.
TileColours pick_tile_colours(bool exclude_13, RandomGenerator& random);

}  // namespace tallamor
