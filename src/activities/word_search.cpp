/*
 * Runs one play of the puzzle: it builds a letter grid from the word list, turns pairs of clicks
 * into found words, and gives hints, new grids, reading aloud and a printout on request. A left
 * click goes from the event filter to click_cell, which asks the grid what the line between two
 * cells spells and then recolours the cells and the list. The stored colour indices double as the
 * play's memory: a cell counts as found while its letter colour is kFound, and both hint and
 * printout read that back. Cells must be laid out before the other controls, whose places derive
 * from the panel's edges.
 */
#include "activities/word_search.h"

#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QPrinter>
#include <QTimer>
#include <QToolButton>
#include <QFontMetricsF>
#include <algorithm>
#include <cmath>
#include <utility>

#include "activities/widget_geometry.h"
#include "activities/ws_difflvl_form.h"
#include "core/app_settings.h"
#include "core/busy_pointer.h"
#include "core/message_form.h"
#include "core/messages.h"
#include "core/colour_contrast.h"
#include "core/palette16.h"
#include "core/picture_box.h"
#include "core/printer_setup.h"
#include "core/random.h"
#include "core/twips.h"
#include "core/widget_style.h"
#include "lists/word_set.h"
#include "records/activity_end.h"
#include "records/activity_tally.h"
#include "sound/sound_player.h"

