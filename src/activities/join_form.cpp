/*
 * Runs an exercise in which the child drags from the blinking lower tile to its matching capital
 * in the upper row. show_next_word() prepares both rows; eventFilter() hands mouse events to
 * mouse_event(), which steers a drag through drag_over() and release_at(). drop_on_upper() has
 * word_ judge the capital and, after the last letter, reports the word and moves on until the list
 * ends. Blinking, the start of the drag line and the choice of the tile that may be dragged all
 * follow word_.taken(). paintEvent() draws the lines from the tiles' current places.
 */
#include "activities/join_form.h"

#include <QFontMetricsF>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <cmath>

#include "activities/widget_geometry.h"
#include "activities/help_form.h"
#include "activities/tile_colours.h"
#include "core/app_settings.h"
#include "core/busy_pointer.h"
#include "core/colour_contrast.h"
#include "core/palette16.h"
#include "core/random.h"
#include "core/twips.h"
#include "core/widget_style.h"
#include "lists/word_set.h"
#include "records/activity_end.h"
#include "records/activity_tally.h"
#include "sound/sound_player.h"

namespace tallamor {

namespace {

// Whole numbers as the program rounds them: a half goes to the even neighbour.
QFont tile_font(int points) { return arial(points, true); }

// A bordered tile is as wide as its text plus the border and a pixel of air
// on each side, and as high as a line of its font plus the border.
double tile_width_for(const QFontMetricsF& metrics, const QString& text) {
  // The advance is rounded up so that the text always fits: 20.3 pixels count as 21, then come 2
  // pixels of air and twice the border.
  return std::ceil(metrics.horizontalAdvance(text)) + 2 * kLetterTileBorder + 2;
}
double tile_height_for(const QFontMetricsF& metrics) { return std::ceil(metrics.height()) + 2 * kLetterTileBorder; }

int centre_x(const QWidget* widget) { return rounded(widget->x() + widget->width() / 2.0); }

const QString kHelpText = QStringLiteral(" Drag Blinking Character To Matching Letter  ");

}  // namespace

join_form::join_form(ActivitySession session, QWidget* main_window)
    : ActivityFrame(std::move(session), QStringLiteral("- Join Letters  "), main_window, Border::None),
      word_assembly(new QLabel(this)),
      blink_timer(new QTimer(this)) {
  setObjectName(QStringLiteral("join_form"));
  set_window_colour(palette16(kWindowColour));

  help_label->setText(kHelpText);
  set_text_colour(help_label, readable_text_colour(palette16(9), palette16(kWindowColour)));
  set_background(progress_label, palette16(7));
  set_text_colour(progress_label, palette16(9));

  // All tiles are made once, hidden, and reused for every word; show_next_word() shows just the
  // first length_ of each row.
  for (int j = 0; j < kJoinTiles; ++j) {
    for (bool lower : {true, false}) {
      auto* tile = new QLabel(this);
      tile->setObjectName(QStringLiteral("%1_%2").arg(lower ? QStringLiteral("alphabet") : QStringLiteral("letter"))
                              .arg(j));
      tile->setTextFormat(Qt::PlainText);
      tile->setFont(tile_font(12));
      tile->setAlignment(Qt::AlignCenter);
      tile->setFrameShape(QFrame::Box);
      tile->hide();
      (lower ? alphabet : letter)[static_cast<std::size_t>(j)] = tile;
    }
  }

  word_assembly->setObjectName(QStringLiteral("word_assembly"));
  word_assembly->setTextFormat(Qt::PlainText);
  word_assembly->setFont(arial(24, true));
  word_assembly->setFrameShape(QFrame::Box);
  word_assembly->setAlignment(Qt::AlignCenter);
  set_background(word_assembly, palette16(14));
  set_text_colour(word_assembly, readable_text_colour(palette16(12), palette16(14)));
  word_assembly->hide();

  blink_timer->setObjectName(QStringLiteral("blink_timer"));
  blink_timer->setInterval(400);
  connect(blink_timer, &QTimer::timeout, this, &join_form::blink_tick);
  connect(delay_timer, &QTimer::timeout, this, &join_form::hide_letters);

  add_button(QStringLiteral("&Help"), QStringLiteral("question.svg"));
  connect(but[1], &QToolButton::clicked, this, &join_form::help_clicked);

  // The drag is followed wherever the pointer's events arrive: at the window
  // or at any of its controls.
  installEventFilter(this);
  // This has to come after the tiles, labels and buttons are made, because findChildren() finds
  // only the children that exist at this moment.
  for (QWidget* child : findChildren<QWidget*>()) child->installEventFilter(this);
}

void join_form::first_activation() {
  begin_tally_of_words();
  lay_out_activity();
}

void join_form::lay_out_activity() {
  load_digit_pictures();
  place_controls();
  reset_activity_clock();
  // An empty list finishes the activity inside this call, so the progress label, buttons and clock
  // are shown only after the check below.
  show_next_word();
  if (finished()) return;
  progress_label->show();
  for (QToolButton* b : but) b->show();
  clock_frame->show();
  start_help_blinking();
}

// Places everything that depends on the window's size, and runs again for each word because the
// tile font depends on the word. lower_top_ and tile_height_ must be set before place_rows(),
// which reads them and in turn sets the tile_points_ used for the help line.
void join_form::place_controls() {
  const double w = W();
  const double h = H();
  const double sw = SW();
  const double sh = SH();

  lower_top_ = sh * 0.65;
  tile_height_ = std::nearbyint(h * 0.12);

  const double assembly_top = h * 0.84;
  word_assembly->adjustSize();
  word_assembly->move(rounded((w - word_assembly->width()) / 2), rounded(assembly_top));

  const double progress_height = sh * 0.06;
  const double progress_width = sw * 0.3;
  place(progress_label, (sw - progress_width) / 2, h * 0.935, progress_width, progress_height);
  set_font_points(progress_label, to_twips(rounded(w), this) * 0.0013889);

  const double button_width = w * 0.11;
  const double button_height = h * 0.13;
  place_button(0, w * 0.02, h * 0.84, button_width, button_height);
  place_button(1, w - (w * 0.03 + button_width), h * 0.84, button_width, button_height);

  place_faces(w / 2, h * 0.4);
  clock_frame->move(rounded(sw * 0.005), rounded(sh * 0.55));

  if (length_ > 0) place_rows();
  // The help line stands halfway between the lower row and the assembly line.
  const double r = lower_top_ + tile_height_for(QFontMetricsF(tile_font(tile_points_)));
  help_label->adjustSize();
  help_label->move(rounded((sw - help_label->width()) / 2),
                   rounded(r + ((assembly_top - r) / 2 - help_label->height() / 2.0)));
}

// Picks one font size for both rows: fit_tile_points() gets a starting size taken from the screen
// width and calls for the needs of a given size through `measure`. It then sets the fonts, places
// the capitals along the top edge and leaves the lower row to place_lower_row(). word_ and length_
// must already belong to the same word.
void join_form::place_rows() {
  const double sw = SW();
  const int points = rounded(to_twips(rounded(sw), this) * 0.00375);
  auto measure = [this](int p) {
    const QFontMetricsF metrics(tile_font(p));
    RowNeeds needs;
    for (int j = 0; j < length_; ++j) {
      needs.lower_total += tile_width_for(metrics, word_.letter(j));
      needs.upper_tile = std::max(needs.upper_tile, tile_width_for(metrics, word_.capital_tile(j)));
    }
    needs.letter_height = tile_height_for(metrics);
    return needs;
  };
  tile_points_ = fit_tile_points(points, length_, sw, tile_height_, measure);
  const RowNeeds needs = measure(tile_points_);

  for (int j = 0; j < length_; ++j) {
    for (QLabel* tile : {alphabet[static_cast<std::size_t>(j)], letter[static_cast<std::size_t>(j)]}) {
      QFont font = tile_font(tile_points_);
      // A fresh font would drop the strike-out that marks a joined tile, so it is carried over.
      font.setStrikeOut(tile->font().strikeOut());
      tile->setFont(font);
    }
  }
  // All capitals share the widest one's width, so that the row's spacing,
  // which follows the first tile, suits every tile.
  const std::vector<double> lefts = upper_row_lefts(sw, needs.upper_tile, length_);
  for (int j = 0; j < length_; ++j)
    place(letter[static_cast<std::size_t>(j)], lefts[static_cast<std::size_t>(j)], 0, needs.upper_tile,
          tile_height_);
  // The bands are the heights at which lines end: the same small distance below the capitals and
  // above the lower row. drag_over() accepts free line ends only between them.
  upper_band_ = rounded(px(15) + tile_height_);
  lower_band_ = rounded(lower_top_ - px(15));
  place_lower_row();
}

// Measures the text the tiles show now, not the word, so the row closes up again after
// hide_letters() has put question marks in it. One shift moves the whole row: a first left of
// 100.4 gives -0.4 for every tile.
void join_form::place_lower_row() {
  const QFontMetricsF metrics(tile_font(tile_points_));
  std::vector<double> widths;
  for (int j = 0; j < length_; ++j) widths.push_back(tile_width_for(metrics, alphabet[static_cast<std::size_t>(j)]->text()));
  const std::vector<double> lefts = lower_row_lefts(SW(), widths);
  const double height = tile_height_for(metrics);
  // The widths are whole pixels: rounding the first left keeps the tiles
  // edge to edge.
  const double shift = lefts.empty() ? 0 : rounded(lefts[0]) - lefts[0];
  for (int j = 0; j < length_; ++j)
    place(alphabet[static_cast<std::size_t>(j)], lefts[static_cast<std::size_t>(j)] + shift, lower_top_,
          widths[static_cast<std::size_t>(j)], height);
  update();
}

// Prepares the word at next_word_, or finishes the activity when the rows, the word count or the
// filled entries run out. The old tiles are hidden while length_ still holds the previous word's
// length. Texts, length_ and word_ must be set before place_controls() measures them, and the
// tiles are shown only once they stand in place.
void join_form::show_next_word() {
  const WordSet& set = words();
  if (next_word_ >= kListRows || next_word_ >= set.word_count || set.entries[next_word_].word.isEmpty()) {
    stop_blinking();
    delay_timer->stop();
    finish_activity(HallOfFameChoice(ActivityKind::JoinLetters));
    return;
  }
  const int w = next_word_;
  word_assembly->hide();
  word_assembly->clear();
  first_try_ = true;
  for (int j = 0; j < length_; ++j) {
    alphabet[static_cast<std::size_t>(j)]->hide();
    letter[static_cast<std::size_t>(j)]->hide();
  }
  // Letters beyond kJoinTiles get no tile, though the sound below is still asked for with the
  // whole word.
  const QString text = set.entries[w].word.left(kJoinTiles);
  length_ = static_cast<int>(text.size());

  for (int j = 0; j < length_; ++j) {
    const auto k = static_cast<std::size_t>(j);
    const TileColours lower = pick_tile_colours(true, random());
    lower_back_[k] = lower.background;
    lower_fore_[k] = lower.foreground;
    set_tile_colours(alphabet[k], lower.background, lower.foreground);
    const TileColours upper = pick_tile_colours(true, random());
    upper_back_[k] = upper.background;
    upper_fore_[k] = upper.foreground;
    set_tile_colours(letter[k], upper.background, upper.foreground);
    set_struck(alphabet[k], false);
    set_struck(letter[k], false);
  }
  word_ = JoinWord(text, shuffle_places(length_, random()));
  for (int j = 0; j < length_; ++j) {
    alphabet[static_cast<std::size_t>(j)]->setText(word_.letter(j));
    letter[static_cast<std::size_t>(j)]->setText(word_.capital_tile(j));
  }
  lines_.clear();
  band_drawn_ = false;
  snap_drawn_ = false;
  last_hovered_ = 0;
  blink_swapped_ = false;
  word_shown_ = true;
  place_controls();
  // hide_letters() lays the lower row out again and so needs the font size and row height that
  // place_controls() has just set.
  if (settings().voice_only != 0) hide_letters();

  for (int j = 0; j < length_; ++j) {
    alphabet[static_cast<std::size_t>(j)]->show();
    letter[static_cast<std::size_t>(j)]->show();
  }
  if (settings().sound_board != 0) play_word_if_sound(set.entries[w].word, set.entries[w].pronounce, false);
  ++next_word_;
  set_progress(next_word_, set.word_count);
  start_blinking();
  if (settings().flash_word != 0) delay_timer->start();
  update();
}

// Only the labels change. word_ keeps the real letters, so judging and the assembled text work as
// before.
void join_form::hide_letters() {
  for (int j = 0; j < length_; ++j) alphabet[static_cast<std::size_t>(j)]->setText(QStringLiteral("?"));
  place_lower_row();
}

int join_form::start_x() const {
  if (length_ <= 0) return 0;
  // Once every letter is joined taken() may lie past the last tile, so the index is held at
  // length_ - 1: with three letters, 3 becomes 2.
  const int j = std::min(word_.taken(), length_ - 1);
  return centre_x(alphabet[static_cast<std::size_t>(j)]);
}

void join_form::set_tile_colours(QLabel* tile, int back, int fore) {
  set_background(tile, palette16(back));
  // A joined tile keeps its letter colour on the window colour where it can
  // be read there, else the nearest colour that can.
  set_text_colour(tile, readable_text_colour(palette16(fore), palette16(back)));
}

void join_form::set_struck(QLabel* tile, bool struck) {
  QFont font = tile->font();
  font.setStrikeOut(struck);
  tile->setFont(font);
}

void join_form::blink_tick() {
  const int j = word_.taken();
  // Nothing blinks once the word is complete, however late a tick comes.
  if (finished() || word_.complete() || j >= length_) {
    blink_timer->stop();
    return;
  }
  const auto k = static_cast<std::size_t>(j);
  blink_swapped_ = !blink_swapped_;
  if (blink_swapped_) {
    set_tile_colours(alphabet[k], lower_fore_[k], lower_back_[k]);
  } else {
    set_tile_colours(alphabet[k], lower_back_[k], lower_fore_[k]);
  }
}

void join_form::start_blinking() {
  if (!finished() && !word_.complete()) blink_timer->start();
}

// Gives the waiting tile its own colours back if the last tick left them swapped. It must run
// before word_.join() moves the turn on, or it would restore the next tile and not the one that
// blinked.
void join_form::stop_blinking() {
  blink_timer->stop();
  if (!blink_swapped_) return;
  blink_swapped_ = false;
  const int j = word_.taken();
  if (j < length_) {
    const auto k = static_cast<std::size_t>(j);
    set_tile_colours(alphabet[k], lower_back_[k], lower_fore_[k]);
  }
}

bool join_form::eventFilter(QObject* watched, QEvent* e) {
  switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease:
      if (mouse_event(static_cast<QMouseEvent*>(e))) return true;
      break;
    default:
      break;
  }
  return ActivityFrame::eventFilter(watched, e);
}

