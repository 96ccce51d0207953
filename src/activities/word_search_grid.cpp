/*
 * Hides a list of words in a square of letters and later tells which word a line of cells spells.
 * choose_grid_size picks the smallest suitable square; build_grid then repeats random attempts and
 * enlarges the square when they keep failing. Cells are numbered row by row in one vector, and a
 * null character marks a free cell, so the grid must be emptied before each attempt. Placements
 * record where words were put, while find_word goes by the letters alone and so accepts chance
 * readings too.
 */
#include "activities/word_search_grid.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <utility>

namespace tallamor {

namespace {

// One row of the size table: n serves texts of up to and including this many letters.
struct SizeBound {
  int letters;
  int n;
};

// Up to 16 the bound is about two thirds of the cells; 17 takes up to 288.
constexpr std::array<SizeBound, 9> kSizeTable = {{
    {54, 9}, {67, 10}, {81, 11}, {96, 12}, {113, 13}, {131, 14}, {150, 15}, {171, 16}, {288, 17},
}};

// Whether a word of length L starting at s reads inside the grid.
bool fits(int s, int L, SearchDirection d, int n) {
  // Sideways moves are checked by column, since cell numbers alone would let a word wrap into the
  // next row. With n = 9, s = 15 is in column 6: four letters do not fit rightwards (6 + 3 = 9)
  // but do leftwards.
  const int c = s % n;
  const int cells = n * n;
  const int down = s + (L - 1) * n;
  const int up = s - (L - 1) * n;
  switch (d) {
    case SearchDirection::left_to_right: return c + L - 1 < n;
    case SearchDirection::top_to_bottom: return down < cells;
    case SearchDirection::down_right: return c + L - 1 < n && down < cells;
    case SearchDirection::right_to_left: return c >= L - 1;
    case SearchDirection::bottom_to_top: return up >= 0;
    case SearchDirection::up_left: return c >= L - 1 && up >= 0;
  }
  return false;
}

// Every character of every word as stored.
int total_letters(const QStringList& words) {
  int total = 0;
  for (const QString& w : words) total += static_cast<int>(w.size());
  return total;
}

}  // namespace

// The distance between neighbouring letters in cell numbers; for n = 9, down_right is 10, one row
// plus one column.
int direction_step(SearchDirection direction, int n) {
  switch (direction) {
    case SearchDirection::left_to_right: return 1;
    case SearchDirection::top_to_bottom: return n;
    case SearchDirection::down_right: return n + 1;
    case SearchDirection::right_to_left: return -1;
    case SearchDirection::bottom_to_top: return -n;
    case SearchDirection::up_left: return -(n + 1);
  }
  return 1;
}

WordSearchGrid::WordSearchGrid(RandomSource random) : random_(std::move(random)) { set_size(kMinSize); }

int WordSearchGrid::size_for_text(int letters) {
  // The first row that is large enough wins, so 54 letters give 9 and 55 give 10. Zero means that
  // the text is too long for any size.
  for (const SizeBound& row : kSizeTable)
    if (letters <= row.letters) return row.n;
  return 0;
}

std::vector<int> WordSearchGrid::placement_order(const QStringList& words) {
  std::vector<int> order;
  std::vector<bool> taken(static_cast<std::size_t>(words.size()), false);
  for (qsizetype pass = 0; pass < words.size(); ++pass) {
    int best = -1;
    for (int i = 0; i < static_cast<int>(words.size()); ++i) {
      if (taken[static_cast<std::size_t>(i)]) continue;
      // Longest words go first, while the grid is still empty. The strict comparison keeps list
      // order among equals: lengths 3, 5, 5, 2 give the order 1, 2, 0, 3.
      if (best < 0 || words[i].size() > words[best].size()) best = i;
    }
    taken[static_cast<std::size_t>(best)] = true;
    order.push_back(best);
  }
  return order;
}

QChar WordSearchGrid::cell_character(QChar c) {
  // The simple (one-to-one) mapping: a letter whose capital is more than one
  // character, such as the sharp s, keeps its own form.
  return c.toUpper();
}

void WordSearchGrid::set_size(int n) {
  n_ = n;
  cells_.assign(static_cast<std::size_t>(n * n), QChar());
}

void WordSearchGrid::choose_grid_size(const QStringList& words) {
  build_failed_ = false;
  int longest = 0;
  // The side must also hold the longest word: 40 letters alone would give 9, but a word of 12
  // raises it to 12.
  for (const QString& w : words) longest = std::max(longest, static_cast<int>(w.size()));
  int n = size_for_text(total_letters(words));
  if (n == 0) {
    build_failed_ = true;
    return;
  }
  // The readiness check refuses words longer than 17; the grid never exceeds 17.
  n = std::min(std::max(n, longest), kMaxSize);
  set_size(n);
  placements_.clear();
}

void WordSearchGrid::clear_grid() { std::fill(cells_.begin(), cells_.end(), QChar()); }

int WordSearchGrid::draw(int n) {
  const int value = static_cast<int>(random_() * n);
  // The clamp keeps the result a valid index even if the source returns exactly 1.
  return std::clamp(value, 0, n - 1);
}

bool WordSearchGrid::build_attempt(const QStringList& words, int search_level) {
  // The level is the number of direction codes to draw from: level 3 draws 0, 1 or 2. Values
  // outside 1 to 6 are pulled to the nearest end.
  const int level = std::clamp(search_level, 1, 6);
  const int n = n_;
  const int cells = n * n;
  build_failed_ = false;
  // Counts over all words of the attempt, not per word, so one hard word can use up the budget for
  // the rest.
  int tries = 0;

  placements_.clear();
  for (int index : placement_order(words)) {
    WordPlacement p;
    p.word_index = index;
    p.length = static_cast<int>(words[index].size());
    placements_.push_back(p);
  }

  for (WordPlacement& p : placements_) {
    if (build_failed_) break;
    const QString& word = words[p.word_index];
    const int L = p.length;
    for (;;) {
      ++tries;
      if (tries > kTryBudget) {
        build_failed_ = true;
        break;
      }
      const int s = draw(cells);  // s is drawn before d
      const auto d = static_cast<SearchDirection>(draw(level));
      // An empty word is refused on every try and so ends the attempt by using up the budget.
      if (L < 1 || !fits(s, L, d, n)) continue;
      const int step = direction_step(d, n);
      bool free = true;
      for (int k = 0; k < L && free; ++k)
        if (!cells_[static_cast<std::size_t>(s + k * step)].isNull()) free = false;
      if (!free) continue;
      for (int k = 0; k < L; ++k) cells_[static_cast<std::size_t>(s + k * step)] = cell_character(word[k]);
      p.start_cell = s;
      p.end_cell = s + (L - 1) * step;
      p.direction = d;
      break;
    }
  }

  for (QChar& c : cells_)
    if (c.isNull()) c = QChar(static_cast<char16_t>(u'A' + draw(26)));
  for (WordPlacement& p : placements_) {
    p.low_cell = std::min(p.start_cell, p.end_cell);
    p.high_cell = std::max(p.start_cell, p.end_cell);
  }
  return !build_failed_;
}

void WordSearchGrid::build_grid(const QStringList& words, int search_level) {
  attempts_ = 0;
  if (size_for_text(total_letters(words)) == 0) {
    build_failed_ = true;
    return;
  }
  // Each size gets kAttemptsPerSize attempts before the side grows by one. The enlarged size is
  // kept for later builds, as nothing here shrinks it.
  for (;;) {
    for (int attempt = 0; attempt < kAttemptsPerSize; ++attempt) {
      clear_grid();
      ++attempts_;
      if (build_attempt(words, search_level)) return;
    }
    if (n_ >= kMaxSize) return;  // build_failed_ stays set
    set_size(n_ + 1);
  }
}

int WordSearchGrid::find_placement(int a, int b) const {
  if (a == b) return -1;
  // Ordering the ends makes the result independent of which one comes first.
  const int low = std::min(a, b);
  const int high = std::max(a, b);
  for (int j = 0; j < static_cast<int>(placements_.size()); ++j) {
    const WordPlacement& p = placements_[static_cast<std::size_t>(j)];
    if (p.start_cell >= 0 && p.low_cell == low && p.high_cell == high) return j;
  }
  return -1;
}

std::vector<int> WordSearchGrid::placement_cells(int j) const {
  std::vector<int> result;
  if (j < 0 || j >= static_cast<int>(placements_.size())) return result;
  const WordPlacement& p = placements_[static_cast<std::size_t>(j)];
  if (p.start_cell < 0) return result;
  const int step = direction_step(p.direction, n_);
  for (int k = 0; k < p.length; ++k) result.push_back(p.start_cell + k * step);
  return result;
}

std::vector<int> WordSearchGrid::line_cells(int a, int b) const {
  std::vector<int> result;
  const int cells = cell_count();
  if (a == b || a < 0 || b < 0 || a >= cells || b >= cells) return result;
  const int rows = b / n_ - a / n_;
  const int columns = b % n_ - a % n_;
  // Accepts rows, columns and both diagonals, including the one no placement uses. With n = 9,
  // cells 10 and 30 lie two rows and two columns apart: the step is 10 and the line is 10, 20, 30.
  if (rows != 0 && columns != 0 && std::abs(rows) != std::abs(columns)) return result;
  const int steps = std::max(std::abs(rows), std::abs(columns));
  const int step = (rows > 0 ? n_ : rows < 0 ? -n_ : 0) + (columns > 0 ? 1 : columns < 0 ? -1 : 0);
  for (int k = 0; k <= steps; ++k) result.push_back(a + k * step);
  return result;
}

int WordSearchGrid::find_word(int a, int b, const QStringList& words, const std::vector<bool>& found) const {
  const std::vector<int> line = line_cells(a, b);
  if (line.empty()) return -1;
  QString forward;
  for (int c : line) forward += cell(c);
  // Comparing both readings lets the word be clicked from either end.
  QString backward = forward;
  std::reverse(backward.begin(), backward.end());
  int found_before = -1;
  for (int i = 0; i < static_cast<int>(words.size()); ++i) {
    const QString& word = words[i];
    if (word.size() != forward.size()) continue;
    QString shown = word;
    for (QChar& c : shown) c = cell_character(c);
    if (shown != forward && shown != backward) continue;
    const bool already = i < static_cast<int>(found.size()) && found[static_cast<std::size_t>(i)];
    // With the same word twice in the list, the one not yet found is preferred, so both can be
    // completed. An already found match is returned only when nothing else fits.
    if (!already) return i;
    if (found_before < 0) found_before = i;
  }
  return found_before;
}

QStringList WordSearchGrid::rows() const {
  QStringList result;
  for (int r = 0; r < n_; ++r) {
    QString row;
    for (int c = 0; c < n_; ++c) row += cells_[static_cast<std::size_t>(r * n_ + c)];
    result << row;
  }
  return result;
}

}  // namespace tallamor