namespace tallamor {

namespace {

constexpr int kWindow = WordSearchColours::window;
constexpr int kCell = WordSearchColours::cell;
constexpr int kLetter = WordSearchColours::letter;
constexpr int kSelected = WordSearchColours::selected;
constexpr int kFound = WordSearchColours::found;
constexpr int kWordLabel = WordSearchColours::word_label;
constexpr int kWordFound = WordSearchColours::word_found;
constexpr int kWhite = WordSearchColours::white;
constexpr int kBlack = 0;

// The cell font's size as a fraction of the window width in twips, by n.
double cell_font_factor(int n) {
  // The result times the width in twips is rounded and used as a point size. A window 12000 twips
  // wide gives 27 points for n = 9 (27.16) and 15 points for the default, which serves n = 17.
  switch (n) {
    case 9: return 0.0022634;
    case 10: return 0.0021605;
    case 11: return 0.0018585;
    case 12: return 0.0017487;
    case 13: return 0.0015432;
    case 14: return 0.0015625;
    case 15: return 0.001458;
    case 16: return 0.001354167;
    default: return 0.00125;
  }
}

// The colours are indices into the sixteen-colour palette. With fill false the label does not
// paint its background, so what lies behind it shows through and back has no visible effect.
void set_label_colours(QLabel* label, int fore, int back, bool fill) {
  QPalette pal = label->palette();
  pal.setColor(QPalette::WindowText, palette16(fore));
  pal.setColor(QPalette::Window, palette16(back));
  label->setPalette(pal);
  label->setAutoFillBackground(fill);
}

// Makes a button's caption small enough to be drawn whole under its picture:
// the style cuts a caption wider than the button inside its frame.
void fit_caption(QToolButton* button) {
  const int frame = button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
  // The room is what is left inside the frame on both sides, less two spare pixels. It is measured
  // from the button's present size, so the button has to be placed before this is called.
  const int room_x = button->width() - 2 * frame - 2;
  // The picture takes its height plus 4 pixels above the caption.
  const int room_y = button->height() - 2 * frame - button->iconSize().height() - 4 - 1;
  QString caption = button->text();
  // The ampersand marks the access key and is not drawn as a character, so it must not count
  // towards the width.
  caption.remove(QLatin1Char('&'));
  QFont font = button->font();
  // Tries sizes downwards in half points from the button's current one and stops at the first that
  // fits both ways. If none above 4 points fits, the last size tried is used.
  for (double points = font.pointSizeF(); points > 4; points -= 0.5) {
    font.setPointSizeF(points);
    const QFontMetrics metrics(font);
    if (metrics.horizontalAdvance(caption) <= room_x && metrics.height() <= room_y) break;
  }
  button->setFont(font);
}

// A word as the grid and the word list show it: one capital per character.
QString cell_text(const QString& word) {
  QString text = word;
  for (QChar& c : text) c = WordSearchGrid::cell_character(c);
  return text;
}

// The printed page: the caption at the top; the grid of square cells as wide
// as the page allows once the caption and the word list have their room;
// the word list under it in columns, found words struck through. Letters of
// found words print grey, every other letter black, all on white.
void paint_word_search_page(QPainter& painter, const QRectF& page, const WordSearchGrid& grid,
                            const std::vector<bool>& found_cell, const std::vector<std::pair<QString, bool>>& list,
                            const QString& caption) {
  // Sizes come from the painter's device, not the screen, so the layout holds at any printer
  // resolution; at 600 dots per inch the gap is 100 units.
  const double gap = painter.device()->logicalDpiY() / 6.0;  // 1/6 inch
  QFont caption_font(QStringLiteral("Arial"));
  caption_font.setPointSizeF(10);
  caption_font.setBold(true);
  const QFontMetricsF caption_metrics(caption_font, painter.device());

  QFont list_font(QStringLiteral("Arial"));
  list_font.setPointSizeF(12);
  list_font.setBold(true);
  const QFontMetricsF list_metrics(list_font, painter.device());
  // Starting at 1 keeps the column width above zero even for an empty list, so that the division
  // below is always defined.
  double widest = 1;
  for (const auto& entry : list) widest = std::max(widest, list_metrics.horizontalAdvance(entry.first));
  const double column_width = widest + list_metrics.horizontalAdvance(QStringLiteral("MM"));
  const int columns = std::max(1, static_cast<int>(page.width() / column_width));
  // Division rounded up: 32 words in 9 columns need (32 + 8) / 9 = 4 rows. An empty list gives 0
  // rows, which is harmless because the drawing loop that divides by list_rows then has no pass.
  const int list_rows = (static_cast<int>(list.size()) + columns - 1) / columns;
  const double list_height = list_rows * list_metrics.height();

  const int n = grid.grid_size();
  const double grid_top = page.top() + caption_metrics.height() + gap;
  const double room = page.bottom() - grid_top - gap - list_height;
  // The smaller of the width and the remaining height decides, which keeps the cells square and
  // the grid above the list. The floor of 1 keeps the size positive when a long list leaves no
  // height.
  const double cell = std::max(1.0, std::min(page.width(), room) / n);
  const double grid_left = page.left() + (page.width() - n * cell) / 2;

  painter.setFont(caption_font);
  painter.setPen(Qt::black);
  painter.drawText(QRectF(page.left(), page.top(), page.width(), caption_metrics.height()),
                   Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, caption);

  QFont cell_font(QStringLiteral("Arial"));
  // A font's pixel size must be greater than zero, hence the lower bound for tiny cells.
  cell_font.setPixelSize(std::max(1, static_cast<int>(cell * 0.55)));
  painter.setFont(cell_font);
  QPen border(Qt::black);
  border.setWidthF(std::max(1.0, cell / 40));
  // Cells are numbered row by row: with n = 10, cell 23 is in column 3 of row 2, both counted from
  // 0. The border and the letter need different pens, so the pen is set twice per cell.
  for (int i = 0; i < grid.cell_count(); ++i) {
    const QRectF box(grid_left + (i % n) * cell, grid_top + (i / n) * cell, cell, cell);
    painter.setPen(border);
    painter.drawRect(box);
    painter.setPen(found_cell[static_cast<std::size_t>(i)] ? QColor(WordSearchColours::printed_found)
                                                          : palette16(kBlack));
    painter.drawText(box, Qt::AlignCenter, QString(grid.cell(i)));
  }

  const double list_top = grid_top + n * cell + gap;
  painter.setPen(Qt::black);
  for (int i = 0; i < static_cast<int>(list.size()); ++i) {
    QFont font = list_font;
    font.setStrikeOut(list[static_cast<std::size_t>(i)].second);
    painter.setFont(font);
    // The list fills column by column: with 4 rows, entry 5 goes to column 1, row 1.
    const QRectF place(page.left() + (i / list_rows) * column_width, list_top + (i % list_rows) * list_metrics.height(),
                       column_width, list_metrics.height());
    painter.drawText(place, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                     list[static_cast<std::size_t>(i)].first);
  }
}

}  // namespace

int next_hint_colour(int k) {
  // Steps before it tests, so k itself can come back only after a full round in which no other
  // colour passed. The loop ends only if at least one of the sixteen is readable on the window
  // colour.
  do {
    k = k == 15 ? 0 : k + 1;
  } while (!readable(palette16(k), palette16(kWindow)));
  return k;
}

word_search::word_search(ActivitySession session, QWidget* main_window)
    : ActivityFrame(std::move(session), QStringLiteral("- Word Search  "), main_window),
      grid_([this] { return random().next(); }),
      search_panel(new QFrame(this)),
      Label1(new QLabel(this)),
      Timer1(new QTimer(this)) {
  setObjectName(QStringLiteral("word_search"));
  set_window_colour(palette16(kWindow));
  QFont window_font(QStringLiteral("MS Sans Serif"));
  window_font.setPointSizeF(8.25);
  window_font.setBold(true);
  setFont(window_font);

  session_.tally.search_attempts = 0;
  session_.tally.search_hints = 0;

  search_panel->setObjectName(QStringLiteral("search_panel"));
  search_panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
  search_panel->setLineWidth(2);
  set_background(search_panel, palette16(kWindow));
  search_panel->hide();
  // Labels for the largest possible grid are made once and stay hidden until needed, so a grid
  // that grows later needs no new widgets.
  for (int i = 0; i < WordSearchGrid::kMaxCells; ++i) {
    auto* cell = new QLabel(search_panel);
    // eventFilter gets the cell's index back from this name by cutting off the seven characters of
    // "letter_"; the two must change together.
    cell->setObjectName(QStringLiteral("letter_%1").arg(i));
    cell->setTextFormat(Qt::PlainText);
    cell->setFrameShape(QFrame::Box);
    cell->setAlignment(Qt::AlignCenter);
    cell->setCursor(Qt::PointingHandCursor);
    cell->installEventFilter(this);
    cell->hide();
    // The label has to be stored before set_cell runs, because set_cell reaches it through this
    // array.
    letter[static_cast<std::size_t>(i)] = cell;
    set_cell(i, kLetter, kCell);
  }
  for (int i = 0; i < 32; ++i) {
    auto* label = new QLabel(this);
    label->setObjectName(QStringLiteral("word_%1").arg(i));
    // Words come from the list file: shown as they are, never as markup.
    label->setTextFormat(Qt::PlainText);
    label->setFont(arial(10, true));
    label->hide();
    // Stored first for the same reason as the cells: set_word_colour looks the label up here.
    word[static_cast<std::size_t>(i)] = label;
    set_word_colour(i, kWordLabel, false);
  }

  help_label->setText(QStringLiteral(" Click First And Last Letter Of Word "));
  set_label_colours(help_label, WordSearchColours::help, kWindow, false);

  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setTextFormat(Qt::PlainText);
  QFont caption_font(QStringLiteral("MS Sans Serif"));
  caption_font.setPointSizeF(9.75);
  caption_font.setBold(true);
  Label1->setFont(caption_font);
  Label1->setText(windowTitle());
  set_label_colours(Label1, WordSearchColours::caption, kWhite, false);
  Label1->hide();

  Timer1->setObjectName(QStringLiteral("Timer1"));
  // The interval is only how often list_tick looks whether the next word may be played, not the
  // pause between words. read_list starts the timer.
  Timer1->setInterval(200);
  connect(Timer1, &QTimer::timeout, this, &word_search::list_tick);

  // The order of these calls fixes each button's index in but, and the connections,
  // set_level_caption and place_rest use those indices.
  add_button(QStringLiteral("&Hint"), QStringLiteral("hint.svg"));
  connect(but[1], &QToolButton::clicked, this, &word_search::show_hint);
  add_button(QStringLiteral("&Level"), QStringLiteral("arrow.svg"));
  connect(but[2], &QToolButton::clicked, this, &word_search::ask_level);
  add_button(QStringLiteral("&New"), QStringLiteral("binocular.svg"));
  connect(but[3], &QToolButton::clicked, this, &word_search::ask_new_grid);
  add_button(QStringLiteral("&Print"), QStringLiteral("print.svg"));
  connect(but[4], &QToolButton::clicked, this, &word_search::print_grid);
  // Each button has an access key of its own, so that the key presses it:
  // L belongs to Level, List takes its i.
  add_button(QStringLiteral("L&ist"), QStringLiteral("ear.svg"));
  connect(but[5], &QToolButton::clicked, this, &word_search::read_list);
  // Needs but[2] to exist. Nothing is laid out yet, so only the text is set here and place_rest
  // fits it to the button later.
  set_level_caption();
}

QStringList word_search::words() const {
  QStringList list;
  const WordSet& set = ActivityFrame::words();
  // Stops at kListRows even if the set holds more words. Positions are kept, so index i means the
  // same word here, in the labels, in found_ and in a placement's word_index.
  for (int i = 0; i < set.word_count && i < kListRows; ++i) list << set.entries[static_cast<std::size_t>(i)].word;
  return list;
}

// Chooses a size, builds the grid and shows the controls, but only if building succeeded. After a
// failure the controls stay hidden and build_check at the end reports it and ends the play.
void word_search::first_activation() {
  begin_tally_of_words();
  found_.assign(static_cast<std::size_t>(ActivityFrame::words().word_count), false);
  const QStringList list = words();
  grid_.choose_grid_size(list);
  // choose_grid_size reports words with too many letters through the same flag as build_grid, so
  // the flag is checked after each of them.
  if (!grid_.build_failed()) grid_.build_grid(list, settings().search_level);
  if (!grid_.build_failed()) {
    lay_out_cells();
    show_cells();
    for (int i = 0; i < 32; ++i) {
      QLabel* label = word[static_cast<std::size_t>(i)];
      // The texts must be in place before place_rest, which stacks the labels by their size hints.
      if (i < list.size()) label->setText(cell_text(list[i]));
      label->adjustSize();
    }
    place_rest();
    load_digit_pictures();
    reset_activity_clock();
    search_panel->show();
    for (int i = 0; i < list.size(); ++i) word[static_cast<std::size_t>(i)]->show();
    for (QToolButton* b : but) b->show();
    clock_frame->show();
  }
  start_help_blinking();
  show_normal_pointer();
  build_check();
}

void word_search::place_controls() {
  // Before the first layout there is no grid to place, and after a failed build there is none to
  // show.
  if (grid_.build_failed() || laid_out_size_ == 0) return;
  lay_out_cells();
  place_rest();
}

void word_search::lay_out_cells() {
  const int n = grid_.grid_size();
  const double tpp = twips_per_pixel(this);
  const double w_twips = W() * tpp;
  const double f = std::round(w_twips * cell_font_factor(n));

  const double panel_left = W() * 0.01;
  const double panel_top = H() * 0.01;
  const double pw = SW() * 0.8;  // pixels
  const double ph = SH() * 0.8;
  // Whole pixels per cell; margins from the twips formulas.
  const int cw = static_cast<int>(std::floor(pw * 0.9 / n));
  const int ch = static_cast<int>(std::floor(ph * 0.9 / n));
  // The margin moves in steps of 12 twips: with pw = 810 and 15 twips to the pixel, 28.35 drops to
  // 28, which makes 336 twips or 22 pixels.
  const int mx = rounded(px(std::floor(pw * tpp * 0.035 / 15) * 12));
  const int my = rounded(px(std::floor(ph * tpp * 0.05 / 15) * 12));

  QFont cell_font(QStringLiteral("Arial"));
  cell_font.setPointSizeF(std::max(1.0, f));
  for (int i = 0; i < WordSearchGrid::kMaxCells; ++i) {
    QLabel* cell = letter[static_cast<std::size_t>(i)];
    // Labels beyond the current grid are hidden here; the others are made visible by show_cells,
    // not by this method.
    if (i >= n * n) {
      cell->hide();
      continue;
    }
    cell->setFont(cell_font);
    cell->setGeometry(mx + (i % n) * cw, my + (i / n) * ch, cw, ch);
  }
  // The panel shrinks to the grid.
  search_panel->setGeometry(rounded(panel_left), rounded(panel_top), mx + n * cw + mx, my + n * ch + my);
  // Remembers the size on screen. Zero means never laid out, and new_grid compares it with the
  // grid's size to see whether the cells must move.
  laid_out_size_ = n;
}

// Places everything around the panel, from the top down: help line, buttons, then the clock to the
// right of the last button. Each takes its position from the one before, so lay_out_cells must
// have set the panel first.
void word_search::place_rest() {
  const double w = W();
  const double h = H();
  const QRect panel = search_panel->geometry();

  help_label->adjustSize();
  const int help_top = panel.top() + panel.height();
  help_label->move(rounded((panel.left() + panel.width() - help_label->width()) / 2.0), help_top);

  const double button_top = help_top + help_label->height();
  for (int i = 0; i < static_cast<int>(but.size()); ++i) {
    // Buttons are a tenth of the width and start every 0.11 of it: in a window 1000 wide, button 2
    // starts at 230 and ends at 330, ten pixels before button 3.
    place_button(i, w * 0.11 * i + w * 0.01, button_top, w * 0.1, h * 0.1);
    fit_caption(but[static_cast<std::size_t>(i)]);
  }
  const QRect last = but[5]->geometry();
  clock_frame->move(rounded(last.left() + last.width() + w * 0.01), rounded(button_top));
  Label1->adjustSize();
  Label1->move(but[0]->pos());

  const int left = panel.left() + panel.width();
  const int gap = rounded(0.1 * word[0]->sizeHint().height());
  int top = panel.top();
  for (QLabel* label : word) {
    const int height = label->sizeHint().height();
    // The label reaches to the right edge, but never gets a width below 1 when the panel leaves no
    // room. Each label's own height moves the next one down.
    label->setGeometry(left, top, std::max(1, rounded(SW()) - left), height);
    top += height + gap;
  }

  const QSize face = face_size();
  face_left->setGeometry(rounded(SW() * 0.81), rounded(SH() * 0.2), face.width(), face.height());
  face_right->setGeometry(rounded(SW() * 0.81 - w * 0.0125), rounded(SH() * 0.2), face.width(), face.height());
}

void word_search::show_cells() {
  const int cells = grid_.cell_count();
  for (int i = 0; i < cells; ++i) {
    QLabel* cell = letter[static_cast<std::size_t>(i)];
    cell->setText(QString(grid_.cell(i)));
    cell->show();
  }
}

// All colour changes of a cell go through here, so that fore_ and back_ match the screen. Setting
// a label's palette directly would leave hint, printout and selection working from stale colours.
void word_search::set_cell(int i, int fore, int back) {
  const auto k = static_cast<std::size_t>(i);
  fore_[k] = fore;
  back_[k] = back;
  set_label_colours(letter[k], fore, back, true);
}

void word_search::set_word_colour(int i, int colour, bool struck) {
  QLabel* label = word[static_cast<std::size_t>(i)];
  word_fore_[static_cast<std::size_t>(i)] = colour;
  set_label_colours(label, colour, kWindow, false);
  QFont font = label->font();
  // The strike-out is more than decoration: print_grid reads it from the label's font to know
  // which words were found.
  font.setStrikeOut(struck);
  label->setFont(font);
}

void word_search::set_level_caption() {
  but[2]->setText(QStringLiteral("&Level ") + QString::number(settings().search_level));
  // Before the first layout the button has no final size to fit the caption to.
  if (laid_out_size_ != 0) fit_caption(but[2]);
}

// Runs after every build. The clock starts only when there is a grid to play; otherwise the
// message is shown and the play ends without results.
void word_search::build_check() {
  if (grid_.build_failed()) {
    clock_timer->stop();
    show_error(QStringLiteral("Unable To Create Word Search") + run_time().paragraph_break +
               QStringLiteral("If this problem continues, simplify the spelling list."));
    end_without_results();
    return;
  }
  clock_timer->start();
}

bool word_search::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::MouseButtonRelease || e->type() == QEvent::MouseButtonPress ||
      e->type() == QEvent::MouseButtonDblClick) {
    auto* label = qobject_cast<QLabel*>(watched);
    if (label != nullptr && label->parentWidget() == search_panel) {
      // Presses and double clicks are swallowed and only releases act. A double click brings two
      // releases, so on an unselected first cell it selects and then deselects.
      if (e->type() == QEvent::MouseButtonRelease) {
        auto* mouse = static_cast<QMouseEvent*>(e);
        const int index = label->objectName().mid(7).toInt();
        // Qt sends the release to the label that was pressed even if the pointer has left it, so
        // the position is checked and dragging away cancels the click.
        if (mouse->button() == Qt::LeftButton && label->rect().contains(mouse->position().toPoint()))
          click_cell(index);
      }
      return true;
    }
  }
  return ActivityFrame::eventFilter(watched, e);
}

