#pragma once
// The rules of the flying letter tiles of Word Scramble, without a window:
// the eight directions and how a tile bounces off the edges of its area, the
// scattering of tiles, and the clicking of a word's tiles in order.
#include <QString>
#include <QStringList>
#include <vector>

namespace tallamor {

class RandomGenerator;

// Directions of flight, 0..7.
enum TileDirection : int {
  kUp = 0,
  kDown = 1,
  kLeft = 2,
  kRight = 3,
  kUpLeft = 4,
  kUpRight = 5,
  kDownLeft = 6,
  kDownRight = 7,
};
inline constexpr int kTileDirections = 8;

// Where the top-left corner of a tile may go, in pixels. For the area as a
// whole `right` is its right edge; tile_limits() gives the limits of one tile,
// whose corner has to stay its own width inside that edge.
struct FlightLimits {
  double left = 0;
  double top = 0;
  double right = 0;
  double bottom = 0;
};

// The distance of one move sideways (x) and up or down (y), in pixels: a
// whole step of the speed bar, or the part of it that one frame flies.
struct FlightStep {
  double x = 0;
  double y = 0;
};

struct TilePlace {
  double left = 0;
  double top = 0;
  int direction = kUp;
  bool operator==(const TilePlace&) const = default;
};

// The limits of a tile `width` pixels wide in an area with these limits: its
// corner turns back where its right edge reaches the area's right edge. A
// tile wider than the area keeps its corner at the left limit.
FlightLimits tile_limits(const FlightLimits& area, double width);

// The tile moved the least distance that brings its corner inside the limits
// (its direction unchanged): a tile kept from an earlier word, or from before
// the area changed size, is on the screen again at once.
TilePlace keep_inside(TilePlace tile, const FlightLimits& limits);

// One move in the tile's direction, then the bounce rules tested on the new
// corner: the vertical rule first, the horizontal rule last, each by the
// direction the tile had before the move, so that at a corner the horizontal
// rule decides the new direction. The tile never ends outside the limits: on
// an axis where it now moves away from the limit it passed, the distance it
// went past comes back off that limit (a bounce); on an axis where it does
// not (it flies straight along the other axis, or at a corner the horizontal
// rule kept it going on), it stops on the limit. Tiles flying straight up or
// down are held between the side limits as well, and tiles flying straight
// sideways between the top and bottom ones. A direction outside 0..7 does
// not move.
TilePlace move_tile(TilePlace tile, FlightStep step, const FlightLimits& limits);

// A random direction: the whole part of random x 8.
int random_direction(RandomGenerator& random);
// A random corner inside the limits: top := whole part of random x bottom,
// then left := whole part of random x right.
void scatter_tile(TilePlace& tile, const FlightLimits& limits, RandomGenerator& random);

// The characters of a word, one per tile: every character the reader sees as
// one (blanks and punctuation included), however long the word.
QStringList word_characters(const QString& word);

// The clicking of one word's tiles: tile i shows character i. A tile is right
// when its text is the character due next (exact comparison, letter case
// included), so either tile of a repeated letter is right in its turn.
class ScrambleWord {
 public:
  enum class Click {
    Ignored,    // no such tile, or it has been taken already
    Wrong,      // not the character due; the tile keeps flying
    Taken,      // right; the word goes on
    Completed,  // right, and it was the last character
  };

  ScrambleWord() = default;
  explicit ScrambleWord(const QString& word);

  int length() const { return static_cast<int>(letters_.size()); }
  const QStringList& letters() const { return letters_; }
  int taken() const { return taken_; }
  bool is_taken(int tile) const;
  bool complete() const { return length() > 0 && taken_ == length(); }
  // The characters clicked so far, in order.
  const QString& assembled() const { return assembled_; }

  Click click(int tile);

 private:
  QStringList letters_;
  std::vector<bool> hidden_;
  int taken_ = 0;
  QString assembled_;
};

}  // namespace tallamor
