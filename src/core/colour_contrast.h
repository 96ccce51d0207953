#pragma once
// How readable text of one colour is on another: the contrast ratio of the two
// colours' relative luminances (sRGB channels linearised), from 1:1 for equal
// colours to 21:1 for black on white. Text is readable from 4.5:1 on.
#include <QColor>

namespace tallamor {

inline constexpr double kReadableContrast = 4.5;

// The relative luminance 0..1 of an sRGB colour.
double relative_luminance(const QColor& colour);
// (lighter + 0.05) / (darker + 0.05), whichever order the colours come in.
double contrast_ratio(const QColor& a, const QColor& b);
// Whether text in `text` can be read on `back`: a ratio of at least 4.5.
bool readable(const QColor& text, const QColor& back);
// `wanted` when it is readable on `back`, else the readable one of the sixteen
// standard colours nearest to `wanted` (by distance in red, green and blue).
QColor readable_text_colour(const QColor& wanted, const QColor& back);
// `wanted` when it is readable on `back`, else the readable colour of the same
// hue and saturation whose lightness (HSL, 0..255) is nearest to `wanted`'s:
// a yellow stays a yellow, only darker or lighter. Black and white, the ends
// of every hue, are readable on one side or the other, so one is always found;
// between two equally near the darker is taken.
QColor readable_shade(const QColor& wanted, const QColor& back);

}  // namespace tallamor