void word_search::click_cell(int x) {
  if (finished() || x < 0 || x >= grid_.cell_count()) return;
  // A second click on the first cell takes the selection back. It also ensures that the two ends
  // of a judged line always differ.
  if (x == first_cell_) {
    first_cell_ = -1;
    set_cell(x, fore_[static_cast<std::size_t>(x)], kCell);
    return;
  }
  if (first_cell_ < 0) {
    first_cell_ = x;
  } else if (second_cell_ < 0) {
    second_cell_ = x;
  } else {
    system_beep();
    return;
  }
  show_busy_pointer();
  set_cell(x, fore_[static_cast<std::size_t>(x)], kSelected);
  // Painted at once, because for a second cell the background is reset below before control
  // returns to the event loop; without this the selection would never be seen.
  letter[static_cast<std::size_t>(x)]->repaint();
  if (second_cell_ < 0) {
    show_normal_pointer();
    return;
  }

  // The selected backgrounds go before the result is shown, since marking a found word keeps
  // whatever back_ holds.
  set_cell(first_cell_, fore_[static_cast<std::size_t>(first_cell_)], kCell);
  set_cell(second_cell_, fore_[static_cast<std::size_t>(second_cell_)], kCell);
  // Any straight run of cells that spells a word of the list finds it, on
  // its own placement or wherever else the letters happen to read it.
  const int i = grid_.find_word(first_cell_, second_cell_, words(), found_);
  // Has to be read before the two ends are cleared on the next lines.
  const std::vector<int> cells = grid_.line_cells(first_cell_, second_cell_);
  first_cell_ = -1;
  second_cell_ = -1;
  if (i < 0) {
    react_to_incorrect();
    emit search_attempt_made();
    show_normal_pointer();
    return;
  }
  react_to_correct();
  for (int cell : cells) set_cell(cell, kFound, back_[static_cast<std::size_t>(cell)]);
  set_word_colour(i, kWordFound, true);
  // find_word may return a word that was already found. It is praised and coloured again but
  // counted once, so found_count_ cannot run ahead of the list.
  if (!found_[static_cast<std::size_t>(i)]) {
    found_[static_cast<std::size_t>(i)] = true;
    ++found_count_;
  }
  show_normal_pointer();
  if (found_count_ >= ActivityFrame::words().word_count) finish_activity(HallOfFameChoice(ActivityKind::WordSearch));
}

