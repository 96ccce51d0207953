#include "activities/flight_area.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "activities/tile_colours.h"
#include "core/palette16.h"

namespace tallamor {

namespace {

// Room between a tile's letter and its border, in pixels, and the border.
constexpr int kTilePadding = 2;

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
  since_move_.start();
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
  font_ = font;
  for (Tile& t : tiles_) {
    render(t);
    refresh(t, false);
  }
}

void FlightArea::set_tile_text(int i, const QString& text) {
  Tile& t = tiles_[static_cast<std::size_t>(i)];
  if (t.text == text && !t.picture.isNull()) return;
  t.text = text;
  render(t);
  refresh(t, false);
}

void FlightArea::set_tile_colours(int i, TileColours colours) {
  Tile& t = tiles_[static_cast<std::size_t>(i)];
  t.colours = colours;
  render(t);
  refresh(t, false);
}

void FlightArea::set_tile_shown(int i, bool shown) {
  Tile& t = tiles_[static_cast<std::size_t>(i)];
  if (t.shown == shown) return;
  t.shown = shown;
  refresh(t, false);
}

void FlightArea::set_tile_place(int i, const TilePlace& place) {
  Tile& t = tiles_[static_cast<std::size_t>(i)];
  t.place = place;
  refresh(t, false);
}

void FlightArea::take_tile(int i) {
  Tile& t = tiles_[static_cast<std::size_t>(i)];
  if (!t.shown) return;
  t.shown = false;
  refresh(t, true);
}

QRect FlightArea::tile_rect(int i) const { return rect_of(tiles_[static_cast<std::size_t>(i)]); }

int FlightArea::tile_at(const QPoint& point) const {
  for (int i = tile_count() - 1; i >= 0; --i) {
    const Tile& t = tiles_[static_cast<std::size_t>(i)];
    if (t.shown && rect_of(t).contains(point)) return i;
  }
  return -1;
}

void FlightArea::move_tiles(int count, FlightStep step, const FlightLimits& limits, int moves) {
  count = std::min(count, tile_count());
  bool shown_moved = false;
  for (int m = 0; m < moves; ++m) {
    for (int i = 0; i < count; ++i) {
      Tile& t = tiles_[static_cast<std::size_t>(i)];
      t.place = move_tile(t.place, step, tile_limits(limits, t.size.width()));
      shown_moved = shown_moved || t.shown;
    }
    ++moves_;
  }
  moved_ = std::max(moved_, count);
  const double gap = static_cast<double>(since_move_.nsecsElapsed()) / 1e6;
  since_move_.restart();
  if (!shown_moved) return;
  const double since = static_cast<double>(since_flush_.nsecsElapsed()) / 1e6;
  if (since >= frame_ms_) {
    flush_moves();
    return;
  }
  if (frame_timer_->isActive()) return;
  // The frame is due before the next move. When that move is expected at
  // most half a frame late, it carries the repaint: moves faster than frames
  // need no wake-ups of their own, and every frame shows the same number of
  // moves. The timer then only stands by in case the moves stop.
  const double late = 1.5 * frame_ms_;
  const double wait = since + gap <= late ? late - since : frame_ms_ - since;
  frame_timer_->start(static_cast<int>(std::ceil(wait)));
}

void FlightArea::render(Tile& t) {
  const QFontMetricsF metrics(font_);
  const double text_width = std::max(metrics.horizontalAdvance(t.text), metrics.height() * 0.4);
  const int width = static_cast<int>(std::ceil(text_width)) + 2 * (kTilePadding + kLetterTileBorder);
  const int height = static_cast<int>(std::ceil(metrics.height())) + 2 * kLetterTileBorder;
  const qreal ratio = devicePixelRatioF();
  QPixmap picture(QSize(static_cast<int>(std::ceil(width * ratio)), static_cast<int>(std::ceil(height * ratio))));
  picture.setDevicePixelRatio(ratio);
  picture.fill(palette16(t.colours.background));
  QPainter p(&picture);
  const QColor fore = palette16(t.colours.foreground);
  p.setPen(QPen(fore, kLetterTileBorder));
  p.drawRect(QRectF(0.5, 0.5, width - 1.0, height - 1.0));
  p.setFont(font_);
  p.drawText(QRectF(0, 0, width, height), Qt::AlignCenter, t.text);
  p.end();
  t.picture = picture;
  const QSizeF size = t.picture.deviceIndependentSize();
  t.size = QSize(static_cast<int>(std::lround(size.width())), static_cast<int>(std::lround(size.height())));
}

QRect FlightArea::rect_of(const Tile& t) const {
  return QRect(static_cast<int>(std::lround(t.place.left)), static_cast<int>(std::lround(t.place.top)), t.size.width(),
               t.size.height());
}

void FlightArea::refresh(Tile& t, bool at_once) {
  const QRect was = t.painted;
  t.painted = t.shown ? rect_of(t) : QRect();
  if (at_once) {
    repaint(QRegion(was) + t.painted);
  } else {
    update(was);
    update(t.painted);
  }
}

void FlightArea::add_dirty(const QRect& rect) {
  const QRect visible = rect.intersected(this->rect());
  if (!visible.isEmpty()) dirty_.push_back(visible);
}

void FlightArea::flush_moves() {
  frame_timer_->stop();
  dirty_.clear();
  for (int i = 0; i < moved_; ++i) {
    Tile& t = tiles_[static_cast<std::size_t>(i)];
    if (!t.shown) continue;
    const QRect now = rect_of(t);
    if (now == t.painted) continue;
    add_dirty(t.painted);
    add_dirty(now);
    t.painted = now;
  }
  moved_ = 0;
  if (dirty_.empty()) return;
  // Two rectangles that overlap so much that their bounding rectangle is no
  // larger than both together are painted as that one rectangle: a region of
  // many overlapping rectangles breaks up into a great many small ones, and
  // both the painting and the copy to the screen cost something per piece.
  const auto area = [](const QRect& r) { return static_cast<qint64>(r.width()) * r.height(); };
  for (bool merged = true; merged;) {
    merged = false;
    for (std::size_t a = 0; a < dirty_.size(); ++a) {
      for (std::size_t b = a + 1; b < dirty_.size();) {
        const QRect both = dirty_[a].united(dirty_[b]);
        if (area(both) <= area(dirty_[a]) + area(dirty_[b])) {
          dirty_[a] = both;
          dirty_[b] = dirty_.back();
          dirty_.pop_back();
          merged = true;
        } else {
          ++b;
        }
      }
    }
  }
  // The region is joined up in pairs, then pairs of pairs: adding the
  // rectangles one by one to an ever larger region costs several times more.
  regions_.clear();
  for (const QRect& r : dirty_) regions_.emplace_back(r);
  while (regions_.size() > 1) {
    std::size_t kept = 0;
    for (std::size_t k = 0; k < regions_.size(); k += 2) {
      regions_[kept++] = k + 1 < regions_.size() ? regions_[k].united(regions_[k + 1]) : regions_[k];
    }
    regions_.resize(kept);
  }
  const QRegion region = regions_.front();
  since_flush_.restart();
  // Painted here and now, so that the painting shows the tiles exactly at
  // the places the region was worked out for.
  repaint(region);
}

void FlightArea::find_plain_rows() {
  const int rows = height();
  plain_rows_before_.assign(static_cast<std::size_t>(rows) + 1, 0);
  if (background_.alpha() != 255) return;
  const QImage image = backdrop_.toImage().convertToFormat(QImage::Format_RGB32);
  const QRgb plain = background_.rgb();
  std::vector<bool> device_plain(static_cast<std::size_t>(image.height()));
  for (int y = 0; y < image.height(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    device_plain[static_cast<std::size_t>(y)] = std::all_of(line, line + image.width(), [plain](QRgb c) { return c == plain; });
  }
  const qreal ratio = backdrop_.devicePixelRatio();
  for (int y = 0; y < rows; ++y) {
    const int first = static_cast<int>(std::floor(y * ratio));
    const int last = std::min(image.height(), static_cast<int>(std::ceil((y + 1) * ratio)));
    bool plain_row = true;
    for (int d = first; d < last; ++d) plain_row = plain_row && device_plain[static_cast<std::size_t>(d)];
    plain_rows_before_[static_cast<std::size_t>(y) + 1] = plain_rows_before_[static_cast<std::size_t>(y)] + (plain_row ? 1 : 0);
  }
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
    find_plain_rows();
  }
  // The shown tiles, bottom to top, with where they stand.
  painting_.clear();
  for (std::size_t i = 0; i < tiles_.size(); ++i)
    if (tiles_[i].shown) painting_.push_back({static_cast<int>(i), rect_of(tiles_[i])});
  QPainter p(this);
  // One rectangle of the region at a time, clipped to that rectangle alone.
  // Under a clip of several rectangles the raster engine draws pictures line
  // by line and hands every picture taller than about a hundred lines to its
  // thread pool, which costs far more in waking threads than the copying
  // itself; under a plain rectangle it copies the lines directly.
  for (const QRect& r : event->region()) {
    p.setClipRect(r);
    // Beneath the uppermost tile that covers the whole rectangle nothing
    // shows: neither the backdrop nor the tiles below it are drawn.
    std::size_t first = 0;
    bool covered = false;
    for (std::size_t k = painting_.size(); k-- > 0;) {
      if (painting_[k].second.contains(r)) {
        first = k;
        covered = true;
        break;
      }
    }
    if (covered) {
    } else if (plain_rows_before_[static_cast<std::size_t>(r.bottom()) + 1] -
                   plain_rows_before_[static_cast<std::size_t>(r.top())] ==
               r.height()) {
      // Only the background colour there: writing it costs half as much as
      // copying it from the backdrop.
      p.fillRect(r, background_);
    } else {
      p.drawPixmap(QRectF(r), backdrop_, QRectF(r.x() * ratio, r.y() * ratio, r.width() * ratio, r.height() * ratio));
    }
    for (std::size_t k = first; k < painting_.size(); ++k) {
      const QRect& tr = painting_[k].second;
      if (!tr.intersects(r)) continue;
      Tile& t = tiles_[static_cast<std::size_t>(painting_[k].first)];
      p.drawPixmap(tr.topLeft(), t.picture);
      // A tile that has moved since its last repaint was asked for, drawn
      // here because something else was repainted over it, has to be
      // painted over from there as well once its move is shown.
      if (tr != t.painted) t.painted = t.painted.united(tr);
    }
  }
}

void FlightArea::mousePressEvent(QMouseEvent* event) {
  const int i = tile_at(event->position().toPoint());
  if (i >= 0) emit tile_pressed(i, event->button());
}

void FlightArea::mouseDoubleClickEvent(QMouseEvent* event) { mousePressEvent(event); }

}  // namespace tallamor
