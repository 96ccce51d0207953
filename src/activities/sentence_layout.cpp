/*
 * Picks text sizes and computes rectangles for a sentence with an answer box in it.
 * lay_out_sentence pads the texts, measures them at the starting size, chooses one of three
 * arrangements, and then shrinks the text if a piece is too wide. The rectangles are built last,
 * from the final widths. Measuring is left to the caller's functions, so text_width must be set
 * before the call.
 */
#include "activities/sentence_layout.h"

#include <algorithm>

namespace tallamor {

int words_answer_size(int length, const std::function<bool(int size)>& fits) {
  if (length <= 13) return 48;
  if (length <= 19) return 36;
  if (length <= 25) return 28;
  // Beyond 25 characters the size depends on fits, tried from 28 down to 9; 8 is returned without
  // asking.
  for (int size = 28; size > 8; --size)
    if (fits(size)) return size;
  return 8;
}

QString sentence_head_text(const QString& head) {
  return head.endsWith(QLatin1Char(' ')) ? head : head + QLatin1Char(' ');
}

QString sentence_tail_text(const QString& tail) {
  return tail.startsWith(QLatin1Char(' ')) ? tail : QLatin1Char(' ') + tail;
}

SentenceLayout lay_out_sentence(const SentenceInput& in) {
  SentenceLayout out;
  out.head = sentence_head_text(in.head);
  out.tail = sentence_tail_text(in.tail);
  const double sw = in.client_width;
  const double bw = in.box_width;
  const double line_one = in.window_height * 0.65;
  const double line_two = in.window_height * 0.72;

  double wh = in.text_width(out.head, out.text_size);
  double wt = in.text_width(out.tail, out.text_size);
  double head_left = 0;
  double head_top = line_one;
  double tail_left = 0;
  double tail_top = line_one;
  double box_left = 0;
  double box_top = line_one;

  // With widths 200 and 300, a box of 100 and a window of 800, the margin is 100: head at 100, box
  // at 300, tail at 400.
  if (wh + wt + bw <= sw) {
    head_left = (sw - (wh + wt + bw)) / 2;
    box_left = head_left + wh;
    tail_left = box_left + bw;
  } else if (wh <= wt) {
    // The head and the box, then the tail alone.
    out.two_lines = true;
    // The floor of 0 keeps the start of an overlong line visible at the left edge.
    head_left = std::max(0.0, (sw - (wh + bw)) / 2);
    box_left = head_left + wh;
    tail_top = line_two;
    tail_left = std::max(0.0, (sw - wt) / 2);
  } else {
    // The head alone, then the box and the tail.
    out.two_lines = true;
    out.box_leads_second_line = true;
    head_left = std::max(0.0, (sw - wh) / 2);
    box_top = line_two;
    tail_top = line_two;
    box_left = std::max(0.0, (sw - (wt + bw)) / 2);
    tail_left = box_left + bw;
  }

  // A line still wider than the window shrinks its text step by step.
  for (int size = kSentenceTextSize - 1; size >= kSmallestSentenceTextSize; --size) {
    if (wh <= sw && wt <= sw) break;
    out.text_size = size;
    wh = in.text_width(out.head, size);
    wt = in.text_width(out.tail, size);
    if (out.box_leads_second_line) {
      box_left = std::max(0.0, (sw - (wt + bw)) / 2);
      tail_left = box_left + bw;
    } else {
      box_left = head_left + wh;
    }
  }

  // A zero or negative scale falls back to 15, which keeps the divisions below valid. At 15 the
  // frame starts 3 pixels left of the box and is 6.4 wider.
  const double tp = in.twips_per_pixel > 0 ? in.twips_per_pixel : 15;
  out.head_rect = QRectF(head_left, head_top, wh, 0);
  out.tail_rect = QRectF(tail_left, tail_top, wt, 0);
  out.box_rect = QRectF(box_left, box_top, bw, in.box_height);
  out.frame_rect = QRectF(box_left - 45 / tp, box_top - 64 / tp, bw + 96 / tp, in.box_height + 110 / tp);
  return out;
}

}  // namespace tallamor
