/*
 * Runs the word list editor: a grid of rows under a menu bar, with file commands, recording
 * playback and help. Menu actions call methods here, which ask the user, pass the work to file_ or
 * playback_ and then bring grid and caption up to date. The grid holds the words being edited;
 * file_ supplies the caption, the questions to ask and the changed mark. The constructor sets up
 * an empty list, and first_activation() later loads the starting one. Closing runs through done(),
 * which may refuse it when a wanted save does not succeed.
 */
#include "lists/edit_form.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QVBoxLayout>

#include "core/app_settings.h"
#include "core/busy_pointer.h"
#include "core/help_window.h"
#include "core/message_form.h"
#include "core/messages.h"
#include "core/widget_style.h"
#include "lists/list_editor_rules.h"
#include "lists/list_playback.h"
#include "lists/list_printout.h"
#include "sound/sound_player.h"
#include "sound/wave.h"

namespace tallamor {

// One flag for the whole run, handed out by reference so that callers can set it as well as read
// it. It starts as false.
bool& list_changed() {
  static bool changed = false;
  return changed;
}

namespace {
const QString kWaveBoardOff = QStringLiteral("Option/Sound Board not checked!");
}  // namespace

// Only remembers start_path; the list is read in first_activation(), after the grid has been laid
// out.
edit_form::edit_form(const QString& start_path, QWidget* parent)
    : QDialog(parent),
      file_({start_path, app_settings().list_path, run_time().ProgramFolder}, current_list(), list_changed()),
      start_path_(start_path) {
  setObjectName(QStringLiteral("edit_form"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  if (parent) setWindowIcon(parent->window()->windowIcon());
  set_background(this, QColor(0, 0, 255));
  set_text_colour(this, Qt::white);
  setFont(editor_font(true));

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  menu_bar_ = new QMenuBar(this);
  layout->setMenuBar(menu_bar_);
  grid_ = new ListGrid(run_time().row_limit, this);
  layout->addWidget(grid_, 1);
  // An edit in the grid reaches the changed mark through this connection alone; the grid knows
  // nothing of file_.
  connect(grid_, &ListGrid::edited, this, [this] { file_.mark_changed(); });

  // Playback gets a way to look up rows, not a copy of them, so it is given a row as it stands in
  // the grid at the moment it asks.
  playback_ = new ListPlayback([this](int row) { return grid_->row(row); }, this);
  connect(playback_, &ListPlayback::sounding_row_changed, grid_, &ListGrid::show_sounding_row);
  connect(playback_, &ListPlayback::waiting_changed, this, [this](bool waiting) {
    // The menus rest while the program waits for the word to end.
    set_menus_enabled(!waiting);
    // Draws the greyed menus immediately; a queued paint event could be held up by the wait.
    if (waiting) repaint();
  });

  build_menus();
  // Comes before the caption is read, since the caption is taken from file_.
  file_.make_new();
  setWindowTitle(file_.caption());
  // Full size from the start, before the window system maximises it.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) resize(screen->availableGeometry().size());
  setWindowState(Qt::WindowMaximized);
}

void edit_form::build_menus() {
  // The handler is a member function pointer, called without the action's checked argument and
  // with its result dropped. That lets void commands, file_new() with its bool and QWidget::close
  // share one helper. The object name is what entry() searches for.
  auto add = [this](QMenu* menu, const char* name, const char* caption, auto handler) {
    QAction* action = menu->addAction(QString::fromUtf8(caption));
    action->setObjectName(QString::fromUtf8(name));
    connect(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    return action;
  };
  file_menu_ = menu_bar_->addMenu(QStringLiteral("&File"));
  file_menu_->setObjectName(QStringLiteral("edmnu_file"));
  add(file_menu_, "edmnu_new", "&New", &edit_form::file_new);
  add(file_menu_, "edmnu_open", "&Open", &edit_form::file_open);
  add(file_menu_, "edmnu_save", "&Save", &edit_form::file_save);
  add(file_menu_, "edmnu_save_as", "Save &As", &edit_form::file_save_as);
  file_menu_->addSeparator();
  add(file_menu_, "edmnu_print", "&Print", &edit_form::file_print);
  file_menu_->addSeparator();
  add(file_menu_, "edmnu_text_in", "&Text In", &edit_form::file_text_in);
  file_menu_->addSeparator();
  // Closing a visible dialog leads through reject() to done(), so Exit gets the same question
  // about unsaved words as the window's close box.
  add(file_menu_, "edmnu_exit", "&Exit", &QWidget::close);
  add(file_menu_, "edmnu_exit_save", "E&xit / Save", &edit_form::file_exit_save);

  wave_menu_ = menu_bar_->addMenu(QStringLiteral("&Wave Audio"));
  wave_menu_->setObjectName(QStringLiteral("edmnu_wave"));
  add(wave_menu_, "edmnu_wave_record", "&Recorder", &edit_form::wave_recorder);
  wave_menu_->addSeparator();
  add(wave_menu_, "edmnu_wave_word", "Play Current &Word", &edit_form::wave_play_word);
  wave_menu_->addSeparator();
  add(wave_menu_, "edmnu_wave_list", "Play Entire &List", &edit_form::wave_play_list);
  QAction* stop = wave_menu_->addAction(QStringLiteral("&Stop Playback"));
  stop->setObjectName(QStringLiteral("edmnu_wave_stop"));
  // Connected straight to playback, without the sound board check, so stopping does not depend on
  // that option.
  connect(stop, &QAction::triggered, playback_, &ListPlayback::stop);
  wave_menu_->addSeparator();
  add(wave_menu_, "edmnu_wave_delete", "&Delete", &edit_form::wave_delete);

  help_menu_ = menu_bar_->addMenu(QStringLiteral("&Help"));
  help_menu_->setObjectName(QStringLiteral("edmnu_help"));
  QAction* contents = help_menu_->addAction(QStringLiteral("&Contents"));
  contents->setObjectName(QStringLiteral("edmnu_help_contents"));
  connect(contents, &QAction::triggered, this, [this] { show_help(parentWidget() ? parentWidget() : this); });
  add(help_menu_, "edmnu_help_note_display", "&Display Startup Help Note", &edit_form::help_note_display);
  help_menu_->addSeparator();
  QAction* note = add(help_menu_, "edmnu_help_note", "Display Help Note On &Startup", &edit_form::help_note_toggle);
  note->setCheckable(true);
  note->setChecked(app_settings().editor_notes != 0);
}

// Looks among the entries first, then among the menus, and gives null when neither has the name.
// "edmnu_help_note" finds an entry; "edmnu_file" finds a menu and returns the action that stands
// for it in the bar.
QAction* edit_form::entry(const QString& name) const {
  for (QAction* action : menu_bar_->findChildren<QAction*>(name)) return action;
  for (QMenu* menu : menu_bar_->findChildren<QMenu*>(name)) return menu->menuAction();
  return nullptr;
}

QTimer* edit_form::play_timer() const { return playback_->series_timer(); }

bool edit_form::event(QEvent* e) {
  // The base handler is handed over as a callback. It captures the event by reference and so must
  // not be kept beyond this call.
  return first_show_.event(e, [&] { return QDialog::event(e); });
}

// The order matters: the grid is laid out before rows go into it, and blinking starts only after
// the note has been dealt with.
void edit_form::first_activation() {
  grid_->lay_out();
  // The result is not needed: if loading fails, load() has shown the error and the editor goes on
  // with the empty list from the constructor.
  if (!start_path_.isEmpty()) load(start_path_);
  grid_->focus_first_word();
  show_normal_pointer();
  if (app_settings().editor_notes != 0) show_note(NoteKind::ListEditorNotes, this);
  if (QAction* note = entry(QStringLiteral("edmnu_help_note"))) note->setChecked(app_settings().editor_notes != 0);
  grid_->start_blinking();
  show_normal_pointer();
  // Set last, so it is still false while the list is loading or the note is being shown.
  set_up_ = true;
}

void edit_form::set_menus_enabled(bool enabled) {
  // Disables the titles in the menu bar; the entries inside keep their own states.
  for (QMenu* menu : {file_menu_, wave_menu_, help_menu_}) menu->menuAction()->setEnabled(enabled);
}

// ---------------------------------------------------------------- closing

void edit_form::done(int result) {
  if (!closing_) {
    // Set before anything is asked, so the user gets one question per closing. A call arriving
    // while it is set goes straight to the base done().
    closing_ = true;
    playback_->stop();
    grid_->stop_blinking();
    const QString question = file_.closing_question();
    // Three answers let the window close: nothing to ask, a "no" (the changes are dropped), or a
    // "yes" followed by a successful save. Only a "yes" whose save fails or is cancelled keeps it
    // open.
    if (!question.isEmpty() && ask_question(question) && !file_save()) {
      // The list was not saved (Save As cancelled, or the file could not be
      // written): the editor stays open with its words, still changed.
      file_.mark_changed();
      // Cleared again so that the next attempt to close asks once more.
      closing_ = false;
      return;
    }
  }
  QDialog::done(result);
}

// ---------------------------------------------------------------- files

void edit_form::show_file(const SpellingList& rows) {
  // file_ must already describe the new list when this is called, because the caption comes from
  // it; load() and file_new() both see to that first.
  grid_->set_rows(rows);
  setWindowTitle(file_.caption());
  grid_->focus_first_word();
}

bool edit_form::load(const QString& path) {
  // A failed load leaves the grid, its file and whether it changed as they were.
  const ListFileCommands::Loaded loaded = file_.load(path);
  if (!loaded.rows) {
    show_error(loaded.error);
    return false;
  }
  show_file(*loaded.rows);
  return true;
}

// The common end of Save and Save As: an empty error text means success. The caption is refreshed
// either way, and the result tells done() and file_exit_save() whether they may close.
bool edit_form::saved(const QString& error) {
  setWindowTitle(file_.caption());
  if (error.isEmpty()) return true;
  show_error(error);
  return false;
}

// Returns an empty string when the user cancels, which the callers take as a sign to stop.
QString edit_form::ask_file(bool save, bool text_file) {
  QFileDialog dialog(this, kTitle);
  dialog.setObjectName(QStringLiteral("edit_file_dialog"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  // Opening demands a file that exists; saving also takes a name not yet in use.
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (text_file) {
    dialog.setNameFilters({QStringLiteral("Text Files (*.txt)"), QStringLiteral("All Files (*)")});
  } else {
    dialog.setNameFilter(QStringLiteral("Spell (*.spl)"));
    // Added to a name typed without an extension: "animals" becomes "animals.spl".
    dialog.setDefaultSuffix(QStringLiteral("spl"));
  }
  dialog.setDirectory(file_.dialog_folder());
  show_normal_pointer();
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
  return QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
}

// Returns false if the user wants to keep the current list; file_text_in() relies on that to stop.
// The question comes whether or not the list has changed.
bool edit_form::file_new() {
  if (!ask_question(QStringLiteral("Abandon current list?"))) return false;
  file_.make_new();
  show_file(SpellingList{});
  return true;
}

void edit_form::file_open() {
  // An empty question means there is nothing to ask about. The old list is still in place while
  // the file is being chosen, so cancelling there costs nothing.
  if (const QString question = file_.open_question(); !question.isEmpty() && !ask_question(question)) return;
  const QString path = ask_file(false, false);
  if (!path.isEmpty()) load(path);
}

bool edit_form::file_save() {
  // A new list goes through Save As to get its path.
  if (file_.is_new()) return file_save_as();
  return saved(file_.save(grid_->rows()));
}

bool edit_form::file_save_as() {
  // Cancelled: nothing was saved and the list stays changed.
  const QString path = ask_file(true, false);
  if (path.isEmpty()) return false;
  return saved(file_.save_as(path, grid_->rows()));
}

void edit_form::file_print() {
  if (!ask_question(QStringLiteral("Print Current Spelling List?"))) return;
  // Prints the rows as they stand in the grid, including edits not yet saved.
  print_list(this, file_.printout_heading(), grid_->rows());
}

void edit_form::file_text_in() {
  // The old list is given up before the text file is chosen, so cancelling the file dialog leaves
  // an empty new list.
  if (!file_new()) return;
  const QString path = ask_file(false, true);
  if (path.isEmpty()) return;
  const ListFileCommands::TextIn read = file_.text_in(path);
  // An error leaves the grid empty; a notice comes in addition to the words, which are put in
  // first.
  if (!read.error.isEmpty()) {
    show_error(read.error);
  } else {
    SpellingList rows;
    // Only the word of each row is filled; the other parts keep their defaults. This relies on
    // text_in() giving no more words than the list has rows.
    for (int r = 0; r < read.words.size(); ++r) rows.rows[r].word = read.words[r];
    grid_->set_rows(rows);
    if (!read.notice.isEmpty()) show_refusal(read.notice);
  }
  grid_->focus_first_word();
}

void edit_form::file_exit_save() {
  // A list that was not saved keeps the editor open.
  if (!file_save()) return;
  // Still passes through done(), which stops playback and blinking.
  close();
}

// ---------------------------------------------------------------- wave audio

bool edit_form::sound_board_on() {
  // The gate for the recorder and both play commands: it shows the refusal itself, so callers just
  // return on false.
  if (app_settings().sound_board != 0) return true;
  show_refusal(kWaveBoardOff);
  return false;
}

void edit_form::wave_recorder() {
  if (!sound_board_on()) return;
  // Ends playback before the recorder opens, so the two do not run side by side.
  playback_->stop();
  // The word recorder works on this editor's rows.
  run_word_recorder(*this, this);
}

void edit_form::wave_play_word() {
  if (sound_board_on()) playback_->play_row(grid_->current_row());
}

void edit_form::wave_play_list() {
  if (sound_board_on()) playback_->play_series();
}

void edit_form::wave_delete() {
  std::array<QString, kListRows> names;
  // A snapshot of the names by row: the question and the deletion both work from it, and the loop
  // at the end compares it with the cells.
  for (int r = 0; r < kListRows; ++r) names[r] = pronounce(r)->text();
  // Collected once, so the question put to the user and the deletion go by the same set of names.
  const QSet<QString> used_elsewhere = file_.recordings_of_other_lists();
  if (!ask_question(delete_recordings_question(names, used_elsewhere))) return;
  if (!ask_warning_question(QStringLiteral("Do you really want to ") + kDeleteRecordingsQuestion)) return;
  show_busy_pointer();
  // Comes before the deletion, so that the player is not left with a recording that is about to
  // go.
  close_wave_player();
  file_.mark_changed();
  delete_list_recordings(names, used_elsewhere);
  // Writes back just the rows whose name differs from the cell after the deletion; the other cells
  // are not touched.
  for (int r = 0; r < kListRows; ++r)
    if (names[r] != pronounce(r)->text()) pronounce(r)->set_cell_text(names[r]);
  show_normal_pointer();
}

// ---------------------------------------------------------------- help

void edit_form::help_note_display() {
  show_note(NoteKind::ListEditorNotes, this);
  show_normal_pointer();
  // The note's own check box may have changed the setting.
  if (QAction* note = entry(QStringLiteral("edmnu_help_note"))) note->setChecked(app_settings().editor_notes != 0);
}

void edit_form::help_note_toggle() {
  // Any non-zero value counts as on, so a 2 read from the settings file is switched to kOff, not
  // to kOn.
  app_settings().editor_notes = app_settings().editor_notes != 0 ? kOff : kOn;
  // The click has already flipped the check mark; this sets it from the setting, which decides.
  // setChecked() does not emit triggered, so the handler is not called again.
  if (QAction* note = entry(QStringLiteral("edmnu_help_note"))) note->setChecked(app_settings().editor_notes != 0);
}

// ---------------------------------------------------------------- recorder rows

QString edit_form::recorder_word(int row) const { return word(row)->text(); }
// These accessors are how the word recorder reaches the rows. They read the cells directly, so it
// sees words that have not been saved.
QString edit_form::recorder_sentence(int row) const { return sentence(row)->text(); }
QString edit_form::recorder_pronounce(int row) const { return pronounce(row)->text(); }
void edit_form::set_recorder_pronounce(int row, const QString& name) { pronounce(row)->set_cell_text(name); }
// Gives the recorder the same changed mark that edits in the grid set.
void edit_form::mark_list_changed() { file_.mark_changed(); }

}  // namespace tallamor
