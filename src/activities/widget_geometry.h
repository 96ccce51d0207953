#pragma once
// Windows laid out in floating point (fractions of the screen) place their
// widgets on whole pixels, rounded to the nearest.
#include <QWidget>
#include <cmath>

namespace tallamor {

inline int rounded(double value) { return static_cast<int>(std::lround(value)); }

inline void place(QWidget* widget, double left, double top, double width, double height) {
  widget->setGeometry(rounded(left), rounded(top), rounded(width), rounded(height));
}

}  // namespace tallamor