bool join_form::mouse_event(QMouseEvent* e) {
  // During a drag the events arrive at the widget that took the press, in that widget's
  // coordinates. Going through the global position gives one point in the window's own coordinates
  // for all of them.
  const QPoint at = mapFromGlobal(e->globalPosition()).toPoint();
  switch (e->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
      // A second button pressed during a drag is swallowed and changes nothing. In the same way
      // the release of any button but the left leaves the drag running.
      if (dragging_) return true;
      if (e->button() != Qt::LeftButton || !started() || finished() || word_.complete()) return false;
      // Only the character whose turn it is can be dragged.
      if (lower_tile_at(at) != word_.taken()) return false;
      dragging_ = true;
      // The press lies on a lower tile, so this call draws no line yet, but it can already turn
      // the letters into question marks.
      drag_over(at);
      return true;
    }
    case QEvent::MouseMove:
      if (!dragging_) return false;
      drag_over(at);
      return true;
    case QEvent::MouseButtonRelease:
      if (!dragging_) return false;
      if (e->button() == Qt::LeftButton) release_at(at);
      return true;
    default:
      return false;
  }
}

int join_form::upper_tile_at(QPoint at) const {
  for (int i = 0; i < length_; ++i) {
    const QLabel* tile = letter[static_cast<std::size_t>(i)];
    if (tile->isVisible() && tile->geometry().contains(at)) return i;
  }
  return -1;
}

