#pragma once
// The Word Search window: the child finds each word of the list in a grid of
// letters by clicking its first and its last letter. Hint shows where all
// words lie, New makes a new grid, Level chooses how the words may read,
// List reads the words aloud, Print prints the grid.
#include <QStringList>
#include <array>
#include <vector>

#include "activities/activity_frame.h"
#include "activities/word_search_grid.h"

class QFrame;
class QLabel;
class QTimer;

namespace tallamor {

// The colours of the grid and the word list, sixteen-colour indices. Every
// letter and word can be read on what it stands on (contrast at least 4.5:1).
struct WordSearchColours {
  static constexpr int window = 7;  // also the panel, and the cells during the hint
  static constexpr int cell = 9;
  static constexpr int letter = 14;
  static constexpr int selected = 4;  // a selected cell's background: dark red
  static constexpr int found = 10;  // found letters: light green
  static constexpr int word_label = 9;
  static constexpr int word_found = 0;  // struck through: grey could not be read on the grey window
  static constexpr int help = 0;
  static constexpr int caption = 0;  // the caption line of the printout, on white
  static constexpr int white = 15;
  // Found letters on the printout: the lightest grey still readable on white.
  static constexpr QRgb printed_found = 0xff767676;
};

// During the hint the words take colours in turn, starting from 0: the one
// after colour k is the next of the sixteen (0 after 15) that can be read on
// the hint's grey. Found words keep their own look.
int next_hint_colour(int k);

class word_search : public ActivityFrame {
  Q_OBJECT
 public:
  static constexpr ActivityKind kKind = ActivityKind::WordSearch;
  // A play of word_search's kind (kKind).
  word_search(ActivitySession session, QWidget* main_window);

  const WordSearchGrid& grid() const { return grid_; }
  QFrame* search_panel_widget() const { return search_panel; }
  QLabel* letter_label(int i) const { return letter[static_cast<std::size_t>(i)]; }
  QLabel* word_label(int i) const { return word[static_cast<std::size_t>(i)]; }
  QLabel* caption_label() const { return Label1; }
  QTimer* list_timer() const { return Timer1; }
  int first_cell() const { return first_cell_; }
  int second_cell() const { return second_cell_; }
  int found_count() const { return found_count_; }
  // Sixteen-colour indices of cell i: its letter and its background.
  int letter_colour(int i) const { return fore_[static_cast<std::size_t>(i)]; }
  int cell_background(int i) const { return back_[static_cast<std::size_t>(i)]; }
  // The sixteen-colour index of word label i.
  int word_colour(int i) const { return word_fore_[static_cast<std::size_t>(i)]; }

  // The buttons' commands.
  void show_hint();
  void ask_new_grid();
  void ask_level();
  void read_list();
  void print_grid();
  // A new grid at the current level, without the question (New after Yes,
  // and after the level dialog).
  void new_grid();

 protected:
  void first_activation() override;
  void place_controls() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QStringList words() const;
  void lay_out_cells();
  void place_rest();
  void show_cells();
  void build_check();
  void click_cell(int x);
  void clear_selection();
  void set_cell(int i, int fore, int back);
  void set_word_colour(int i, int colour, bool struck);
  void set_level_caption();
  void list_tick();

  WordSearchGrid grid_;
  int laid_out_size_ = 0;
  int first_cell_ = -1;
  int second_cell_ = -1;
  int found_count_ = 0;
  std::vector<bool> found_;

  QFrame* search_panel;
  std::array<QLabel*, WordSearchGrid::kMaxCells> letter{};
  std::array<int, WordSearchGrid::kMaxCells> fore_{};
  std::array<int, WordSearchGrid::kMaxCells> back_{};
  std::array<QLabel*, 32> word{};
  std::array<int, 32> word_fore_{};
  QLabel* Label1;
  QTimer* Timer1;
};

}  // namespace tallamor
