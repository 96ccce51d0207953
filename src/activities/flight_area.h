#pragma once
// The area in which Word Scramble's letter tiles fly. It paints the window's
// background, a layer of drawings (lines and words printed on the window) and
// the tiles above them. Each tile is rendered once into a picture when its
// text, colours or font change. Moves only change the tiles' places; at most
// once per screen frame the area repaints where the moved tiles were last
// painted and where they are now.
#include <QColor>
#include <QElapsedTimer>
#include <QFont>
#include <QPixmap>
#include <QRegion>
#include <QWidget>
#include <functional>
#include <utility>
#include <vector>

#include "activities/tile_colours.h"
#include "activities/tile_flight.h"

class QTimer;

namespace tallamor {

class FlightArea : public QWidget {
  Q_OBJECT
 public:
  explicit FlightArea(QWidget* parent = nullptr);

  // The background colour and what is drawn on it, beneath the tiles. Both
  // are drawn once into a picture of the whole area; layer_changed() draws
  // it again.
  void set_background(const QColor& colour);
  void set_layer(std::function<void(QPainter&)> draw);
  void layer_changed();

  // There are always at least `count` tiles; new ones are hidden at 0,0.
  void ensure_tiles(int count);
  int tile_count() const { return static_cast<int>(tiles_.size()); }

  // Arial bold at this many points; every tile is rendered again.
  void set_tile_font(const QFont& font);
  void set_tile_text(int i, const QString& text);
  void set_tile_colours(int i, TileColours colours);
  void set_tile_shown(int i, bool shown);
  // Hides tile i and repaints its place at once: a click shows without delay.
  void take_tile(int i);
  void set_tile_place(int i, const TilePlace& place);

  QString tile_text(int i) const { return tiles_[i].text; }
  TileColours tile_colours(int i) const { return tiles_[i].colours; }
  bool tile_shown(int i) const { return tiles_[i].shown; }
  const TilePlace& tile_place(int i) const { return tiles_[i].place; }
  // Where tile i stands now, in this widget's pixels.
  QRect tile_rect(int i) const;
  // The uppermost shown tile under `point`, or -1.
  int tile_at(const QPoint& point) const;

  // `moves` moves of tiles 0..count-1, shown or not, shown on the screen
  // together at the next frame. `limits` are those of the area; each tile
  // keeps its own width inside them (tile_limits).
  void move_tiles(int count, FlightStep step, const FlightLimits& limits, int moves = 1);
  // How many moves have been made so far.
  long long moves_made() const { return moves_; }
  // How many times the area has been painted.
  long long paints() const { return paints_; }

  // At most one repaint of moves per this many milliseconds (the screen's
  // frame time).
  double frame_time() const { return frame_ms_; }

 signals:
  // A mouse button pressed (or pressed twice quickly) on shown tile i.
  void tile_pressed(int i, Qt::MouseButton button);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  struct Tile {
    QString text;
    TileColours colours;
    TilePlace place;
    bool shown = false;
    QPixmap picture;
    // The picture's size in this widget's pixels.
    QSize size;
    // Where the tile stands in the latest painting asked for (empty while
    // hidden): where it has to be painted over once it has moved.
    QRect painted;
  };
  void render(Tile& tile);
  QRect rect_of(const Tile& tile) const;
  // Asks for a painting of the tile where it was last painted and where it
  // is now: at once (a click shows without delay) or with the next pass of
  // the event loop.
  void refresh(Tile& tile, bool at_once);
  // Repaints where the tiles moved since the last such repaint were and are.
  void flush_moves();
  void add_dirty(const QRect& rect);
  // Counts the rows of the backdrop that show the background colour alone.
  void find_plain_rows();

  std::vector<Tile> tiles_;
  QFont font_;
  QColor background_ = Qt::black;
  std::function<void(QPainter&)> layer_;
  QPixmap backdrop_;
  // [y]: how many of the rows above row y of the backdrop show nothing but
  // the background colour.
  std::vector<int> plain_rows_before_;
  // Tiles 0..moved_-1 may have moved since the last repaint of moves.
  int moved_ = 0;
  // The rectangles of one repaint of moves; kept to reuse their storage.
  std::vector<QRect> dirty_;
  std::vector<QRegion> regions_;
  // The shown tiles and their rectangles while painting.
  std::vector<std::pair<int, QRect>> painting_;
  QTimer* frame_timer_;
  QElapsedTimer since_flush_;
  QElapsedTimer since_move_;
  double frame_ms_ = 1000.0 / 60;
  long long moves_ = 0;
  long long paints_ = 0;
};

}  // namespace tallamor