int join_form::lower_tile_at(QPoint at) const {
  for (int j = 0; j < length_; ++j) {
    const QLabel* tile = alphabet[static_cast<std::size_t>(j)];
    if (tile->isVisible() && tile->geometry().contains(at)) return j;
  }
  return -1;
}

// Tests the capitals first, then the lower tiles, then the bare background. Over a lower tile,
// another control or a point outside the window, the line stays as it was last drawn.
void join_form::drag_over(QPoint at) {
  const int upper = upper_tile_at(at);
  if (upper >= 0) {
    // The line snaps to the capital under the pointer.
    band_drawn_ = false;
    snap_tile_ = upper;
    snap_drawn_ = true;
    last_hovered_ = upper;
    update();
    return;
  }
  if (lower_tile_at(at) >= 0) {
    // word_shown_ limits this to once per word; show_next_word() sets it again.
    if (settings().word_preview != 0 && word_shown_) {
      hide_letters();
      word_shown_ = false;
    }
    return;
  }
  if (!rect().contains(at) || childAt(at) != nullptr) return;
  // Over the window's background the line follows the pointer between the rows.
  stop_blinking();
  // Above or below the two bands the free line keeps its previous end.
  if (at.y() > upper_band_ && at.y() < lower_band_) {
    band_drawn_ = true;
    band_end_ = at;
  }
  snap_drawn_ = false;
  update();
}

