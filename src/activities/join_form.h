#pragma once
// The Join Letters window: the word stands in order on a lower row of tiles
// and its capitals, shuffled, on an upper row. The child drags the blinking
// character of the lower row up onto its capital; a right drop joins the two
// with a coloured line and adds the character to the assembly line, a wrong
// one brings the wrong-answer reaction. The window has no border or caption
// bar; Exit is the only way out.
#include <QColor>
#include <QPoint>
#include <array>
#include <utility>
#include <vector>

#include "activities/activity_frame.h"
#include "activities/join_word.h"

class QLabel;
class QMouseEvent;
class QTimer;

namespace tallamor {

class join_form : public ActivityFrame {
  Q_OBJECT
 public:
  static constexpr ActivityKind kKind = ActivityKind::JoinLetters;
  // A play of join_form's kind (kKind).
  join_form(ActivitySession session, QWidget* main_window);

  // A line that joins lower tile `lower` to upper tile `upper`.
  struct JoinLine {
    int lower = 0;
    int upper = 0;
    int colour = 0;  // index into the sixteen standard colours
    bool operator==(const JoinLine&) const = default;
  };

  const JoinWord& join_word() const { return word_; }
  QLabel* lower_tile(int j) const { return alphabet[j]; }
  QLabel* upper_tile(int i) const { return letter[i]; }
  QLabel* assembly_line() const { return word_assembly; }
  QTimer* blinking() const { return blink_timer; }
  // The joining lines of the word, in the order they were drawn.
  const std::vector<JoinLine>& join_lines() const { return lines_; }
  // The line that follows the pointer over the window, if shown.
  bool rubber_band_shown() const { return band_drawn_; }
  QPoint rubber_band_end() const { return band_end_; }
  // The upper tile the snap line runs to, or -1 when none is shown.
  int snap_tile() const { return snap_drawn_ ? snap_tile_ : -1; }
  bool dragging() const { return dragging_; }
  // Where lines start and end: x of the blinking character, y of the bands.
  int start_x() const;
  int lower_band() const { return lower_band_; }
  int upper_band() const { return upper_band_; }
  // The letter size of the current word's tiles (points).
  int tile_points() const { return tile_points_; }
  // The sixteen-colour indices a tile has of its own (background, text).
  std::pair<int, int> lower_colours(int j) const { return {lower_back_[j], lower_fore_[j]}; }
  std::pair<int, int> upper_colours(int i) const { return {upper_back_[i], upper_fore_[i]}; }

  static constexpr int kWindowColour = 13;
  static constexpr int kBandColour = 15;

 protected:
  void first_activation() override;
  void place_controls() override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void lay_out_activity();
  void show_next_word();
  void place_rows();
  void place_lower_row();
  void hide_letters();
  void blink_tick();
  void stop_blinking();
  void start_blinking();

  // The plain pointer handling of the drag: press on the blinking character,
  // move, release; the target is what lies under the pointer.
  bool mouse_event(QMouseEvent* event);
  void drag_over(QPoint at);
  void release_at(QPoint at);
  void drop_on_upper(int i);
  void drop();
  int upper_tile_at(QPoint at) const;
  int lower_tile_at(QPoint at) const;

  void set_tile_colours(QLabel* tile, int back, int fore);
  void set_struck(QLabel* tile, bool struck);
  void help_clicked();

  std::array<QLabel*, kJoinTiles> alphabet{};
  std::array<QLabel*, kJoinTiles> letter{};
  std::array<int, kJoinTiles> lower_back_{};
  std::array<int, kJoinTiles> lower_fore_{};
  std::array<int, kJoinTiles> upper_back_{};
  std::array<int, kJoinTiles> upper_fore_{};
  QLabel* word_assembly;
  QTimer* blink_timer;

  JoinWord word_;
  int length_ = 0;
  bool blink_swapped_ = false;
  int tile_points_ = 12;
  double lower_top_ = 0;
  double tile_height_ = 0;
  int lower_band_ = 0;
  int upper_band_ = 0;

  std::vector<JoinLine> lines_;
  bool dragging_ = false;
  bool band_drawn_ = false;
  QPoint band_end_;
  bool snap_drawn_ = false;
  int snap_tile_ = 0;
  int last_hovered_ = 0;
  bool word_shown_ = true;
};

}  // namespace tallamor
