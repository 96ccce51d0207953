#pragma once
// The Word Search grid: every word of the word set hidden in a square of
// letters at random starting cells, in the directions the difficulty level
// allows, no two words sharing a cell, the other cells filled with random
// capitals. It also keeps where each word went, so that the window can
// recognise a selection, colour a found word and show the hint.
//
// No window is needed: the random source is a parameter, so that a build can
// be repeated from a seed or driven by a scripted series of numbers.
#include <QChar>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace tallamor {

// The step from one character of a word to the next, with its fixed code.
// The two other diagonals are never used.
enum class SearchDirection : int {
  left_to_right = 0,  // +1
  top_to_bottom = 1,  // +n
  down_right = 2,     // +(n + 1)
  right_to_left = 3,  // -1
  bottom_to_top = 4,  // -n
  up_left = 5,        // -(n + 1)
};

// The step in cells of a direction on an n x n grid.
int direction_step(SearchDirection direction, int n);

struct WordPlacement {
  int word_index = 0;  // position in the word set
  int length = 0;      // characters
  int start_cell = -1;  // cell of the first character; -1 while unplaced
  int end_cell = -1;    // cell of the last character
  SearchDirection direction = SearchDirection::left_to_right;
  int low_cell = -1;   // min(start_cell, end_cell)
  int high_cell = -1;  // max(start_cell, end_cell)
};

class WordSearchGrid {
 public:
  // Uniform in [0, 1).
  using RandomSource = std::function<double()>;

  static constexpr int kMinSize = 9;
  static constexpr int kMaxSize = 17;
  static constexpr int kMaxCells = kMaxSize * kMaxSize;  // 289 letter labels
  static constexpr int kMaxText = 288;                   // letters of all words together
  static constexpr int kTryBudget = 1000;                // tries of one attempt, whole grid
  // Attempts at one grid size before the grid grows by one row and column.
  static constexpr int kAttemptsPerSize = 40;

  explicit WordSearchGrid(RandomSource random);

  // The size table: n for a total of `letters`, or 0 when it exceeds 288.
  static int size_for_text(int letters);
  // The order in which the words are placed: the longest first, equally long
  // words in word-set order. Gives word-set positions.
  static std::vector<int> placement_order(const QStringList& words);
  // One character of a word as its cell shows it: the single capital of a
  // letter, any other character (and a letter with no single capital) as it is.
  static QChar cell_character(QChar c);

  // n from the total length of the words, at least the longest word's length;
  // build_failed when the total exceeds 288.
  void choose_grid_size(const QStringList& words);
  // Builds the grid at the current size and `search_level` (1..6). Attempts
  // are repeated from an empty grid up to kAttemptsPerSize times; when all
  // fail and n < 17, n grows by one and the attempts start again. Sets
  // build_failed only when every attempt at every size up to 17 has failed.
  void build_grid(const QStringList& words, int search_level);
  // One attempt with its 1000-try budget on the current (empty) grid; the
  // free cells are filled whether or not the budget ran out. Returns true
  // when every word was placed.
  bool build_attempt(const QStringList& words, int search_level);
  // Every cell becomes empty.
  void clear_grid();

  // The placement whose two ends are the cells a and b (in either order), or
  // -1. Cells between the ends do not match.
  int find_placement(int a, int b) const;
  // The cells of placement j, from its first character to its last.
  std::vector<int> placement_cells(int j) const;
  // The cells from a to b, both included, when the two lie on one straight
  // line of the grid (a row, a column or either diagonal, read either way);
  // empty when they do not, or when a and b are the same cell.
  std::vector<int> line_cells(int a, int b) const;
  // The word a selection from a to b spells, wherever it lies: the letters
  // of line_cells(a, b), read from either end, compared with each word as
  // its cells show it (cell_character). A word not yet found is preferred
  // (found[i] tells for word i, a missing entry counting as not found); a
  // word already found is given only when no other matches. -1 when the
  // cells spell no word of `words`.
  int find_word(int a, int b, const QStringList& words, const std::vector<bool>& found) const;

  int grid_size() const { return n_; }
  int cell_count() const { return n_ * n_; }
  // One character, or the null character while the cell is free.
  QChar cell(int i) const { return cells_[static_cast<std::size_t>(i)]; }
  const std::vector<WordPlacement>& placements() const { return placements_; }
  bool build_failed() const { return build_failed_; }
  // Attempts made by the last build_grid (all sizes together).
  int attempts_made() const { return attempts_; }
  // The grid's rows as text (n characters each), for checks and printouts.
  QStringList rows() const;

 private:
  int draw(int n);
  void set_size(int n);

  RandomSource random_;
  int n_ = kMinSize;
  std::vector<QChar> cells_;
  std::vector<WordPlacement> placements_;
  bool build_failed_ = false;
  int attempts_ = 0;
};

}  // namespace tallamor
