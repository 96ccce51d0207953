#pragma once
// Window geometry is reckoned in twips, 1440 to the inch, from the screen's
// logical resolution (15 twips to the pixel at 96 DPI).
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <cmath>

namespace tallamor {

inline double twips_per_pixel(const QWidget* widget = nullptr) {
  const QScreen* screen = widget && widget->screen() ? widget->screen() : QGuiApplication::primaryScreen();
  const double dpi = screen ? screen->logicalDotsPerInchX() : 96.0;
  return 1440.0 / (dpi > 0 ? dpi : 96.0);
}

inline int to_pixels(double twips, const QWidget* widget = nullptr) {
  return static_cast<int>(std::lround(twips / twips_per_pixel(widget)));
}

inline double to_twips(int pixels, const QWidget* widget = nullptr) { return pixels * twips_per_pixel(widget); }

}  // namespace tallamor