// Drops either end that is set, leaving the letter colours alone so that a found letter stays
// found.
void word_search::clear_selection() {
  for (int* cell : {&first_cell_, &second_cell_}) {
    if (*cell >= 0) set_cell(*cell, fore_[static_cast<std::size_t>(*cell)], kCell);
    *cell = -1;
  }
}

void word_search::show_hint() {
  show_busy_pointer();
  // A half-made selection would otherwise outlast the hint as a stored cell without its selected
  // background.
  clear_selection();
  const int cells = grid_.cell_count();
  int k = 0;
  for (int j = 0; j < static_cast<int>(grid_.placements().size()); ++j) {
    for (int cell : grid_.placement_cells(j))
      if (fore_[static_cast<std::size_t>(cell)] != kFound) set_cell(cell, k, back_[static_cast<std::size_t>(cell)]);
    // The colour moves on for found words too, so a word's hint colour depends only on its place
    // among the placements, not on the progress of the play.
    k = next_hint_colour(k);
  }
  // The fillers vanish into the grey; found words keep their own look, since
  // their letters could not be read on the grey.
  for (int i = 0; i < cells; ++i) {
    const int fore = fore_[static_cast<std::size_t>(i)];
    // A letter still in kLetter after the pass over the placements belongs to no unfound word and
    // gets the window colour. This relies on kLetter never being a hint colour.
    if (fore != kFound) set_cell(i, fore == kLetter ? kWindow : fore, kWindow);
  }
  show_normal_pointer();

  show_note(NoteKind::RemoveHint, this);

  show_busy_pointer();
  // Undoes the hint in two passes: placed letters go from their hint colour back to kLetter, then
  // fillers are recognised by the window colour. That colour is never a hint colour, having no
  // contrast with itself. A filler thus runs 14, 7, 14, while a found letter stays 10 throughout.
  for (int j = 0; j < static_cast<int>(grid_.placements().size()); ++j)
    for (int cell : grid_.placement_cells(j))
      if (fore_[static_cast<std::size_t>(cell)] != kFound) set_cell(cell, kLetter, kCell);
  for (int i = 0; i < cells; ++i)
    set_cell(i, fore_[static_cast<std::size_t>(i)] == kWindow ? kLetter : fore_[static_cast<std::size_t>(i)], kCell);
  show_normal_pointer();
  emit search_hint_taken();
}

