#include "app/main_window_layout.h"

#include <algorithm>
#include <cmath>

namespace tallamor {

namespace {

// Below this the captions stop shrinking (only an area smaller than the
// window's minimum needs more).
constexpr double kSmallestCaptionPoints = 8.0;

// A rectangle from its four edges, each rounded on its own, so that two
// rectangles whose edges are apart in floating point never share a pixel.
QRect from_edges(double left, double top, double right, double bottom) {
  const int l = static_cast<int>(std::lround(left));
  const int t = static_cast<int>(std::lround(top));
  const int r = static_cast<int>(std::lround(right));
  const int b = static_cast<int>(std::lround(bottom));
  return QRect(l, t, std::max(1, r - l), std::max(1, b - t));
}

}  // namespace

MainWindowLayout main_window_layout(QSize area, int theme, double twips_per_pixel, const CaptionMeasure& measure,
                                    QSize stop_button) {
  MainWindowLayout out;
  const double SW = area.width();
  const double SH = area.height();
  const double pad = std::max(4.0, std::floor(0.01 * std::min(SW, SH)));
  const double column = SW / 3.0;
  const double x[4] = {0.0, column, 2.0 * column, SW};

  // The captions' size: shrunk until they fit (text does not scale exactly
  // with its size, so each step measures again).
  const double widest_allowed = column - 2.0 * pad;
  const double tallest_allowed = SH / 12.0;
  double points = 0.0025 * SW * twips_per_pixel;
  std::array<QSize, 6> sizes{};
  int tallest = 1;
  for (int attempt = 0;; ++attempt) {
    int widest = 1;
    tallest = 1;
    for (int i = 0; i < 6; ++i) {
      sizes[i] = measure(i, points);
      widest = std::max(widest, sizes[i].width());
      tallest = std::max(tallest, sizes[i].height());
    }
    const double scale = std::min({1.0, widest_allowed / widest, tallest_allowed / tallest});
    if (scale >= 1.0 || points <= kSmallestCaptionPoints || attempt == 11) break;
    points = std::max(kSmallestCaptionPoints, points * std::min(scale, 0.98));
  }
  out.caption_points = points;
  const double caption_h = tallest;
  auto caption_at = [&](int index, int col, double top) {
    const QSize s = sizes[index];
    out.captions[index] = QRect(static_cast<int>(std::lround(x[col] + (column - s.width()) / 2.0)),
                                static_cast<int>(std::lround(top)), s.width(), s.height());
  };

  // The rows and the button's strip between them.
  const double strip = stop_button.height() + 2.0 * pad;
  const double top_h = std::round(0.45 * (SH - strip));
  const double bottom_top = top_h + strip;

  // Above: Join's caption over its picture; Scramble and Search under theirs.
  caption_at(5, 1, pad);
  out.pictures[5] = from_edges(x[1] + pad, 2.0 * pad + caption_h, x[2] - pad, top_h - pad);
  const double upper_bottom = top_h - 2.0 * pad - caption_h;
  out.pictures[4] = from_edges(x[2] + pad, pad, x[3] - pad, upper_bottom);
  caption_at(4, 2, top_h - pad - caption_h);
  // The Default theme shares the Scramble column between its two pictures,
  // the first the smaller, as wide as 0.42 of the column and 0.63 as tall.
  const double split = x[0] + pad + 0.42 * (column - 2.0 * pad);
  out.pictures[6] = from_edges(split + pad / 2.0, pad, x[1] - pad, upper_bottom);
  out.pictures[2] = theme == 0 ? from_edges(x[0] + pad, pad, split - pad / 2.0, pad + 0.63 * (upper_bottom - pad))
                               : from_edges(x[0] + pad, pad, x[1] - pad, upper_bottom);
  caption_at(2, 0, top_h - pad - caption_h);

  // Below: Sentence _, Words and Sentence ?, each caption under its picture.
  const double lower_bottom = SH - 2.0 * pad - caption_h;
  const int lower[3] = {1, 0, 3};
  for (int col = 0; col < 3; ++col) {
    out.pictures[lower[col]] = from_edges(x[col] + pad, bottom_top + pad, x[col + 1] - pad, lower_bottom);
    caption_at(lower[col], col, SH - pad - caption_h);
  }

  out.stop_button = QRect(static_cast<int>(std::lround((SW - stop_button.width()) / 2.0)),
                          static_cast<int>(std::lround(top_h + pad)), stop_button.width(), stop_button.height());
  return out;
}

QSize restored_window_size(QSize available, QSize minimum) {
  const QSize three_quarters(available.width() * 3 / 4, available.height() * 3 / 4);
  return three_quarters.expandedTo(minimum).boundedTo(available);
}

}  // namespace tallamor
