#pragma once
// One cell of the list editor's grid, with the rules of what may be typed or
// pasted into it.
#include <QFont>
#include <QLineEdit>

namespace tallamor {

// The list editor's font: MS Sans Serif 8.25, bold or not.
QFont editor_font(bool bold);

// A cell of the grid at a row and column of the list. Its typing limit
// applies to typing and pasting only: text set by the program (a loaded
// file) is kept whole. Double quotes of pasted or dropped text are dropped;
// a letter that a list file cannot hold is refused (letter_refused) and
// typed or pasted text is cut at the limit.
class EditorCell : public QLineEdit {
  Q_OBJECT
 public:
  EditorCell(int row, int column, QWidget* parent);
  int row() const { return row_; }
  int column() const { return column_; }
  int limit() const { return limit_; }
  void set_limit(int limit) { limit_ = limit; }
  // Sets the text whole, past the limit if need be.
  void set_cell_text(const QString& text);
  // True while set_cell_text sets the text.
  bool setting() const { return setting_; }
  // The text as it was before the edit now being checked.
  const QString& accepted() const { return accepted_; }

 signals:
  // Typing or pasting brought a character that a list file cannot hold.
  void letter_refused(char32_t ch);

 private:
  int row_;
  int column_;
  int limit_ = 30;
  bool setting_ = false;
  QString accepted_;
};

}  // namespace tallamor
