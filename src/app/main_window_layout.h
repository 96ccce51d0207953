#pragma once
// Where the main window places its six activity pictures (and the second
// Word Scramble picture), their captions and the stop-sound button, from the
// size of its drawing area alone.
//
// The pictures stand in two rows of three columns: Scramble, Join and Search
// above; Sentence _, Words and Sentence ? below. Each caption sits in its
// picture's column, above the Join picture and below every other picture,
// and the stop-sound button sits centred in a strip of its own between the
// rows. The captions start at 0.0025 of the area's width in twips and shrink
// until the widest fits its column and the tallest takes no more than a
// twelfth of the area's height, so that at any size no caption covers a
// picture, another caption or the button, and none runs past the edge.
#include <QRect>
#include <QSize>
#include <array>
#include <functional>

namespace tallamor {

struct MainWindowLayout {
  double caption_points = 0;        // font size of the six captions
  std::array<QRect, 7> pictures{};  // picture i; 6 is the second Word Scramble picture
  std::array<QRect, 6> captions{};  // caption i, by ActivityKind
  QRect stop_button;
};

// The size of a label holding caption `index` (0..5) at `points`.
using CaptionMeasure = std::function<QSize(int index, double points)>;

// The smallest drawing area at which every picture and caption is shown
// whole with captions still large enough for a child to read; a 640 x 480
// screen holds it with the window's frame and menu bar.
inline constexpr QSize kMinimumDrawingArea(600, 400);

// The layout of a drawing area of `area` pixels for the pictures of
// `theme` (0 Default, whose Scramble column holds two pictures; 1 and 2 one
// picture there). `twips_per_pixel` converts the area's width to twips for
// the captions' starting size; `stop_button` is the button's own size.
MainWindowLayout main_window_layout(QSize area, int theme, double twips_per_pixel, const CaptionMeasure& measure,
                                    QSize stop_button);

// The size the main window takes when it is not maximised: three quarters of
// the screen's available size, never below `minimum` nor above the screen.
QSize restored_window_size(QSize available, QSize minimum);

}  // namespace tallamor