void word_search::ask_new_grid() {
  if (ask_question(QStringLiteral("Create an new word search?"))) new_grid();
}

void word_search::ask_level() {
  if (!ask_question(QStringLiteral("Selecting a Difficulty Level will automatically create an new word search.") +
                    run_time().paragraph_break + QStringLiteral("Do you want to continue?")))
    return;
  show_busy_pointer();
  {
    // The inner block destroys the dialog before the new grid is built. What exec returns is not
    // looked at: a new grid follows however the dialog was closed.
    ws_difflvl_form dialog(settings().search_level, this);
    dialog.exec();
  }
  set_level_caption();
  new_grid();
}

void word_search::new_grid() {
  show_busy_pointer();
  // Count, found flags, word colours and cell colours all describe the old grid and are reset
  // together; a leftover kFound would show up in the next hint or printout.
  found_count_ = 0;
  std::fill(found_.begin(), found_.end(), false);
  for (int i = 0; i < 32; ++i) set_word_colour(i, kWordLabel, false);
  clear_selection();
  grid_.clear_grid();
  for (int i = 0; i < WordSearchGrid::kMaxCells; ++i) set_cell(i, kLetter, kCell);
  grid_.build_grid(words(), settings().search_level);
  if (!grid_.build_failed()) {
    // A grid that had to grow takes the place of the old one.
    if (grid_.grid_size() != laid_out_size_) {
      lay_out_cells();
      place_rest();
    }
    show_cells();
  }
  show_normal_pointer();
  // The clock is set back before build_check starts it again.
  reset_activity_clock();
  build_check();
}

