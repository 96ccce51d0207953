#include "activities/tile_flight.h"

#include <QTextBoundaryFinder>
#include <algorithm>
#include <cmath>

#include "core/random.h"

namespace tallamor {

namespace {

struct Move {
  int dx;
  int dy;
  int above_top;    // direction once the top has passed the top limit (-1: none)
  int below_bottom; // once the top has passed the bottom limit
  int past_left;    // once the left edge has passed the left limit
  int past_right;   // once the left edge has passed the right limit
};

// Indexed by direction.
constexpr Move kMoves[kTileDirections] = {
    {0, -1, kDown, -1, -1, -1},                    // up
    {0, 1, -1, kUp, -1, -1},                       // down
    {-1, 0, -1, -1, kRight, -1},                   // left
    {1, 0, -1, -1, -1, kLeft},                     // right
    {-1, -1, kDownLeft, -1, kUpRight, -1},         // up and left
    {1, -1, kDownRight, -1, -1, kUpLeft},          // up and right
    {-1, 1, -1, kUpLeft, kDownRight, -1},          // down and left
    {1, 1, -1, kUpRight, -1, kDownLeft},           // down and right
};

// A coordinate past `low` or `high` that now moves away from the limit it
// passed (`toward` -1, 0 or 1: the direction of motion on this axis) comes
// back inside by as much as it went past; otherwise it is left for
// keep_inside() to stop on the limit.
double bounce_back(double at, int toward, double low, double high) {
  if (at < low && toward > 0) return low + (low - at);
  if (at > high && toward < 0) return high - (at - high);
  return at;
}

}  // namespace

TilePlace move_tile(TilePlace tile, FlightStep step, const FlightLimits& limits) {
  if (tile.direction < 0 || tile.direction >= kTileDirections) return tile;
  const Move& m = kMoves[tile.direction];
  tile.left += m.dx * step.x;
  tile.top += m.dy * step.y;
  int direction = tile.direction;
  if (m.above_top >= 0 && tile.top < limits.top) direction = m.above_top;
  if (m.below_bottom >= 0 && tile.top > limits.bottom) direction = m.below_bottom;
  if (m.past_left >= 0 && tile.left < limits.left) direction = m.past_left;
  if (m.past_right >= 0 && tile.left > limits.right) direction = m.past_right;
  tile.direction = direction;
  const Move& now = kMoves[direction];
  tile.left = bounce_back(tile.left, now.dx, limits.left, limits.right);
  tile.top = bounce_back(tile.top, now.dy, limits.top, limits.bottom);
  return keep_inside(tile, limits);
}

FlightLimits tile_limits(const FlightLimits& area, double width) {
  FlightLimits limits = area;
  limits.right = std::max(area.left, area.right - width);
  return limits;
}

TilePlace keep_inside(TilePlace tile, const FlightLimits& limits) {
  tile.left = std::clamp(tile.left, limits.left, std::max(limits.left, limits.right));
  tile.top = std::clamp(tile.top, limits.top, std::max(limits.top, limits.bottom));
  return tile;
}

int random_direction(RandomGenerator& random) { return random.below(kTileDirections); }

void scatter_tile(TilePlace& tile, const FlightLimits& limits, RandomGenerator& random) {
  tile.top = std::floor(random.next() * limits.bottom);
  tile.left = std::floor(random.next() * limits.right);
}

QStringList word_characters(const QString& word) {
  QStringList characters;
  QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, word);
  qsizetype start = 0;
  while (finder.toNextBoundary() > 0) {
    const qsizetype end = finder.position();
    characters << word.mid(start, end - start);
    start = end;
  }
  return characters;
}

ScrambleWord::ScrambleWord(const QString& word)
    : letters_(word_characters(word)), hidden_(static_cast<std::size_t>(letters_.size()), false) {}

bool ScrambleWord::is_taken(int tile) const {
  return tile >= 0 && tile < length() && hidden_[static_cast<std::size_t>(tile)];
}

ScrambleWord::Click ScrambleWord::click(int tile) {
  if (tile < 0 || tile >= length() || is_taken(tile) || complete()) return Click::Ignored;
  if (letters_[tile] != letters_[taken_]) return Click::Wrong;
  hidden_[static_cast<std::size_t>(tile)] = true;
  assembled_ += letters_[tile];
  ++taken_;
  return complete() ? Click::Completed : Click::Taken;
}

}  // namespace tallamor
