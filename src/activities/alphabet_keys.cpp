/*
 * Works out the on-screen alphabet: which keys the words need, what each one shows, what a click
 * on it adds, and how tiles and captions are sized. Captions and typed characters both start from
 * the key and ask has_two_cases, so the two agree on which keys have a capital.
 */
#include "activities/alphabet_keys.h"

#include <QSet>
#include <algorithm>
#include <cmath>

namespace tallamor {

namespace {

// Two cases that map onto each other (not, say, the micro sign, whose capital
// is a Greek letter of its own).
bool has_two_cases(QChar c) {
  // For ß the single-character toUpper gives ß again, so both forms are equal and it counts as a
  // character without two cases.
  const QChar lower = c.toLower();
  const QChar upper = c.toUpper();
  return lower != upper && lower.toUpper() == upper && upper.toLower() == lower;
}

// A letter's key is its lower-case form.
QChar key_of(QChar c) { return has_two_cases(c) ? c.toLower() : c; }

bool plain_letter(QChar key) { return key >= QLatin1Char('a') && key <= QLatin1Char('z'); }

}  // namespace

QList<QChar> extra_alphabet_keys(const QStringList& words) {
  QSet<QChar> seen;
  QList<QChar> letters;
  QList<QChar> others;
  for (const QString& word : words) {
    for (QChar c : word) {
      if (c.isSurrogate() || !c.isPrint()) continue;
      const QChar key = key_of(c);
      // É and é both become é, so whichever comes second is dropped here; a to z are left to
      // alphabet_keys, which puts them first.
      if (plain_letter(key) || seen.contains(key)) continue;
      seen.insert(key);
      (key.isLetter() ? letters : others).append(key);
    }
  }
  std::sort(letters.begin(), letters.end());
  std::sort(others.begin(), others.end());
  return letters + others;
}

QList<QChar> alphabet_keys(const QStringList& words) {
  QList<QChar> keys;
  for (char c = 'a'; c <= 'z'; ++c) keys.append(QLatin1Char(c));
  return keys + extra_alphabet_keys(words);
}

QString alphabet_caption(QChar key, int alphabet_case) {
  if (key == QLatin1Char(' ')) return QStringLiteral("\u2423");
  if (!has_two_cases(key)) return QString(key);
  if (alphabet_case == 1) return QString(key.toLower());
  if (alphabet_case == 2) return QString(key.toLower()) + key.toUpper();
  return QString(key.toUpper());
}

QChar alphabet_character(QChar key, bool right_button) {
  if (!has_two_cases(key)) return key;
  return right_button ? key.toUpper() : key.toLower();
}

std::vector<QRectF> alphabet_tile_rects(int count, double client_width, double window_height) {
  std::vector<QRectF> rects;
  if (count <= 0) return rects;
  // Halving rounds up so that two rows always suffice: 29 keys give 15 columns, 15 tiles above and
  // 14 below.
  const int columns = std::max(13, (count + 1) / 2);
  const double step = client_width / columns;
  // Slightly wider than the step, so neighbours overlap and rounding leaves no gap: 13 columns
  // over 1290 give a step of about 99.2 and a width of 100.
  const double width = client_width / (columns - 0.1);
  const double height = window_height * 0.15;
  for (int i = 0; i < count; ++i)
    rects.emplace_back(step * (i % columns), height * (i / columns), width, height);
  return rects;
}

int fitting_point_size(int wanted, const QSizeF& room, const std::function<QSizeF(int)>& caption_size) {
  int size = std::max(1, wanted);
  // Size 1 is returned without being measured, even when the room is too small for it.
  while (size > 1) {
    const QSizeF need = caption_size(size);
    if (need.width() <= room.width() && need.height() <= room.height()) break;
    --size;
  }
  return size;
}

}  // namespace tallamor
