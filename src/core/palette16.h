#pragma once
// The sixteen standard colours, addressed by index 0..15. Every colour number
// of the activity windows, the report card and the Hall of Fame is an index
// into this table.
#include <QColor>
#include <array>

namespace tallamor {

inline constexpr std::array<QRgb, 16> kPalette16 = {
    qRgb(0, 0, 0),       // 0 black
    qRgb(0, 0, 128),     // 1 blue
    qRgb(0, 128, 0),     // 2 green
    qRgb(0, 128, 128),   // 3 cyan
    qRgb(128, 0, 0),     // 4 red
    qRgb(128, 0, 128),   // 5 magenta
    qRgb(128, 128, 0),   // 6 brown
    qRgb(192, 192, 192), // 7 light grey
    qRgb(128, 128, 128), // 8 grey
    qRgb(0, 0, 255),     // 9 light blue
    qRgb(0, 255, 0),     // 10 light green
    qRgb(0, 255, 255),   // 11 light cyan
    qRgb(255, 0, 0),     // 12 light red
    qRgb(255, 0, 255),   // 13 light magenta
    qRgb(255, 255, 0),   // 14 yellow
    qRgb(255, 255, 255), // 15 white
};

// The colour of index `index`; indices outside 0..15 wrap around.
inline QColor palette16(int index) { return QColor(kPalette16[static_cast<unsigned>(index) % 16u]); }

}  // namespace tallamor
