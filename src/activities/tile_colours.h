#pragma once
// The random colours of a letter tile: a background and a foreground from
// the sixteen standard colours that stand out from each other.
namespace tallamor {

class RandomGenerator;

// The width in pixels of the line round a letter tile.
inline constexpr int kLetterTileBorder = 1;

struct TileColours {
  int background = 0;  // index into the sixteen standard colours
  int foreground = 15;
  bool operator==(const TileColours&) const = default;
};

// Never grey (7, 8); a dark background gets a bright foreground and a bright
// one a dark foreground, never the same hue in the other brightness. With
// exclude_13 light magenta is used for neither (Join Letters' window colour).
TileColours pick_tile_colours(bool exclude_13, RandomGenerator& random);
// The same from the program's generator.
TileColours pick_tile_colours(bool exclude_13);

}  // namespace tallamor