void word_search::read_list() {
  const AppSettings& settings = ActivityFrame::settings();
  if (settings.sound_board != 0 && settings.sound != 0) {
    // Position and flag are set before the timer starts. Pressing List during a reading therefore
    // begins again at the first word.
    playback_index() = 0;
    playback_ready() = true;
    Timer1->start();
  } else {
    show_refusal(QStringLiteral("Option / Sound turned off!"));
  }
}

void word_search::list_tick() {
  // Ticks pass without effect until the word being played has released the flag, so words do not
  // overlap.
  if (!playback_ready()) return;
  const WordSet& set = ActivityFrame::words();
  const int i = playback_index();
  if (i >= set.word_count || i >= kListRows) {
    Timer1->stop();
    return;
  }
  // Cleared before the call, so that a playback that sets it again at once is not overruled
  // afterwards.
  playback_ready() = false;
  const WordEntry& entry = set.entries[static_cast<std::size_t>(i)];
  play_word_if_sound(entry.word, entry.pronounce, false);
  ++playback_index();
  // Stops right after the last word: with three words the index is 3 after the third. An empty
  // list is stopped by the check above on its first tick.
  if (playback_index() >= set.word_count) Timer1->stop();
}

void word_search::print_grid() {
  clear_selection();
  if (!ask_question(QStringLiteral("Print Word Search?") + run_time().paragraph_break +
                        QStringLiteral("Printer setup may need to be changed to landscape to print entire screen."),
                    false, QStringLiteral("Print Word Search")))
    return;

  // The page is drawn from the grid itself, not from the screen, so that it
  // uses the paper: the caption with the list's path on top, the grid as
  // wide as the printable area allows, the word list under it.
  const int cells = grid_.cell_count();
  std::vector<bool> found_cell(static_cast<std::size_t>(cells), false);
  for (int i = 0; i < cells; ++i)
    found_cell[static_cast<std::size_t>(i)] = fore_[static_cast<std::size_t>(i)] == kFound;
  std::vector<std::pair<QString, bool>> list;
  for (int i = 0; i < static_cast<int>(words().size()); ++i) {
    const QLabel* label = word[static_cast<std::size_t>(i)];
    list.emplace_back(label->text(), label->font().strikeOut());
  }
  bool failed = false;
  // If the preparation returns false, nothing is printed and no error is shown, as failed is still
  // false.
  if (prepare_printout(this, QStringLiteral("Word Search.pdf"))) {
    QPrinter& printer = current_printer();
    QPainter painter;
    if (!painter.begin(&printer)) {
      failed = true;
    } else {
      const QRect page = printer.pageLayout().paintRectPixels(printer.resolution());
      // Only the size of the printable area is used, because outside full-page mode a painter on a
      // QPrinter has its origin at that area's corner.
      paint_word_search_page(painter, QRectF(0, 0, page.width(), page.height()), grid_, found_cell, list,
                             Label1->text());
      // Ending the painter completes the job, so the printer's state is read only afterwards, and
      // finish_printout comes after that.
      if (!painter.end()) failed = true;
      if (printer.printerState() == QPrinter::Error || printer.printerState() == QPrinter::Aborted) failed = true;
    }
    finish_printout();
  }
  if (failed) show_error(QStringLiteral("Cannot Print: Printer error."));
}

}  // namespace tallamor
