/*
 * Writes the results of one play as text in two layouts, one for the window and one for a printed
 * page, both through a CardWriter. The writer's position, font and colour carry over from call to
 * call, so the order of the calls is the layout, and a moved line shifts what follows it. Both
 * layouts split the words with words_where and look up hints by the same word index. Printing lays
 * out the whole paper card first and then paints the collected texts.
 */
#include "records/report_card.h"

#include <QPainter>
#include <QPrinter>
#include <cmath>

#include "core/app_settings.h"
#include "records/card_writer.h"
#include "records/data_log.h"

namespace tallamor {

// The date is fixed here, so a card still open after midnight prints the day it was made.
ReportCard report_card_of(const ActivityTally& tally, const AppSettings& settings, const QString& name) {
  return {tally, option_setting(settings), settings.list_path, name, QDate::currentDate()};
}

namespace {

// Numbers are written the classic way: a blank in front and, on the result
// lines, one after.
QString spaced_number(int value) { return QLatin1Char(' ') + QString::number(value); }

// Returns indices, not words, because the hint flags are looked up by the same index. The shorter
// of word_count and word_correct bounds the loop: a count of 10 with 8 results looks at 0 to 7
// only. The callers index tally.words with these values unchecked, so words must reach at least as
// far.
std::vector<int> words_where(const ActivityTally& tally, bool correct) {
  std::vector<int> indices;
  const int n = std::min<int>(tally.word_count, static_cast<int>(tally.word_correct.size()));
  for (int i = 0; i < n; ++i)
    if (tally.word_correct[i] == correct) indices.push_back(i);
  return indices;
}

// A word past the end of word_hinted counts as not hinted, so that list may be shorter than the
// words.
bool hinted(const ActivityTally& tally, int i) {
  return i < static_cast<int>(tally.word_hinted.size()) && tally.word_hinted[i];
}

// The words of one section of the screen card, two to a line.
void screen_words(CardWriter& w, const ReportCard& card, const std::vector<int>& indices) {
  // k is the place within the section and decides the column; i is the word's index in the tally.
  for (std::size_t k = 0; k < indices.size(); ++k) {
    const int i = indices[k];
    w.print(QLatin1Char(' ') + card.tally.words[i] + (hinted(card.tally, i) ? QStringLiteral("*") : QString()));
    w.next_zone();
    if (k % 2 == 0) {
      w.set_x(4800);
    } else {
      w.line_end();
    }
  }
  // After an odd count the last row is still open: with 3 words, k = 2 moved to the second column
  // without ending the line.
  if (indices.size() % 2 == 1) w.line_end();
  w.line_end();
}

// A small legend just below the line of the heading before it, after which
// the words' font comes back and the line ends.
void screen_legend(CardWriter& w, const QString& legend) {
  const double y = w.y();
  w.set_point_size(8);
  w.set_bold(false);
  w.set_y(y + 60);
  w.print(legend);
  // The height is put back before line_end, so the next line follows from the heading and not from
  // the lowered legend. The bold 13.5 restored below repeats what write_screen_card sets for the
  // heading, so the two must change together.
  w.set_y(y);
  w.set_bold(true);
  w.set_point_size(13.5);
  w.line_end();
}

}  // namespace

void write_screen_card(CardWriter& w, const ReportCard& card, double window_width_twips) {
  const bool search = is_word_search(card.tally);
  // The title grows with the window: an outer width of 9600 twips gives 29.76 points.
  w.set_point_size(window_width_twips * 0.0031);
  w.set_bold(true);

  // The title with its shadow.
  w.move_to(75, 75);
  w.set_colour(0);
  w.print(QStringLiteral("Report Card"));
  w.line_end();
  w.set_colour(10);
  w.move_to(0, 0);
  w.print(QStringLiteral("Report Card  "));

  w.set_colour(0);
  w.set_y(500);
  w.set_point_size(8);
  w.set_bold(false);
  w.print(QStringLiteral("Tallamor Board of Education"));
  w.line_end();

  w.set_bold(true);
  w.set_colour(13);
  w.line_end();
  // A fixed height, so the word list starts at the same place whatever size the title has; below
  // this the card flows line by line.
  w.set_y(1340);
  w.set_point_size(13.5);
  w.print(QStringLiteral(" Words Spelled Correctly  "));
  w.set_colour(0);
  // Word Search has no legend here, but the call is still needed, since it also ends the heading's
  // line.
  screen_legend(w, search ? QString() : QStringLiteral("* Needed Hint"));
  screen_words(w, card, words_where(card.tally, true));

  const std::vector<int> misspelled = words_where(card.tally, false);
  if (!misspelled.empty()) {
    w.set_colour(9);
    w.print(QStringLiteral(" Misspelled Words  "));
    w.set_colour(0);
    screen_legend(w, QStringLiteral("* Hint Given Before First Attempt"));
    screen_words(w, card, misspelled);
  }

  w.set_point_size(15);
  w.set_colour(12);
  if (search) {
    // Each number brings its own leading blank, so 12, 5 and 2 read " 12 Words - 5 Attempts - 2
    // Hint(s)". The blanks at the end keep the name, printed next on the same line, apart.
    w.print(spaced_number(card.tally.word_count) + QStringLiteral(" Words -") + spaced_number(card.tally.search_attempts) +
            QStringLiteral(" Attempts -") + spaced_number(card.tally.search_hints) + QStringLiteral(" Hint(s)     "));
  } else {
    w.print(QStringLiteral(" Score = ") + spaced_number(tally_score(card.tally)) + QStringLiteral(" %     "));
  }
  w.set_colour(9);
  w.print(card.name);
  w.line_end();
}

QString paper_option_text(const OptionSetting& option) {
  switch (option.kind) {
    case OptionSetting::Kind::VoiceOnly: return QStringLiteral("Voice Only");
    case OptionSetting::Kind::FlashWord:
      return QStringLiteral("Flash Word /") + spaced_number(option.flash_delay) + QStringLiteral(" Second(s)");
    case OptionSetting::Kind::WordPreview: return QStringLiteral("Word Preview");
    // Leaves the switch instead of returning, so a kind outside the listed ones also reads "Word
    // View".
    case OptionSetting::Kind::WordView: break;
  }
  return QStringLiteral("Word View");
}

namespace {

// Rows are brought back to the margin only between pairs, so the caller sets the margin before the
// first row and again after the section.
void paper_words(CardWriter& w, const ReportCard& card, const std::vector<int>& indices, double margin,
                 double half_page) {
  for (std::size_t k = 0; k < indices.size(); ++k) {
    const int i = indices[k];
    w.print(card.tally.words[i] + (hinted(card.tally, i) ? QStringLiteral(" *") : QString()));
    w.next_zone();
    if (k % 2 == 0) {
      w.set_x(half_page);
    } else {
      w.line_end();
      w.set_x(margin);
    }
  }
  if (indices.size() % 2 == 1) w.line_end();
  w.line_end(2);
}

}  // namespace

void write_paper_card(CardWriter& w, const ReportCard& card, double page_width) {
  const bool search = is_word_search(card.tally);
  // A page 11520 twips wide gives a margin of 460 (460.8 rounded down) and a second column at
  // 5760.
  const double margin = std::floor(0.04 * page_width);
  const double half_page = page_width / 2;

  w.line_end();
  w.set_x(margin);
  w.print(kTitle.toUpper() + QStringLiteral(" -  ") + card.tally.activity_title + QStringLiteral(" -  REPORT CARD -  ") +
          card_date_text(card.date));
  w.line_end(3);

  w.set_x(margin);
  w.print(QStringLiteral("Words Spelled Correctly") + (search ? QString() : QStringLiteral("  (* needed hint)")));
  w.line_end(2);
  w.set_x(margin);
  paper_words(w, card, words_where(card.tally, true), margin, half_page);

  const std::vector<int> misspelled = words_where(card.tally, false);
  if (!misspelled.empty()) {
    w.set_x(margin);
    w.print(QStringLiteral("Misspelled Words  (* hint given before first attempt)"));
    w.line_end(2);
    w.set_x(margin);
    paper_words(w, card, misspelled, margin, half_page);
  }

  w.set_x(margin);
  if (search) {
    w.print(spaced_number(card.tally.word_count) + QStringLiteral(" Words -") + spaced_number(card.tally.search_attempts) +
            QStringLiteral(" Attempts -") + spaced_number(card.tally.search_hints) + QStringLiteral(" Hint(s)"));
  } else {
    w.print(QStringLiteral("Score = ") + spaced_number(tally_score(card.tally)) + QStringLiteral(" %"));
  }
  w.line_end();
  w.line_end(3);

  if (!search) {
    w.set_x(margin);
    w.print(QStringLiteral("Option Setting = ") + paper_option_text(card.option));
    w.line_end();
  }
  w.line_end();
  w.set_x(margin);
  w.print(QStringLiteral("Spelling List: ") + card.list_path);
  w.line_end();
  w.line_end();
  w.set_x(margin);
  w.print(card.name);
  w.line_end();
}

bool print_report_card(QPrinter& printer, const ReportCard& card) {
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  // A twip is 1/1440 inch. At 600 dots per inch that is about 0.417 pixels, so a printable width
  // of 4800 pixels becomes 11520 twips.
  const double pixels_per_twip = printer.resolution() / 1440.0;
  const double page_width = printer.pageLayout().paintRectPixels(printer.resolution()).width() / pixels_per_twip;
  QFont font(QStringLiteral("Arial"));
  font.setPointSizeF(12);
  // The layout uses the printer as its device and the same scale as the painting below, so both
  // agree on positions.
  CardWriter writer(&printer, pixels_per_twip, pixels_per_twip, font);
  write_paper_card(writer, card, page_width);
  paint_card_texts(painter, writer.texts(), pixels_per_twip, pixels_per_twip);
  // Ended explicitly, because both its result and the printer's state afterwards decide what is
  // returned.
  const bool ended = painter.end();
  return ended && printer.printerState() != QPrinter::Error && printer.printerState() != QPrinter::Aborted;
}

}  // namespace tallamor
