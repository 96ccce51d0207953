#pragma once
// Colours and fonts of windows, panels and labels, set the one way the
// program does.
#include <QColor>
#include <QFont>
#include <QPalette>
#include <QWidget>

namespace tallamor {

// The widget paints its whole area in `colour`.
inline void set_background(QWidget* widget, const QColor& colour) {
  QPalette pal = widget->palette();
  pal.setColor(QPalette::Window, colour);
  widget->setPalette(pal);
  widget->setAutoFillBackground(true);
}

// The widget's text (labels, captions) is drawn in `colour`.
inline void set_text_colour(QWidget* widget, const QColor& colour) {
  QPalette pal = widget->palette();
  pal.setColor(QPalette::WindowText, colour);
  widget->setPalette(pal);
}

// Arial (Liberation Sans where Arial itself is missing) at a point size.
inline QFont arial(double points, bool bold = false, bool italic = false) {
  QFont font(QStringLiteral("Arial"));
  font.setPointSizeF(points);
  font.setBold(bold);
  font.setItalic(italic);
  return font;
}

}  // namespace tallamor
