#pragma once
// The rules of Join Letters without a window: the word's characters and their
// shuffled capitals, which capital takes the character whose turn it is, where
// the two rows stand, and how small the letters must be for a row to fit.
#include <QString>
#include <functional>
#include <vector>

namespace tallamor {

class RandomGenerator;

// The most characters a word of this activity has.
inline constexpr int kJoinTiles = 17;

// The capital of one character, itself one character ("ß" stays "ß"), so
// that every tile of the upper row holds exactly one character.
QString capital_of(QChar c);

// Where the capitals go: places[j] is the upper tile of character j. Each
// character draws a tile 0..length-1 and takes the next free one from there,
// going round to tile 0 after the word's last tile, so that the places are a
// permutation of the word's own tiles. `draw(n)` gives a whole number 0..n-1.
std::vector<int> shuffle_places(int length, const std::function<int(int)>& draw);
std::vector<int> shuffle_places(int length, RandomGenerator& random);

// The colour of a joining line: any of the sixteen but 13, the window's own.
int pick_line_colour(RandomGenerator& random);

// One word being joined: its characters in order (the lower row), their
// capitals shuffled onto the upper row, the upper tiles used so far and how
// many characters are joined; the character at `taken` is the one to drag.
class JoinWord {
 public:
  JoinWord() = default;
  // `places` as shuffle_places gives them for the word's length.
  JoinWord(const QString& word, const std::vector<int>& places);

  int length() const { return static_cast<int>(letters_.size()); }
  int taken() const { return taken_; }
  bool complete() const { return taken_ >= length(); }
  // Character j in the word's own case.
  QString letter(int j) const;
  // What upper tile i shows: a capital, or nothing past the word's length.
  QString capital_tile(int i) const;
  bool tile_used(int i) const;
  // Whether the character whose turn it is may be dropped on upper tile i:
  // the tile shows its capital and has not been used. Any such tile will do
  // when a letter is repeated.
  bool judge(int i) const;
  // Joins the character whose turn it is to upper tile i (judged right).
  void join(int i);
  // The characters joined so far, in the word's own case.
  QString assembled() const;

 private:
  std::vector<QString> letters_;
  std::vector<QString> capitals_;
  std::vector<bool> used_;
  int taken_ = 0;
};

// Lefts of the upper row's tiles, all `tile_width` wide, spread evenly over
// the client width: gap := round((width - tile_width x length) / (length + 1)),
// tile j at gap x (j + 1) + tile_width x j.
std::vector<double> upper_row_lefts(double client_width, double tile_width, int length);
// Lefts of the lower row's tiles, side by side and centred on the client
// width: the first at (width - total) / 2, each further one where the one
// before ends.
std::vector<double> lower_row_lefts(double client_width, const std::vector<double>& widths);

// What a word's rows need at one letter size.
struct RowNeeds {
  double lower_total = 0;  // the lower row's tiles side by side
  double upper_tile = 0;   // one upper tile (as wide as the widest capital)
  double letter_height = 0;
};
// The letter size for a word of `length` characters: `points` when both rows
// fit the client width (and the letters the tile height), else the largest
// smaller size that fits, down to 1.
int fit_tile_points(int points, int length, double client_width, double tile_height,
                    const std::function<RowNeeds(int points)>& measure);

}  // namespace tallamor
