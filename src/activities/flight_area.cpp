#include "activities/flight_area.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "app/palette16.h"

namespace tallamor {

namespace {

// Room between a tile's letter and its border, in pixels, and the border.
constexpr int kTilePadding = 2;
constexpr int kTileBorder = 1;

}  // namespace

FlightArea::FlightArea(QWidget* parent) : QWidget(parent), frame_timer_(new QTimer(this)) {
  setObjectName(QStringLiteral("flight_area"));
  // Every pixel is painted here: nothing beneath needs painting first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setAttribute(Qt::WA_NoSystemBackground);
  font_ = QFont(QStringLiteral("Arial"));
  font_.setBold(true);
  frame_timer_->setSingleShot(true);
  frame_timer_->setTimerType(Qt::PreciseTimer);
  connect(frame_timer_, &QTimer::timeout, this, &FlightArea::flush_moves);
  const QScreen* s = screen();
  const double rate = s != nullptr ? s->refreshRate() : 60.0;
  frame_ms_ = 1000.0 / std::clamp(rate > 0 ? rate : 60.0, 30.0, 240.0);
  since_flush_.start();
}

void FlightArea::set_background(const QColor& colour) {
  background_ = colour;
  layer_changed();
}

void FlightArea::set_layer(std::function<void(QPainter&)> draw) {
  layer_ = std::move(draw);
  layer_changed();
}

void FlightArea::layer_changed() {
  backdrop_ = QPixmap();
  update();
}

void FlightArea::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  layer_changed();
}

void FlightArea::ensure_tiles(int count) {
  if (count <= tile_count()) return;
  const auto first_new = tiles_.size();
  tiles_.resize(static_cast<std::size_t>(count));
  for (auto i = first_new; i < tiles_.size(); ++i) render(tiles_[i]);
}

void FlightArea::set_tile_font(const QFont& font) {
  for (const Tile& t : tiles_)
    if (t.shown) update(rect_of(t));
  font_ = font;
  for (Tile& t : tiles_) {
    render(t);
    if (t.shown) update(rect_of(t));
  }
}

void FlightArea::set_tile_text(int i, const QString& text) {
  Tile& t = tiles_[static_cast<std::size_t>(i)];
  if (t.text == text && !t.picture.isNull()) return;
  const QRect before = rect_of(t);
  t.text = text;
  render(t);
  if (t.shown) repaint_soon(before.united(rect_of(t)));
}

void FlightArea::set_tile_colours(int i, TileColours colours) {
  Tile& t = tiles_[static_cast<std::size_t>(i)];
  t.colours = colours;
  render(t);
  if (t.shown) repaint_soon(rect_of(t));
}

void FlightArea::set_tile_shown(int i, bool shown) {
  Tile& t = tiles_[static_cast<std::size_t>(i)];
  if (t.shown == shown) return;
  t.shown = shown;
  repaint_soon(rect_of(t));
}

void FlightArea::set_tile_place(int i, const TilePlace& place) {
  Tile& t = tiles_[static_cast<std::size_t>(i)];
  const QRect before = rect_of(t);
  t.place = place;
  if (t.shown) repaint_soon(before.united(rect_of(t)));
}

void FlightArea::take_tile(int i) {
  Tile& t = tiles_[static_cast<std::size_t>(i)];
  if (!t.shown) return;
  t.shown = false;
  repaint(rect_of(t));
}

QRect FlightArea::tile_rect(int i) const { return rect_of(tiles_[static_cast<std::size_t>(i)]); }

int FlightArea::tile_at(const QPoint& point) const {
  for (int i = tile_count() - 1; i >= 0; --i) {
    const Tile& t = tiles_[static_cast<std::size_t>(i)];
    if (t.shown && rect_of(t).contains(point)) return i;
  }
  return -1;
}

void FlightArea::move_tiles(int count, FlightStep step, const FlightLimits& limits) {
  count = std::min(count, tile_count());
  for (int i = 0; i < count; ++i) {
    Tile& t = tiles_[static_cast<std::size_t>(i)];
    const QRect before = rect_of(t);
    t.place = move_tile(t.place, step, limits);
    if (t.shown) {
      add_moved(before);
      add_moved(rect_of(t));
    }
  }
  ++moves_;
}

