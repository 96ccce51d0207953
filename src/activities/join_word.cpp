/*
 * Holds the state and arithmetic behind a letter-to-capital matching round, with no drawing. A
 * permutation from shuffle_places goes into the JoinWord constructor, which puts each capital on
 * its tile. From then on join is what changes the state: it asks judge first, then marks the tile
 * used and moves taken_ on, and assembled and complete follow from taken_. The row and size
 * functions keep no state and work only from the widths handed to them.
 */
#include "activities/join_word.h"

#include <algorithm>
#include <cmath>

#include "core/random.h"

namespace tallamor {

QString capital_of(QChar c) { return QString(c.toUpper()); }

std::vector<int> shuffle_places(int length, const std::function<int(int)>& draw) {
  std::vector<int> places;
  if (length <= 0) return places;
  std::vector<bool> filled(static_cast<std::size_t>(length), false);
  places.reserve(static_cast<std::size_t>(length));
  for (int j = 0; j < length; ++j) {
    // The clamp keeps an out-of-range draw from indexing outside filled. Only j tiles are taken at
    // this point, so the probe below finds a free one. With length 3, draws of 2, 2, 2 give places
    // 2, 0, 1.
    int i = std::clamp(draw(length), 0, length - 1);
    // Only the word's own tiles are probed: after its last tile comes tile 0.
    while (filled[static_cast<std::size_t>(i)]) i = (i + 1) % length;
    filled[static_cast<std::size_t>(i)] = true;
    places.push_back(i);
  }
  return places;
}

std::vector<int> shuffle_places(int length, RandomGenerator& random) {
  return shuffle_places(length, [&random](int n) { return random.below(n); });
}

int pick_line_colour(RandomGenerator& random) {
  int c = 0;
  do {
    c = random.below(16);
  } while (c == 13);
  return c;
}

JoinWord::JoinWord(const QString& word, const std::vector<int>& places) {
  // The shorter of the two inputs sets the length, so neither is read past its end.
  const int n = static_cast<int>(std::min<qsizetype>(word.size(), static_cast<qsizetype>(places.size())));
  letters_.reserve(static_cast<std::size_t>(n));
  capitals_.assign(static_cast<std::size_t>(n), QString());
  used_.assign(static_cast<std::size_t>(n), false);
  for (int j = 0; j < n; ++j) {
    letters_.push_back(QString(word.at(j)));
    const int place = places[static_cast<std::size_t>(j)];
    if (place >= 0 && place < n) capitals_[static_cast<std::size_t>(place)] = capital_of(word.at(j));
  }
}

QString JoinWord::letter(int j) const {
  return j >= 0 && j < length() ? letters_[static_cast<std::size_t>(j)] : QString();
}

QString JoinWord::capital_tile(int i) const {
  return i >= 0 && i < length() ? capitals_[static_cast<std::size_t>(i)] : QString();
}

bool JoinWord::tile_used(int i) const { return i >= 0 && i < length() && used_[static_cast<std::size_t>(i)]; }

bool JoinWord::judge(int i) const {
  // Testing complete() first guarantees that letters_ has an element at taken_ for the comparison
  // below.
  if (complete() || i < 0 || i >= length() || tile_used(i)) return false;
  return capital_tile(i) == capital_of(letters_[static_cast<std::size_t>(taken_)].at(0));
}

void JoinWord::join(int i) {
  if (!judge(i)) return;
  used_[static_cast<std::size_t>(i)] = true;
  ++taken_;
}

QString JoinWord::assembled() const {
  QString text;
  for (int j = 0; j < taken_; ++j) text += letters_[static_cast<std::size_t>(j)];
  return text;
}

std::vector<double> upper_row_lefts(double client_width, double tile_width, int length) {
  std::vector<double> lefts;
  if (length <= 0) return lefts;
  // Width 800 with five tiles of 100 leaves 300 for six gaps of 50, so the lefts are 50, 200, 350,
  // 500 and 650.
  const double gap = std::nearbyint((client_width - tile_width * length) / (length + 1));
  for (int j = 0; j < length; ++j) lefts.push_back(gap * (j + 1) + tile_width * j);
  return lefts;
}

std::vector<double> lower_row_lefts(double client_width, const std::vector<double>& widths) {
  double total = 0;
  for (double w : widths) total += w;
  std::vector<double> lefts;
  double left = (client_width - total) / 2;
  for (double w : widths) {
    lefts.push_back(left);
    left += w;
  }
  return lefts;
}

int fit_tile_points(int points, int length, double client_width, double tile_height,
                    const std::function<RowNeeds(int points)>& measure) {
  // Size 1 is returned without being measured, so a row may still be too wide there.
  for (int p = std::max(points, 1); p > 1; --p) {
    const RowNeeds needs = measure(p);
    if (needs.lower_total <= client_width && needs.upper_tile * length <= client_width &&
        needs.letter_height <= tile_height)
      return p;
  }
  return 1;
}

}  // namespace tallamor
