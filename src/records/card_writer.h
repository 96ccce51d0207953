#pragma once
// Text written at a current position, the way the report card is written on
// the screen and on paper: an item continues where the last one ended, a line
// end goes to the left edge of the next line, and a print-zone advance goes to
// the next 14-character zone. The writer keeps what it wrote as a list of
// placed texts, which one painting routine draws on the window or the printer.
#include <QColor>
#include <QFont>
#include <QPointF>
#include <QString>
#include <vector>

class QPaintDevice;
class QPainter;

namespace tallamor {

struct CardText {
  QPointF at;  // top left of the text, in the writer's units
  QString text;
  QFont font;  // its point size is in points, whatever the units
  QColor colour;
};

class CardWriter {
 public:
  static constexpr int kZoneColumns = 14;

  // `device` is what the text will be painted on; it measures the fonts.
  // One unit is pixels_per_unit_x device pixels across and
  // pixels_per_unit_y down.
  CardWriter(QPaintDevice* device, double pixels_per_unit_x, double pixels_per_unit_y, const QFont& font);

  void set_point_size(double points) { font_.setPointSizeF(points); }
  void set_bold(bool bold) { font_.setBold(bold); }
  void set_colour(const QColor& colour) { colour_ = colour; }
  // A colour of the sixteen-colour palette, made readable on the white card.
  void set_colour(int palette_index);

  double x() const { return x_; }
  double y() const { return y_; }
  void set_x(double x) { x_ = x; }
  void set_y(double y) { y_ = y; }
  void move_to(double x, double y) {
    x_ = x;
    y_ = y;
  }

  // Writes the text at the current position and moves past it.
  void print(const QString& text);
  // Down one line of the current font, back to the left edge.
  void line_end(int count = 1);
  // On to the start of the next print zone.
  void next_zone();

  // Sizes in units, measured in the current font.
  double text_width(const QString& text) const;
  double line_height() const;

  const std::vector<CardText>& texts() const { return texts_; }

 private:
  QPaintDevice* device_;
  double ppu_x_;
  double ppu_y_;
  QFont font_;
  QColor colour_ = Qt::black;
  double x_ = 0;
  double y_ = 0;
  std::vector<CardText> texts_;
};

// Paints the placed texts with the same scale they were written with.
void paint_card_texts(QPainter& painter, const std::vector<CardText>& texts, double pixels_per_unit_x,
                      double pixels_per_unit_y);

}  // namespace tallamor
