#include "records/card_writer.h"

#include <QFontMetricsF>
#include <QPainter>
#include <cmath>

#include "core/colour_contrast.h"
#include "core/palette16.h"

namespace tallamor {

CardWriter::CardWriter(QPaintDevice* device, double pixels_per_unit_x, double pixels_per_unit_y, const QFont& font)
    : device_(device), ppu_x_(pixels_per_unit_x), ppu_y_(pixels_per_unit_y), font_(font) {}

// The card is white, on the screen and on paper: a colour that cannot be read
// on white gives way to the nearest one that can (light green to green, light
// magenta to magenta, light red to red).
void CardWriter::set_colour(int palette_index) {
  colour_ = readable_text_colour(palette16(palette_index), QColor(Qt::white));
}

double CardWriter::text_width(const QString& text) const {
  return QFontMetricsF(font_, device_).horizontalAdvance(text) / ppu_x_;
}

double CardWriter::line_height() const { return QFontMetricsF(font_, device_).lineSpacing() / ppu_y_; }

void CardWriter::print(const QString& text) {
  if (text.isEmpty()) return;
  texts_.push_back({QPointF(x_, y_), text, font_, colour_});
  x_ += text_width(text);
}

void CardWriter::line_end(int count) {
  for (int i = 0; i < count; ++i) y_ += line_height();
  x_ = 0;
}

void CardWriter::next_zone() {
  const double zone = kZoneColumns * QFontMetricsF(font_, device_).averageCharWidth() / ppu_x_;
  if (zone <= 0) return;
  x_ = (std::floor(x_ / zone) + 1) * zone;
}

void paint_card_texts(QPainter& painter, const std::vector<CardText>& texts, double pixels_per_unit_x,
                      double pixels_per_unit_y) {
  painter.save();
  for (const CardText& item : texts) {
    painter.setFont(item.font);
    painter.setPen(item.colour);
    const QFontMetricsF metrics(item.font, painter.device());
    painter.drawText(QPointF(item.at.x() * pixels_per_unit_x, item.at.y() * pixels_per_unit_y + metrics.ascent()),
                     item.text);
  }
  painter.restore();
}

}  // namespace tallamor
