/*
 * Measures the contrast between two colours and finds a substitute when a text colour is too close
 * to its background. Channels are linearised, weighted into a luminance and compared as a ratio,
 * and both substitute searches accept a candidate by that same ratio. One search picks from a
 * fixed palette, the other varies only the lightness.
 */
#include "core/colour_contrast.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/palette16.h"

namespace tallamor {

namespace {

double linear(int channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// At most 3 * 255 * 255 = 195075, so an int holds it; the root is not needed for comparing.
int distance_squared(QRgb a, QRgb b) {
  const int r = qRed(a) - qRed(b);
  const int g = qGreen(a) - qGreen(b);
  const int bl = qBlue(a) - qBlue(b);
  return r * r + g * g + bl * bl;
}

}  // namespace

double relative_luminance(const QColor& colour) {
  const QColor c = colour.toRgb();
  return 0.2126 * linear(c.red()) + 0.7152 * linear(c.green()) + 0.0722 * linear(c.blue());
}

double contrast_ratio(const QColor& a, const QColor& b) {
  const double la = relative_luminance(a);
  const double lb = relative_luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool readable(const QColor& text, const QColor& back) { return contrast_ratio(text, back) >= kReadableContrast; }

QColor readable_text_colour(const QColor& wanted, const QColor& back) {
  if (readable(wanted, back)) return wanted;
  QRgb best = kPalette16[0];
  int best_distance = std::numeric_limits<int>::max();
  for (QRgb candidate : kPalette16) {
    if (!readable(QColor(candidate), back)) continue;
    const int d = distance_squared(candidate, wanted.rgb());
    // Strictly less, so of two equally near candidates the earlier palette entry stays.
    if (d < best_distance) {
      best_distance = d;
      best = candidate;
    }
  }
  // Black or white is readable on every colour, so a candidate is always found.
  return QColor(best);
}

QColor readable_shade(const QColor& wanted, const QColor& back) {
  if (readable(wanted, back)) return wanted;
  const QColor hsl = wanted.toHsl();
  const int lightness = hsl.lightness();
  for (int step = 1; step <= 255; ++step) {
    // Works outwards with the darker side first: from lightness 200 it tries 199, 201, 198, 202
    // and so on, so the first readable hit is the nearest.
    for (int l : {lightness - step, lightness + step}) {
      if (l < 0 || l > 255) continue;
      const QColor candidate = QColor::fromHsl(hsl.hslHue(), hsl.hslSaturation(), l).toRgb();
      if (readable(candidate, back)) return candidate;
    }
  }
  // Black and white cannot both fail: at a background luminance of 0.18 black gives 0.23 / 0.05 =
  // 4.6 and white 1.05 / 0.23, about 4.57.
  return readable(QColor(Qt::black), back) ? QColor(Qt::black) : QColor(Qt::white);
}

}  // namespace tallamor