void join_form::release_at(QPoint at) {
  // The drag ends before the drop is handled, since a right drop may run on into the next word.
  dragging_ = false;
  const int upper = upper_tile_at(at);
  if (upper >= 0) {
    drop_on_upper(upper);
  } else {
    drop();
  }
}

// A drop away from the capitals costs nothing: the line goes, first_try_ stays as it is, and the
// blinking that drag_over() stopped starts again.
void join_form::drop() {
  band_drawn_ = false;
  snap_drawn_ = false;
  start_blinking();
  repaint();
}

// Judges a drop on capital i. A wrong one clears first_try_ and reports the try, and the same
// letter waits again. A right one adds a line, strikes both tiles and extends the assembled word.
// repaint() is used because it paints at once, so the child sees the result before the reaction
// starts.
void join_form::drop_on_upper(int i) {
  const int w = current_word();
  stop_blinking();
  band_drawn_ = false;
  snap_drawn_ = false;
  if (!word_.judge(i)) {
    repaint();
    react_to_incorrect();
    first_try_ = false;
    emit wrong_try(w);
    repaint();
    start_blinking();
    return;
  }
  // The lower index is read before word_.join(), because the line and the colours belong to the
  // letter being joined.
  const int j = word_.taken();
  const auto k = static_cast<std::size_t>(j);
  const auto u = static_cast<std::size_t>(i);
  lines_.push_back({j, i, pick_line_colour(random())});
  set_tile_colours(alphabet[k], kWindowColour, lower_fore_[k]);
  set_tile_colours(letter[u], kWindowColour, upper_fore_[u]);
  set_struck(alphabet[k], true);
  set_struck(letter[u], true);
  system_beep();
  word_.join(i);
  word_assembly->setText(word_.assembled());
  word_assembly->adjustSize();
  word_assembly->move(rounded((W() - word_assembly->width()) / 2), word_assembly->y());
  word_assembly->show();
  repaint();

  if (!word_.complete()) {
    start_blinking();
    return;
  }
  // Stops a pending hide_letters() from reaching the tiles of the next word.
  delay_timer->stop();
  react_to_correct();
  show_busy_pointer();
  lines_.clear();
  repaint();
  // Must come before show_next_word(), which sets first_try_ back to true for the new word. The
  // word's index w was likewise read at the start.
  emit word_completed(w, first_try_);
  show_next_word();
  show_normal_pointer();
}

void join_form::help_clicked() {
  help_form window(this, first_try_);
  window.exec();
}

void join_form::paintEvent(QPaintEvent* e) {
  // The window paints first and the lines go over it; the tiles, being child widgets, are painted
  // above both.
  ActivityFrame::paintEvent(e);
  QPainter painter(this);
  for (const JoinLine& line : lines_) {
    if (line.lower >= length_ || line.upper >= length_) continue;
    painter.setPen(QPen(palette16(line.colour), 5));
    painter.drawLine(QPoint(centre_x(alphabet[static_cast<std::size_t>(line.lower)]), lower_band_),
                     QPoint(centre_x(letter[static_cast<std::size_t>(line.upper)]), upper_band_));
  }
  painter.setPen(QPen(palette16(kBandColour), 1));
  if (band_drawn_) painter.drawLine(QPoint(start_x(), lower_band_), band_end_);
  if (snap_drawn_ && snap_tile_ < length_)
    painter.drawLine(QPoint(start_x(), lower_band_),
                     QPoint(centre_x(letter[static_cast<std::size_t>(snap_tile_)]), upper_band_));
}

}  // namespace tallamor
