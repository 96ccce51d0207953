/*
 * Builds and runs the editor's grid: column headings, a blinking hint and the text cells, with
 * their key handling and the filling in of Wave File names. Everything is created hidden, and
 * lay_out must be called once to place and show it; later resizes then repeat the layout. Text set
 * by the program goes in through set_cell_text, while typing is reported through textEdited, which
 * keeps loading a list apart from editing it. Keys reach eventFilter before the cell, and moves
 * between cells are followed through the application's focus signal.
 */
#include "lists/list_grid.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTimer>
#include <cmath>

#include "core/messages.h"
#include "core/palette16.h"
#include "core/twips.h"
#include "core/widget_style.h"
#include "lists/list_editor_rules.h"

namespace tallamor {

ListGrid::ListGrid(int row_limit, QWidget* parent) : QWidget(parent), row_limit_(row_limit) {
  setObjectName(QStringLiteral("list_grid"));
  const QStringList captions = {QStringLiteral("Words"), QStringLiteral("Misspell"), QStringLiteral("Misspell"),
                                QStringLiteral("Sentence "), QStringLiteral("Wave File"),
                                QStringLiteral(" Insert * (Asterisk) For Blank Spelling Word ")};
  for (int i = 0; i < 6; ++i) {
    auto* label = new QLabel(captions[i], this);
    label->setObjectName(QStringLiteral("Label%1").arg(i + 1));
    label->setTextFormat(Qt::PlainText);
    label->setFont(arial(10.5, true));
    if (i < 5) {
      set_text_colour(label, QColor(255, 255, 0));
    } else {
      set_text_colour(label, QColor(0, 0, 255));
      set_background(label, Qt::white);
    }
    label->adjustSize();
    label->hide();
    heads_[i] = label;
  }
  // Row by row, so that Tab walks each row from its word to its Wave File.
  for (int r = 0; r < kListRows; ++r)
    for (int c = 0; c < kColumns; ++c) {
      auto* cell = new EditorCell(r, c, this);
      // The word column starts at 30 and gets its 25 from lay_out, for the rows up to row_limit_.
      cell->set_limit(c == 0 ? 30 : kCellLimits[c]);
      cell->hide();
      cell->installEventFilter(this);
      connect(cell, &QLineEdit::textEdited, this, &ListGrid::edited);
      connect(cell, &EditorCell::letter_refused, this, &ListGrid::refuse_letter);
      cells_[r][c] = cell;
    }

  blink_timer_ = new QTimer(this);
  blink_timer_->setInterval(1000);
  connect(blink_timer_, &QTimer::timeout, this, &ListGrid::blink_tick);
  connect(qApp, &QApplication::focusChanged, this, &ListGrid::focus_changed);
}

ListGrid::~ListGrid() {
  // The cells are deleted after this: their focus changes no longer reach here.
  disconnect(qApp, &QApplication::focusChanged, this, &ListGrid::focus_changed);
}

ListEntry ListGrid::row(int r) const {
  const auto& cells = cells_[r];
  return {cells[0]->text(), cells[1]->text(), cells[2]->text(), cells[3]->text(), cells[4]->text()};
}

SpellingList ListGrid::rows() const {
  SpellingList list;
  for (int r = 0; r < kListRows; ++r) list.rows[r] = row(r);
  return list;
}

void ListGrid::set_rows(const SpellingList& list) {
  for (int r = 0; r < kListRows; ++r) {
    const ListEntry& e = list.rows[r];
    // This order is the column numbering 0 to 4 and must agree with row(), or a load followed by a
    // save would swap columns.
    const QString* columns[] = {&e.word, &e.misspell_1, &e.misspell_2, &e.sentence, &e.pronounce};
    for (int c = 0; c < kColumns; ++c) cells_[r][c]->set_cell_text(*columns[c]);
  }
}

void ListGrid::focus_first_word() { word(0)->setFocus(Qt::OtherFocusReason); }

// ---------------------------------------------------------------- layout

void ListGrid::lay_out() {
  laid_out_ = true;
  const double W = to_twips(width(), this);
  auto whole = [](double x) { return std::floor(x); };
  // The columns are fractions of the width in twips, moved left by half the margin. For W = 10000,
  // m is 61, the left edges are 62, 1300, 2538, 3775 and 8629, and the widths are 1200 three
  // times, 4800 and 1200, so the last column ends at 9829.
  const double m = whole(W * 0.01237624 / 2);
  const std::array<double, kColumns> lefts = {whole(W * 0.01237624 - m), whole(W * 0.1361386 - m),
                                              whole(W * 0.259901 - m), whole(W * 0.3836634 - m),
                                              whole(W * 0.869 - m)};
  const std::array<double, kColumns> widths = {whole(W * 0.12), whole(W * 0.12), whole(W * 0.12), whole(W * 0.48),
                                               whole(W * 0.12)};
  for (int i = 0; i < kColumns; ++i) heads_[i]->move(to_pixels(lefts[i], this), 0);
  heads_[5]->move(heads_[3]->x() + heads_[3]->width(), 0);
  for (int r = 0; r < kListRows; ++r)
    for (int c = 0; c < kColumns; ++c) {
      EditorCell* cell = cells_[r][c];
      // Rows are 240 twips apart but cells are 285 high, so each row after the first overlaps the
      // one above by 45: row 0 spans 360 to 645 and row 1 starts at 600.
      cell->setGeometry(to_pixels(lefts[c], this), to_pixels(360 + 240 * r, this), to_pixels(widths[c], this),
                        to_pixels(285, this));
      // row_limit_ is the index of the last row shown, not a count: 15 shows 16 rows. Rows past it
      // stay hidden, yet rows() still returns their text.
      if (r <= row_limit_) {
        if (c == 0) cell->set_limit(kCellLimits[0]);
        cell->setFont(editor_font(true));
      }
    }
  for (QLabel* head : heads_) head->show();
  for (int r = 0; r <= row_limit_ && r < kListRows; ++r)
    for (EditorCell* cell : cells_[r]) cell->show();
}

void ListGrid::resizeEvent(QResizeEvent* e) {
  QWidget::resizeEvent(e);
  if (laid_out_) lay_out();
}

// ---------------------------------------------------------------- hint and sounding row

void ListGrid::start_blinking() {
  blink_count_ = 0;
  blink_timer_->start();
}

void ListGrid::stop_blinking() { blink_timer_->stop(); }

void ListGrid::blink_tick() {
  QLabel* hint = heads_[5];
  hint->setVisible(!hint->isVisible());
  ++blink_count_;
  // The timer stops only with the hint showing. Started while it shows, odd ticks hide it and even
  // ticks show it again, so tick 17 does not stop it and tick 18 does, after about 18 seconds.
  if (blink_count_ > 17 && hint->isVisible()) blink_timer_->stop();
}

void ListGrid::set_row_colour(int row, const QColor& colour) {
  for (EditorCell* cell : {word(row), sentence(row)}) {
    QPalette pal = cell->palette();
    pal.setColor(QPalette::Base, colour);
    cell->setPalette(pal);
    // At once: the word may be played while the program waits.
    cell->repaint();
  }
}

void ListGrid::show_sounding_row(int row) {
  // The former row gets the cells' normal colour back first; a negative row does only that, which
  // ends the marking.
  if (sounding_row_ >= 0 && sounding_row_ != row) set_row_colour(sounding_row_, palette16(15));
  if (row >= 0) set_row_colour(row, palette16(14));
  sounding_row_ = row;
}

// ---------------------------------------------------------------- keys and focus

bool ListGrid::eventFilter(QObject* watched, QEvent* e) {
  auto* from = qobject_cast<EditorCell*>(watched);
  if (from && from->parent() == this) {
    if (e->type() == QEvent::KeyPress && cell_key(from, static_cast<QKeyEvent*>(e))) return true;
    // The row is kept when the focus leaves for a menu or dialog, so a command can still act on
    // the row last used.
    if (e->type() == QEvent::FocusIn) current_row_ = from->row();
  }
  return QWidget::eventFilter(watched, e);
}

bool ListGrid::cell_key(EditorCell* from, QKeyEvent* e) {
  const int r = from->row();
  const int c = from->column();
  switch (e->key()) {
    case Qt::Key_Down:
      if (r < row_limit_) cell(r + 1, c)->setFocus(Qt::OtherFocusReason);
      return true;
    case Qt::Key_Up:
      if (r > 0) cell(r - 1, c)->setFocus(Qt::OtherFocusReason);
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      // Enter is consumed even in the last cell, where it has nowhere to go; let through, it would
      // reach the dialog and could press a default button.
      if (c == kColumns - 1 && r >= row_limit_) return true;
      if (c < kColumns - 1)
        cell(r, c + 1)->setFocus(Qt::OtherFocusReason);
      else
        cell(r + 1, 0)->setFocus(Qt::OtherFocusReason);
      return true;
    default:
      break;
  }
  // A key marks the list changed only by changing a cell's text (the cell's
  // textEdited signal): moving, Alt for the menus, Shift or a refused key
  // change nothing.
  if (e->text() == QStringLiteral("\"")) {
    show_plain_message(double_quote_text());
    return true;
  }
  return false;
}

void ListGrid::focus_changed(QWidget* old, QWidget* now) {
  // Only a move to another cell of the grid names the recording: opening a
  // menu or a dialog is no move inside the grid.
  auto* from = qobject_cast<EditorCell*>(old);
  auto* to = qobject_cast<EditorCell*>(now);
  if (!from || !to || from->column() != 0 || from->parent() != this || to->parent() != this) return;
  EditorCell* wave = pronounce(from->row());
  const QString name = automatic_wave_name(from->text(), wave->text());
  // set_cell_text sends no textEdited, so a name filled in here does not count as typing. An equal
  // text is not set again, since setText would also clear the cell's undo history.
  if (name != wave->text()) wave->set_cell_text(name);
}

void ListGrid::refuse_letter(char32_t ch) {
  // Said once the cell has finished checking the edit, and once for an edit
  // that is checked more than once.
  if (letter_message_pending_) return;
  letter_message_pending_ = true;
  QTimer::singleShot(0, this, [this, ch] {
    show_refusal(unstorable_letter_text(ch));
    // Cleared only after the message call returns, so refusals arriving before that are dropped
    // and the first letter is the one named.
    letter_message_pending_ = false;
  });
}

}  // namespace tallamor
