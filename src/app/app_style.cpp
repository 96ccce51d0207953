#include "app/app_style.h"

#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyleOption>
#include <QWidget>

namespace tallamor {

AppStyle::AppStyle() = default;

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

QIcon AppStyle::standardIcon(StandardPixmap icon, const QStyleOption* option, const QWidget* widget) const {
  if (icon == SP_ToolBarHorizontalExtensionButton || icon == SP_ToolBarVerticalExtensionButton) {
    const QPalette palette = option ? option->palette : widget ? widget->palette() : QPalette();
    const Qt::ArrowType direction = icon == SP_ToolBarHorizontalExtensionButton ? Qt::RightArrow : Qt::DownArrow;
    QIcon chevron;
    for (int size : {8, 16, 32}) chevron.addPixmap(extension_chevron(direction, size, palette.color(QPalette::ButtonText)));
    return chevron;
  }
  return QProxyStyle::standardIcon(icon, option, widget);
}

}  // namespace tallamor
