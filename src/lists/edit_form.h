#pragma once
// The list editor: the grid of 32 rows by the five list columns
// (lists/list_grid), edited as a file (lists/list_file_commands) and played
// (lists/list_playback), with its File, Wave Audio and Help menus. It serves
// the word recorder as the rows to record.
#include <QDialog>

#include "core/first_show.h"
#include "lists/list_file_commands.h"
#include "lists/list_grid.h"
#include "sound/word_recorder_rows.h"

class QAction;
class QMenu;
class QMenuBar;
class QTimer;

namespace tallamor {

class ListPlayback;

// The grid has changed since it was loaded, created or saved; the word
// recorder sets it too.
bool& list_changed();

class edit_form : public QDialog, public WordRecorderRows {
  Q_OBJECT
 public:
  // `start_path`: the list file loaded when the editor opens, none for a new
  // list. Saving that file updates the current list too.
  explicit edit_form(const QString& start_path, QWidget* parent = nullptr);

  ListGrid* grid() const { return grid_; }
  EditorCell* cell(int row, int column) const { return grid_->cell(row, column); }
  EditorCell* word(int row) const { return grid_->word(row); }
  EditorCell* sentence(int row) const { return grid_->sentence(row); }
  EditorCell* pronounce(int row) const { return grid_->pronounce(row); }
  QAction* entry(const QString& name) const;
  QTimer* play_timer() const;

  const QString& editor_path() const { return file_.path(); }
  int current_row() const { return grid_->current_row(); }
  bool set_up() const { return set_up_; }

  // WordRecorderRows
  QString recorder_word(int row) const override;
  QString recorder_sentence(int row) const override;
  QString recorder_pronounce(int row) const override;
  void set_recorder_pronounce(int row, const QString& name) override;
  void mark_list_changed() override;

 public slots:
  // Every way out passes here: the closing question, then the window goes.
  void done(int result) override;

 protected:
  bool event(QEvent* e) override;

 private:
  void build_menus();
  void first_activation();
  void set_menus_enabled(bool enabled);
  // Shows the rows of a file (or none) and the file's name, with the focus
  // on the first word.
  void show_file(const SpellingList& rows);
  bool load(const QString& path);
  // Shows a Save's failure, if any, and the file's name; true when written.
  bool saved(const QString& error);
  QString ask_file(bool save, bool text_file);
  // False, with the refusal shown, when the Sound Board option is off.
  bool sound_board_on();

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
  void wave_play_list();
  void wave_delete();
  void help_note_display();
  void help_note_toggle();

  // First: the children made in the constructor send events to event().
  FirstShow first_show_{this, [this] { first_activation(); }};
  ListFileCommands file_;
  ListGrid* grid_;
  ListPlayback* playback_;
  QMenuBar* menu_bar_;
  QMenu* file_menu_;
  QMenu* wave_menu_;
  QMenu* help_menu_;
  QString start_path_;
  bool set_up_ = false;
  bool closing_ = false;
};

}  // namespace tallamor
