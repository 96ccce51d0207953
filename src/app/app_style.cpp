#include "app/app_style.h"

#include <QIcon>
#include <QIconEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyleOption>
#include <QWidget>

namespace tallamor {

AppStyle::AppStyle() = default;

namespace {

// The chevron of a tool bar's or a menu bar's extension button, pointing
// along `direction` (Qt::RightArrow or Qt::DownArrow), `size` pixels square.
QPixmap extension_chevron(Qt::ArrowType direction, int size, const QColor& colour) {
  QPixmap pixmap(size, size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  if (direction == Qt::DownArrow) {
    painter.translate(size, 0);
    painter.rotate(90);
  }
  // Two ">" strokes side by side.
  QPen pen(colour, qMax(1.0, size / 8.0), Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
  painter.setPen(pen);
  const double s = size;
  for (double left : {0.2 * s, 0.5 * s}) {
    QPainterPath stroke;
    stroke.moveTo(left, 0.25 * s);
    stroke.lineTo(left + 0.25 * s, 0.5 * s);
    stroke.lineTo(left, 0.75 * s);
    painter.drawPath(stroke);
  }
  return pixmap;
}

// Draws the chevron at whatever size it is asked for, when it is asked for:
// the extension button it belongs to shows only when a bar is too narrow for
// its entries.
class ChevronIconEngine : public QIconEngine {
 public:
  ChevronIconEngine(Qt::ArrowType direction, const QColor& colour) : direction_(direction), colour_(colour) {}
  void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State) override {
    const int size = qMin(rect.width(), rect.height());
    const QColor colour = mode == QIcon::Disabled ? QColor(Qt::gray) : colour_;
    painter->drawPixmap(rect.x() + (rect.width() - size) / 2, rect.y() + (rect.height() - size) / 2,
                        extension_chevron(direction_, size, colour));
  }
  QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
    QPixmap pixmap(size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    paint(&painter, QRect(QPoint(0, 0), size), mode, state);
    return pixmap;
  }
  QIconEngine* clone() const override { return new ChevronIconEngine(direction_, colour_); }

 private:
  Qt::ArrowType direction_;
  QColor colour_;
};

}  // namespace

QIcon AppStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const {
  if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton) {
    const QPalette palette = option ? option->palette : widget ? widget->palette() : QPalette();
    const Qt::ArrowType direction = icon == SP_ToolBarHorizontalExtensionButton ? Qt::RightArrow : Qt::DownArrow;
    return QIcon(new ChevronIconEngine(direction, palette.color(QPalette::ButtonText)));
  }
  return QProxyStyle::standardIcon(icon, option, widget);
}

}  // namespace tallamor
