#pragma once
// Where the answer stands: the answer size of the Words activity by the
// length of the word, and the sentence of the sentence activities laid out
// around its answer box on one or two lines, shrunk when a line is still too
// wide. Plain geometry in pixels; the window measures the texts.
#include <QRectF>
#include <QString>
#include <functional>

namespace tallamor {

// The answer size (points) of the Words activity for a word of `length`
// characters: 48 up to 13, 36 up to 19, 28 up to 25. A longer word takes the
// largest size up to 28 at which `fits(size)` holds (the answer of its
// greatest length fits the window), at the least 8.
int words_answer_size(int length, const std::function<bool(int size)>& fits);

inline constexpr int kSentenceTextSize = 15;
inline constexpr int kSmallestSentenceTextSize = 8;
inline constexpr int kSentenceAnswerSize = 18;

struct SentenceInput {
  QString head;  // the sentence before its "*"
  QString tail;  // the sentence after it
  double client_width = 0;  // SW
  double window_height = 0;  // H
  double box_width = 0;  // the answer box: the word between two blanks in the answer font
  double box_height = 0;
  double twips_per_pixel = 15;
  // Width of a text in the sentence font of the given size.
  std::function<double(const QString& text, int size)> text_width;
};

struct SentenceLayout {
  QString head;  // the texts shown, set off from the answer by a blank each
  QString tail;
  int text_size = kSentenceTextSize;
  bool two_lines = false;
  bool box_leads_second_line = false;
  // Left, top and width of the two texts (their widths at text_size); the
  // window gives them the height of their font.
  QRectF head_rect;
  QRectF tail_rect;
  QRectF box_rect;
  QRectF frame_rect;  // the border drawn around the answer box
};

SentenceLayout lay_out_sentence(const SentenceInput& in);

// A head ends in a blank and a tail begins with one (an empty head becomes
// one blank).
QString sentence_head_text(const QString& head);
QString sentence_tail_text(const QString& tail);

}  // namespace tallamor