void FlightArea::render(Tile& t) {
  const QFontMetricsF metrics(font_);
  const double text_width = std::max(metrics.horizontalAdvance(t.text), metrics.height() * 0.4);
  const int width = static_cast<int>(std::ceil(text_width)) + 2 * (kTilePadding + kTileBorder);
  const int height = static_cast<int>(std::ceil(metrics.height())) + 2 * kTileBorder;
  const qreal ratio = devicePixelRatioF();
  QPixmap picture(QSize(static_cast<int>(std::ceil(width * ratio)), static_cast<int>(std::ceil(height * ratio))));
  picture.setDevicePixelRatio(ratio);
  picture.fill(palette16(t.colours.background));
  QPainter p(&picture);
  const QColor fore = palette16(t.colours.foreground);
  p.setPen(QPen(fore, kTileBorder));
  p.drawRect(QRectF(0.5, 0.5, width - 1.0, height - 1.0));
  p.setFont(font_);
  p.drawText(QRectF(0, 0, width, height), Qt::AlignCenter, t.text);
  p.end();
  t.picture = picture;
}

QRect FlightArea::rect_of(const Tile& t) const {
  const QSizeF size = t.picture.deviceIndependentSize();
  return QRect(static_cast<int>(std::lround(t.place.left)), static_cast<int>(std::lround(t.place.top)),
               static_cast<int>(std::lround(size.width())), static_cast<int>(std::lround(size.height())));
}

void FlightArea::repaint_soon(const QRect& rect) { update(rect); }

void FlightArea::add_moved(const QRect& rect) {
  const QRect visible = rect.intersected(this->rect());
  if (visible.isEmpty()) return;
  moved_ += visible;
  if (frame_timer_->isActive()) return;
  const double wait = frame_ms_ - static_cast<double>(since_flush_.nsecsElapsed()) / 1e6;
  if (wait <= 0) {
    // Handed on after this move is complete: the whole move is one repaint.
    frame_timer_->start(0);
  } else {
    frame_timer_->start(static_cast<int>(std::ceil(wait)));
  }
}

void FlightArea::flush_moves() {
  if (moved_.isEmpty()) return;
  since_flush_.restart();
  update(moved_);
  moved_ = QRegion();
}

void FlightArea::paintEvent(QPaintEvent* event) {
  ++paints_;
  const qreal ratio = devicePixelRatioF();
  if (backdrop_.isNull() || backdrop_.deviceIndependentSize().toSize() != size()) {
    backdrop_ = QPixmap(QSize(static_cast<int>(std::ceil(width() * ratio)), static_cast<int>(std::ceil(height() * ratio))));
    backdrop_.setDevicePixelRatio(ratio);
    backdrop_.fill(background_);
    if (layer_) {
      QPainter layer(&backdrop_);
      layer_(layer);
    }
  }
  QPainter p(this);
  // One rectangle of the region at a time, clipped to that rectangle alone.
  // Under a clip of several rectangles the raster engine draws pictures line
  // by line and hands every picture taller than about a hundred lines to its
  // thread pool, which costs far more in waking threads than the copying
  // itself; under a plain rectangle it copies the lines directly.
  for (const QRect& r : event->region()) {
    p.setClipRect(r);
    p.drawPixmap(QRectF(r), backdrop_, QRectF(r.x() * ratio, r.y() * ratio, r.width() * ratio, r.height() * ratio));
    for (const Tile& t : tiles_) {
      if (!t.shown) continue;
      const QRect tr = rect_of(t);
      if (tr.intersects(r)) p.drawPixmap(tr.topLeft(), t.picture);
    }
  }
}

void FlightArea::mousePressEvent(QMouseEvent* event) {
  const int i = tile_at(event->position().toPoint());
  if (i >= 0) emit tile_pressed(i, event->button());
}

void FlightArea::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

}  // namespace tallamor
