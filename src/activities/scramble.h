#pragma once
// Word Scramble: the letters of the spoken word fly about the upper part of
// the window as coloured tiles; the child clicks them in the order of the
// word, and each right tile leaves the flight and joins the assembly line.
// A speed bar sets how long a tile takes for one step (so how fast the tiles
// fly); they glide there frame by frame. Its setting is kept.
#include <QElapsedTimer>

#include "activities/activity_frame.h"
#include "activities/tile_flight.h"

class QLabel;
class QScrollBar;
class QTimer;

namespace tallamor {

class FlightArea;

class scramble : public ActivityFrame {
  Q_OBJECT
 public:
  static constexpr ActivityKind kKind = ActivityKind::WordScramble;
  // A play of scramble's kind (kKind).
  scramble(ActivitySession session, QWidget* main_window);

  FlightArea* flight_area() const { return flight; }
  QLabel* word_viewer() const { return Word_viewer; }
  QLabel* assembly_line() const { return word_assembly; }
  QScrollBar* speed_bar() const { return HScroll1; }
  // Ticks at the display's frame rate (slower where a frame would move the
  // tiles less than a pixel); each tick flies the tiles by the time passed.
  QTimer* movement_timer() const { return movment_timer; }
  // The speed bar's setting: milliseconds a whole step takes.
  int move_interval() const { return move_interval_; }
  // How many whole steps' distance the tiles have flown so far.
  double steps_flown() const { return steps_flown_; }
  // The current word's characters and how many have been clicked.
  const ScrambleWord& word() const { return word_; }
  FlightStep step() const { return step_; }
  FlightLimits limits() const { return limits_; }

  void show_next_word();
  // Every tile to a new random place, with new colours.
  void scatter_tiles();
  // One whole step of the current word's tiles.
  void move_tiles();
  // A mouse press on tile i.
  void tile_click(int i);

 protected:
  void first_activation() override;
  void place_controls() override;
  void done(int result) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void lay_out_activity();
  void start_movement();
  int glide_interval() const;
  void movement_tick();
  void speed_changed(int value);
  void hint_clicked();
  void draw_layer(QPainter& painter) const;

  ScrambleWord word_;
  FlightStep step_;
  FlightLimits limits_;
  double line_y_ = 0;
  double fast_x_ = 0;
  double slow_x_ = 0;
  double speed_top_ = 0;
  int move_interval_ = 50;
  QElapsedTimer movement_clock_;
  qint64 last_move_ns_ = 0;
  double steps_flown_ = 0;

  FlightArea* flight;
  QLabel* word_assembly;
  QLabel* Word_viewer;
  QScrollBar* HScroll1;
  QTimer* movment_timer;
};

}  // namespace tallamor
