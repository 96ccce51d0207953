#pragma once
// Colours and fonts of windows, panels and labels, set the one way the
// program does.
#include <QColor>
#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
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

// The monospaced family of answer boxes and letter tiles: Courier New where it
// is installed, else its metric-compatible twin Liberation Mono (or another
// Courier-like face), else the system's fixed-pitch font; never a proportional
// one. Picked once per run from the fonts actually installed, so that every
// widget of a run draws and measures with the same face.
inline QString courier_family() {
  static const QString family = [] {
    for (const char* name : {"Courier New", "Liberation Mono", "Cousine", "Nimbus Mono PS", "DejaVu Sans Mono"}) {
      const QString candidate = QString::fromLatin1(name);
      if (QFontDatabase::hasFamily(candidate) && QFontDatabase::isFixedPitch(candidate)) return candidate;
    }
    return QFontInfo(QFontDatabase::systemFont(QFontDatabase::FixedFont)).family();
  }();
  return family;
}

// Courier New (see courier_family) at a point size.
inline QFont courier_new(double points, bool bold = false) {
  QFont font(courier_family());
  font.setStyleHint(QFont::TypeWriter, QFont::PreferMatch);
  font.setFixedPitch(true);
  font.setPointSizeF(points);
  font.setBold(bold);
  return font;
}

}  // namespace tallamor
