#pragma once
// The list editor: a grid of 32 rows by the five list columns, edited as a
// file, with its File, Wave Audio and Help menus. It serves the word recorder
// as the rows to record.
#include <QDialog>
#include <QLineEdit>
#include <QSet>
#include <QValidator>
#include <array>

#include "core/first_show.h"
#include "lists/spelling_list.h"
#include "sound/word_recorder_rows.h"

class QAction;
class QLabel;
class QMenu;
class QMenuBar;
class QTimer;

namespace tallamor {

// The grid has changed since it was loaded, created or saved; the word
// recorder sets it too.
bool& list_changed();

class edit_form;

// One cell of the grid. Its typing limit applies to typing and pasting only:
// text set by the program (a loaded file) is kept whole.
class EditorCell : public QLineEdit {
  Q_OBJECT
 public:
  EditorCell(edit_form* editor, int row, int column, QWidget* parent);
  int row() const { return row_; }
  int column() const { return column_; }
  int limit() const { return limit_; }
  void set_limit(int limit) { limit_ = limit; }
  // Sets the text whole, past the limit if need be.
  void set_cell_text(const QString& text);
  bool setting() const { return setting_; }
  const QString& accepted() const { return accepted_; }

 protected:
  bool event(QEvent* e) override;

 private:
  edit_form* editor_;
  int row_;
  int column_;
  int limit_ = 30;
  bool setting_ = false;
  QString accepted_;
};

// Keeps double quotes out of a cell, refuses letters that the list file
// cannot hold and cuts typed or pasted text at the cell's limit.
class CellValidator : public QValidator {
  Q_OBJECT
 public:
  explicit CellValidator(EditorCell* cell);
  State validate(QString& input, int& pos) const override;

 private:
  EditorCell* cell_;
};

class edit_form : public QDialog, public WordRecorderRows {
  Q_OBJECT
 public:
  static constexpr int kColumns = 5;

  // `start_path`: the list file loaded when the editor opens, none for a new
  // list. Saving that file updates the current list too.
  explicit edit_form(const QString& start_path, QWidget* parent = nullptr);
  ~edit_form() override;

  EditorCell* cell(int row, int column) const { return cells_[row][column]; }
  EditorCell* word(int row) const { return cells_[row][0]; }
  EditorCell* sentence(int row) const { return cells_[row][3]; }
  EditorCell* pronounce(int row) const { return cells_[row][4]; }
  QLabel* head(int index) const { return heads_[index]; }  // Label1..Label6 as 0..5
  QAction* entry(const QString& name) const;
  QMenuBar* menu_bar() const { return menu_bar_; }
  QTimer* play_timer() const { return Timer1; }
  QTimer* blink_timer() const { return Timer2; }

  const QString& editor_path() const { return editor_path_; }
  int current_row() const { return current_row_; }
  bool set_up() const { return set_up_; }
  // The 32 rows of the grid as a list, cells whole.
  SpellingList grid_rows() const;

  void set_editor_path(const QString& path);
  void form_setup();
  void reset_highlights();
  void highlight_row(int row);
  bool load_list_file(const QString& path);
  bool save_list_file(const QString& path);

  // The menu commands.
  bool file_new();
  void file_open();
  // True when the list was written; false when Save As was cancelled or the
  // file could not be written.
  bool file_save();
  bool file_save_as();
  void file_print();
  void file_text_in();
  void file_exit_save();
  void wave_recorder();
  void wave_play_word();
  bool row_can_sound(int r) const;
  void wave_play_list();
  void wave_stop();
  void wave_delete();
  void help_note_display();
  void help_note_toggle();

  // WordRecorderRows
  QString recorder_word(int row) const override;
  QString recorder_sentence(int row) const override;
  QString recorder_pronounce(int row) const override;
  void set_recorder_pronounce(int row, const QString& name) override;
  void mark_list_changed() override;

  // Called by the cells.
  bool cell_key(EditorCell* cell, QKeyEvent* e);
  void cell_focused(EditorCell* cell);
  void refuse_letter(char32_t ch);

 public slots:
  // Every way out passes here: the closing question, then the window goes.
  void done(int result) override;

 protected:
  bool event(QEvent* e) override;
  void resizeEvent(QResizeEvent* e) override;

 private:
  void build_menus();
  void first_activation();
  void focus_changed(QWidget* old, QWidget* now);
  void play_tick();
  void blink_tick();
  void set_menus_enabled(bool enabled);
  void set_row_colour(int row, const QColor& colour);
  QString dialog_folder() const;
  QString ask_file(bool save, bool text_file);
  void set_grid(const SpellingList& list);
  bool ask_yes_no(const QString& text);
  // The recordings (names in capitals) that other lists name: the sample
  // lists and the lists in this list's folder and the current list's.
  QSet<QString> recordings_of_other_lists() const;

  // First: the children made in the constructor send events to event().
  FirstShow first_show_{this, [this] { first_activation(); }};
  std::array<std::array<EditorCell*, kColumns>, kListRows> cells_{};
  std::array<QLabel*, 6> heads_{};
  QWidget* grid_;
  QMenuBar* menu_bar_;
  QMenu* file_menu_;
  QMenu* wave_menu_;
  QMenu* help_menu_;
  QTimer* Timer1;
  QTimer* Timer2;
  QString start_path_;
  QString editor_path_;
  QString dialog_file_;
  int current_row_ = 0;
  int blink_count_ = 0;
  bool set_up_ = false;
  bool closing_ = false;
  bool letter_message_pending_ = false;
};

}  // namespace tallamor
