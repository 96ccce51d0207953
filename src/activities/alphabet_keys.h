#pragma once
// The keys of the on-screen alphabet: A to Z, then every other character the
// words being practised need (accented letters, ß, apostrophe, blank, hyphen,
// digits ...), so that every word can be answered with the mouse alone. A
// letter with two cases is one key, named by its lower-case form.
#include <QChar>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace tallamor {

// The characters beyond a to z that `words` hold, each once: a letter with
// two cases by its lower-case form. Letters come first, then the other
// characters, each group in character-code order, so the keys stand in the
// same places however the words are shuffled. Unprintable characters and
// halves of a surrogate pair are left out.
QList<QChar> extra_alphabet_keys(const QStringList& words);

// The 26 letters a to z followed by extra_alphabet_keys(words).
QList<QChar> alphabet_keys(const QStringList& words);

// A key's caption by Alphabet Display (0 upper case, 1 lower case, 2 both, as
// "aA"). A character without two cases shows itself whatever the setting;
// the blank shows as "␣" so that its key can be seen.
QString alphabet_caption(QChar key, int alphabet_case);

// What a click on a key adds to the answer: the upper-case form after a right
// click, the lower-case form after a left click; a character without two
// cases is added as it is.
QChar alphabet_character(QChar key, bool right_button);

// The tiles of `count` keys in two rows across the top of a window
// `client_width` wide and `window_height` high: as many columns as the keys
// need, at least 13; each tile client_width / (columns - 0.1) wide and
// window_height * 0.15 high; column j at client_width / columns * j, row 0 at
// the top and row 1 one tile height lower. With 26 keys this is two rows of
// 13, A to M above N to Z.
std::vector<QRectF> alphabet_tile_rects(int count, double client_width, double window_height);

// The largest whole point size, at most `wanted` and at least 1, at which
// `caption_size`(size) fits inside `room`.
int fitting_point_size(int wanted, const QSizeF& room, const std::function<QSizeF(int)>& caption_size);

}  // namespace tallamor
