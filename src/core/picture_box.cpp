/*
 * Keeps a picture either as an SVG renderer or as a pixmap and paints it into the widget's
 * rectangle. set_picture empties both holders and then fills one, so painting and picture_size can
 * choose by whether svg_ is set.
 */
#include "core/picture_box.h"

#include <QPainter>
#include <QSvgRenderer>

namespace tallamor {

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) { setAttribute(Qt::WA_TranslucentBackground); }

// Defined here because destroying the unique_ptr needs the complete QSvgRenderer, which the header
// only declares.
PictureBox::~PictureBox() = default;

bool PictureBox::set_picture(const QString& path) {
  // Clearing first means that a failed load leaves an empty box and path, not the earlier picture.
  clear_picture();
  if (path.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive)) {
    auto renderer = std::make_unique<QSvgRenderer>(path);
    if (!renderer->isValid()) return false;
    svg_ = std::move(renderer);
  } else {
    QPixmap pixmap(path);
    if (pixmap.isNull()) return false;
    pixmap_ = pixmap;
  }
  path_ = path;
  update();
  return true;
}

void PictureBox::clear_picture() {
  svg_.reset();
  pixmap_ = QPixmap();
  path_.clear();
  update();
}

bool PictureBox::has_picture() const { return svg_ != nullptr || !pixmap_.isNull(); }

void PictureBox::set_stretch(bool stretch) {
  stretch_ = stretch;
  update();
}

QSize PictureBox::picture_size() const {
  if (svg_) return svg_->defaultSize();
  return pixmap_.size();
}

QRectF PictureBox::target_rect(QSizeF natural) const {
  const QRectF box = rect();
  if (stretch_ || natural.isEmpty()) return box;
  // A 200 x 100 picture in a 100 x 100 box becomes 100 x 50 with its top at 25.
  const QSizeF fitted = natural.scaled(box.size(), Qt::KeepAspectRatio);
  return QRectF(box.center() - QPointF(fitted.width() / 2, fitted.height() / 2), fitted);
}

void PictureBox::paintEvent(QPaintEvent*) {
  if (!has_picture()) return;
  QPainter painter(this);
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.setRenderHint(QPainter::Antialiasing);
  if (svg_) {
    svg_->render(&painter, target_rect(svg_->viewBoxF().size()));
  } else {
    painter.drawPixmap(target_rect(pixmap_.size()), pixmap_, pixmap_.rect());
  }
}

}  // namespace tallamor
