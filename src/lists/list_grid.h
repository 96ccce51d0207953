#pragma once
// The list editor's grid: 32 rows by the five list columns under their
// headings, with the blinking hint about the blank-word marker. It moves the
// focus on the arrow and Enter keys, names a row's recording when its word
// cell is left, refuses what a list file cannot hold and shows which row is
// sounding.
#include <QWidget>
#include <array>

#include "lists/editor_cell.h"
#include "lists/spelling_list.h"

class QLabel;
class QTimer;

namespace tallamor {

class ListGrid : public QWidget {
  Q_OBJECT
 public:
  static constexpr int kColumns = 5;

  // `row_limit`: the last row shown and reached by the keys (the rows after
  // it are kept, unseen).
  ListGrid(int row_limit, QWidget* parent);
  ~ListGrid() override;

  EditorCell* cell(int row, int column) const { return cells_[row][column]; }
  EditorCell* word(int row) const { return cells_[row][0]; }
  EditorCell* sentence(int row) const { return cells_[row][3]; }
  EditorCell* pronounce(int row) const { return cells_[row][4]; }
  QLabel* head(int index) const { return heads_[index]; }  // Label1..Label6 as 0..5
  QTimer* blink_timer() const { return blink_timer_; }
  // The row of the cell that last had the focus.
  int current_row() const { return current_row_; }

  // A row as its cells hold it, whole.
  ListEntry row(int row) const;
  // The 32 rows as a list, cells whole.
  SpellingList rows() const;
  // Shows the rows, each cell whole; the user has edited nothing by it.
  void set_rows(const SpellingList& list);
  void focus_first_word();

  // Places the headings and cells for the grid's width and shows them; from
  // then on the grid follows its width by itself.
  void lay_out();
  // The hint blinks nine times and stays shown.
  void start_blinking();
  void stop_blinking();
  // Marks the row whose word is sounding: its word and sentence cells turn
  // yellow, the row marked before turns back. -1 marks none.
  void show_sounding_row(int row);

 signals:
  // The user changed a cell's text: typing, deleting, pasting, dropping or
  // undoing. Text set by the program is no edit.
  void edited();

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  bool cell_key(EditorCell* cell, QKeyEvent* e);
  void focus_changed(QWidget* old, QWidget* now);
  void refuse_letter(char32_t ch);
  void blink_tick();
  void set_row_colour(int row, const QColor& colour);

  std::array<std::array<EditorCell*, kColumns>, kListRows> cells_{};
  std::array<QLabel*, 6> heads_{};
  QTimer* blink_timer_;
  int row_limit_;
  int current_row_ = 0;
  int sounding_row_ = -1;
  int blink_count_ = 0;
  bool laid_out_ = false;
  bool letter_message_pending_ = false;
};

}  // namespace tallamor
