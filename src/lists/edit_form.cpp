#include "lists/edit_form.h"

#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "core/app_settings.h"
#include "core/busy_pointer.h"
#include "core/file_errors.h"
#include "core/help_window.h"
#include "core/message_form.h"
#include "core/messages.h"
#include "core/palette16.h"
#include "core/program_folders.h"
#include "core/twips.h"
#include "core/widget_style.h"
#include "lists/list_editor_rules.h"
#include "lists/list_printout.h"
#include "sound/sound_player.h"
#include "sound/wave.h"

namespace tallamor {

bool& list_changed() {
  static bool changed = false;
  return changed;
}

namespace {
const QString kWaveBoardOff = QStringLiteral("Option/Sound Board not checked!");

QFont cell_font(bool bold) {
  QFont font(QStringLiteral("MS Sans Serif"));
  font.setStyleHint(QFont::SansSerif);
  font.setPointSizeF(8.25);
  font.setBold(bold);
  return font;
}
}  // namespace

// ---------------------------------------------------------------- cells

EditorCell::EditorCell(edit_form* editor, int row, int column, QWidget* parent)
    : QLineEdit(parent), editor_(editor), row_(row), column_(column) {
  setObjectName(QStringLiteral("%1_%2").arg(
      QStringList{QStringLiteral("word"), QStringLiteral("misspell_1"), QStringLiteral("misspell_2"),
                  QStringLiteral("sentence"), QStringLiteral("pronounce")}[column],
      QString::number(row)));
  setValidator(new CellValidator(this));
  setFont(cell_font(false));
  QPalette pal = palette();
  pal.setColor(QPalette::Base, palette16(15));
  pal.setColor(QPalette::Text, palette16(0));
  setPalette(pal);
  connect(this, &QLineEdit::textChanged, this, [this](const QString& text) { accepted_ = text; });
  // Only an edit by the user marks the list changed: typing, deleting,
  // pasting, dropping or undoing; text set by the program does not.
  connect(this, &QLineEdit::textEdited, this, [] { list_changed() = true; });
}

void EditorCell::set_cell_text(const QString& text) {
  setting_ = true;
  setText(text);
  accepted_ = text;
  setting_ = false;
}

bool EditorCell::event(QEvent* e) {
  if (e->type() == QEvent::KeyPress && editor_->cell_key(this, static_cast<QKeyEvent*>(e))) return true;
  if (e->type() == QEvent::FocusIn) editor_->cell_focused(this);
  return QLineEdit::event(e);
}

CellValidator::CellValidator(EditorCell* cell) : QValidator(cell), cell_(cell) {}

QValidator::State CellValidator::validate(QString& input, int& pos) const {
  if (cell_->setting()) return Acceptable;
  // Double quotes of pasted or dropped text go; the typed key never comes here.
  for (qsizetype i = input.size() - 1; i >= 0; --i) {
    if (input[i] != QLatin1Char('"')) continue;
    input.remove(i, 1);
    if (i < pos) --pos;
  }
  if (const std::optional<char32_t> bad = first_unstorable(input)) {
    if (auto* editor = qobject_cast<edit_form*>(cell_->window())) editor->refuse_letter(*bad);
    return Invalid;
  }
  const QString& before = cell_->accepted();
  if (input.size() > cell_->limit() && input.size() > before.size()) {
    // Keep what was there and as much of the inserted text as fits.
    qsizetype head = 0;
    while (head < before.size() && head < input.size() && before[head] == input[head]) ++head;
    qsizetype tail = 0;
    while (tail < before.size() - head && tail < input.size() - head &&
           before[before.size() - 1 - tail] == input[input.size() - 1 - tail])
      ++tail;
    const qsizetype kept = input.size() - (input.size() - head - tail);
    const qsizetype room = std::max<qsizetype>(0, cell_->limit() - kept);
    const QString inserted = input.mid(head, input.size() - head - tail).left(room);
    input = input.left(head) + inserted + input.right(tail);
    pos = static_cast<int>(head + inserted.size());
    if (input.size() > std::max<qsizetype>(cell_->limit(), before.size())) return Invalid;
  }
  pos = std::min<int>(pos, static_cast<int>(input.size()));
  return Acceptable;
}

// ---------------------------------------------------------------- window

edit_form::edit_form(const QString& start_path, QWidget* parent) : QDialog(parent), start_path_(start_path) {
  setObjectName(QStringLiteral("edit_form"));
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  if (parent) setWindowIcon(parent->window()->windowIcon());
  set_background(this, QColor(0, 0, 255));
  set_text_colour(this, Qt::white);
  setFont(cell_font(true));

  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  menu_bar_ = new QMenuBar(this);
  layout->setMenuBar(menu_bar_);
  grid_ = new QWidget(this);
  layout->addWidget(grid_, 1);

  const QStringList captions = {QStringLiteral("Words"), QStringLiteral("Misspell"), QStringLiteral("Misspell"),
                                QStringLiteral("Sentence "), QStringLiteral("Wave File"),
                                QStringLiteral(" Insert * (Asterisk) For Blank Spelling Word ")};
  for (int i = 0; i < 6; ++i) {
    auto* label = new QLabel(captions[i], grid_);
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
      auto* cell = new EditorCell(this, r, c, grid_);
      cell->set_limit(c == 0 ? 30 : kCellLimits[c]);
      cell->hide();
      cells_[r][c] = cell;
    }

  Timer1 = new QTimer(this);
  Timer1->setInterval(200);
  connect(Timer1, &QTimer::timeout, this, &edit_form::play_tick);
  Timer2 = new QTimer(this);
  Timer2->setInterval(1000);
  connect(Timer2, &QTimer::timeout, this, &edit_form::blink_tick);
  connect(qApp, &QApplication::focusChanged, this, &edit_form::focus_changed);

  build_menus();
  set_editor_path(kNewFileName);
  list_changed() = false;
  blink_count_ = 0;
  // Full size from the start, before the window system maximises it.
  if (const QScreen* screen = QGuiApplication::primaryScreen()) resize(screen->availableGeometry().size());
  setWindowState(Qt::WindowMaximized);
}

edit_form::~edit_form() {
  disconnect(qApp, &QApplication::focusChanged, this, &edit_form::focus_changed);
}

void edit_form::build_menus() {
  auto add = [this](QMenu* menu, const char* name, const char* caption, void (edit_form::*handler)()) {
    QAction* action = menu->addAction(QString::fromUtf8(caption));
    action->setObjectName(QString::fromUtf8(name));
    connect(action, &QAction::triggered, this, handler);
    return action;
  };
  file_menu_ = menu_bar_->addMenu(QStringLiteral("&File"));
  file_menu_->setObjectName(QStringLiteral("edmnu_file"));
  QAction* new_entry = file_menu_->addAction(QStringLiteral("&New"));
  new_entry->setObjectName(QStringLiteral("edmnu_new"));
  connect(new_entry, &QAction::triggered, this, [this] { file_new(); });
  add(file_menu_, "edmnu_open", "&Open", &edit_form::file_open);
  QAction* save = file_menu_->addAction(QStringLiteral("&Save"));
  save->setObjectName(QStringLiteral("edmnu_save"));
  connect(save, &QAction::triggered, this, [this] { file_save(); });
  QAction* save_as = file_menu_->addAction(QStringLiteral("Save &As"));
  save_as->setObjectName(QStringLiteral("edmnu_save_as"));
  connect(save_as, &QAction::triggered, this, [this] { file_save_as(); });
  file_menu_->addSeparator();
  add(file_menu_, "edmnu_print", "&Print", &edit_form::file_print);
  file_menu_->addSeparator();
  add(file_menu_, "edmnu_text_in", "&Text In", &edit_form::file_text_in);
  file_menu_->addSeparator();
  QAction* exit = file_menu_->addAction(QStringLiteral("&Exit"));
  exit->setObjectName(QStringLiteral("edmnu_exit"));
  connect(exit, &QAction::triggered, this, [this] { close(); });
  add(file_menu_, "edmnu_exit_save", "E&xit / Save", &edit_form::file_exit_save);

  wave_menu_ = menu_bar_->addMenu(QStringLiteral("&Wave Audio"));
  wave_menu_->setObjectName(QStringLiteral("edmnu_wave"));
  add(wave_menu_, "edmnu_wave_record", "&Recorder", &edit_form::wave_recorder);
  wave_menu_->addSeparator();
  add(wave_menu_, "edmnu_wave_word", "Play Current &Word", &edit_form::wave_play_word);
  wave_menu_->addSeparator();
  add(wave_menu_, "edmnu_wave_list", "Play Entire &List", &edit_form::wave_play_list);
  add(wave_menu_, "edmnu_wave_stop", "&Stop Playback", &edit_form::wave_stop);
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

QAction* edit_form::entry(const QString& name) const {
  for (QAction* action : menu_bar_->findChildren<QAction*>(name)) return action;
  for (QMenu* menu : menu_bar_->findChildren<QMenu*>(name)) return menu->menuAction();
  return nullptr;
}

bool edit_form::event(QEvent* e) {
  return first_show_.event(e, [&] { return QDialog::event(e); });
}

void edit_form::first_activation() {
  form_setup();
  if (!start_path_.isEmpty()) load_list_file(start_path_);
  word(0)->setFocus(Qt::OtherFocusReason);
  show_normal_pointer();
  if (app_settings().editor_notes != 0) show_note(NoteKind::ListEditorNotes, this);
  if (QAction* note = entry(QStringLiteral("edmnu_help_note"))) note->setChecked(app_settings().editor_notes != 0);
  Timer2->start();
  show_normal_pointer();
  set_up_ = true;
}

void edit_form::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  if (first_show_.started()) form_setup();
}

void edit_form::form_setup() {
  const double W = to_twips(width(), this);
  auto whole = [](double x) { return std::floor(x); };
  const double m = whole(W * 0.01237624 / 2);
  const std::array<double, kColumns> lefts = {whole(W * 0.01237624 - m), whole(W * 0.1361386 - m),
                                              whole(W * 0.259901 - m), whole(W * 0.3836634 - m),
                                              whole(W * 0.869 - m)};
  const std::array<double, kColumns> widths = {whole(W * 0.12), whole(W * 0.12), whole(W * 0.12), whole(W * 0.48),
                                               whole(W * 0.12)};
  for (int i = 0; i < kColumns; ++i) heads_[i]->move(to_pixels(lefts[i], this), 0);
  heads_[5]->move(heads_[3]->x() + heads_[3]->width(), 0);
  const int limit = run_time().row_limit;
  for (int r = 0; r < kListRows; ++r)
    for (int c = 0; c < kColumns; ++c) {
      EditorCell* cell = cells_[r][c];
      cell->setGeometry(to_pixels(lefts[c], this), to_pixels(360 + 240 * r, this), to_pixels(widths[c], this),
                        to_pixels(285, this));
      if (r <= limit) {
        if (c == 0) cell->set_limit(kCellLimits[0]);
        cell->setFont(cell_font(true));
      }
    }
  for (QLabel* head : heads_) head->show();
  for (int r = 0; r <= limit && r < kListRows; ++r)
    for (EditorCell* cell : cells_[r]) cell->show();
}

void edit_form::set_editor_path(const QString& path) {
  editor_path_ = path;
  setWindowTitle(kTitle + QStringLiteral(" -  ") + QStringLiteral("Editor ") + QStringLiteral(" ") + path);
}

void edit_form::set_row_colour(int row, const QColor& colour) {
  for (EditorCell* cell : {word(row), sentence(row)}) {
    QPalette pal = cell->palette();
    pal.setColor(QPalette::Base, colour);
    cell->setPalette(pal);
    cell->repaint();
  }
}

void edit_form::reset_highlights() {
  for (int r = 0; r < kListRows; ++r) set_row_colour(r, palette16(15));
}

void edit_form::highlight_row(int row) { set_row_colour(row, palette16(14)); }

SpellingList edit_form::grid_rows() const {
  SpellingList list;
  for (int r = 0; r < kListRows; ++r) {
    ListEntry& e = list.rows[r];
    e.word = cells_[r][0]->text();
    e.misspell_1 = cells_[r][1]->text();
    e.misspell_2 = cells_[r][2]->text();
    e.sentence = cells_[r][3]->text();
    e.pronounce = cells_[r][4]->text();
  }
  return list;
}

void edit_form::set_grid(const SpellingList& list) {
  for (int r = 0; r < kListRows; ++r) {
    const ListEntry& e = list.rows[r];
    const QString* columns[] = {&e.word, &e.misspell_1, &e.misspell_2, &e.sentence, &e.pronounce};
    for (int c = 0; c < kColumns; ++c) cells_[r][c]->set_cell_text(*columns[c]);
  }
}

// ---------------------------------------------------------------- keys and focus

bool edit_form::cell_key(EditorCell* from, QKeyEvent* e) {
  const int r = from->row();
  const int c = from->column();
  const int limit = run_time().row_limit;
  switch (e->key()) {
    case Qt::Key_Down:
      if (r < limit) cell(r + 1, c)->setFocus(Qt::OtherFocusReason);
      return true;
    case Qt::Key_Up:
      if (r > 0) cell(r - 1, c)->setFocus(Qt::OtherFocusReason);
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (c == kColumns - 1 && r >= limit) return true;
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
    QMessageBox box(QMessageBox::NoIcon, kTitle, double_quote_text(), QMessageBox::Ok, this);
    box.exec();
    return true;
  }
  return false;
}

void edit_form::cell_focused(EditorCell* cell) { current_row_ = cell->row(); }

void edit_form::focus_changed(QWidget* old, QWidget* now) {
  // Only a move to another cell of the grid names the recording: opening a
  // menu or a dialog is no move inside the editor.
  auto* from = qobject_cast<EditorCell*>(old);
  auto* to = qobject_cast<EditorCell*>(now);
  if (!from || !to || from->column() != 0 || from->window() != this || to->window() != this) return;
  EditorCell* wave = pronounce(from->row());
  const QString name = automatic_wave_name(from->text(), wave->text());
  if (name != wave->text()) wave->set_cell_text(name);
}

void edit_form::refuse_letter(char32_t ch) {
  if (letter_message_pending_) return;
  letter_message_pending_ = true;
  QTimer::singleShot(0, this, [this, ch] {
    show_refusal(unstorable_letter_text(ch));
    letter_message_pending_ = false;
  });
}

void edit_form::blink_tick() {
  QLabel* hint = heads_[5];
  hint->setVisible(!hint->isVisible());
  ++blink_count_;
  if (blink_count_ > 17 && hint->isVisible()) Timer2->stop();
}

// ---------------------------------------------------------------- closing

void edit_form::done(int result) {
  if (!closing_) {
    closing_ = true;
    Timer1->stop();
    Timer2->stop();
    if (list_changed() && ask_question(QStringLiteral("File has changed. Do you want to save this file?")) &&
        !file_save()) {
      // The list was not saved (Save As cancelled, or the file could not be
      // written): the editor stays open with its words, still changed.
      list_changed() = true;
      closing_ = false;
      return;
    }
  }
  QDialog::done(result);
}

// ---------------------------------------------------------------- files

bool edit_form::load_list_file(const QString& path) {
  SpellingList loaded;
  ReadResult failure;
  if (load_spelling_list_file(path, loaded, &failure) != 0) {
    show_error(read_error_text(QStringLiteral("Incompatible File Format / Read Error  "), failure, path));
    return false;
  }
  set_grid(loaded);
  set_editor_path(path);
  word(0)->setFocus(Qt::OtherFocusReason);
  return true;
}

bool edit_form::save_list_file(const QString& path) {
  const int error = save_spelling_list_file(path, grid_rows());
  if (error != 0) {
    show_error(file_error_text(QStringLiteral("Cannot Save File - Write Error  "), error, path));
    return false;
  }
  set_editor_path(path);
  return true;
}

QString edit_form::dialog_folder() const {
  for (const QString& file : {editor_path_ == kNewFileName ? QString() : editor_path_, app_settings().list_path}) {
    if (file.isEmpty()) continue;
    const QFileInfo info(QDir::fromNativeSeparators(file));
    if (info.absoluteDir().exists()) return info.absolutePath();
  }
  return run_time().ProgramFolder.isEmpty() ? QDir::currentPath() : run_time().ProgramFolder;
}

QString edit_form::ask_file(bool save, bool text_file) {
  QFileDialog dialog(this, kTitle);
  dialog.setObjectName(QStringLiteral("edit_file_dialog"));
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
  dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
  if (text_file) {
    dialog.setNameFilters({QStringLiteral("Text Files (*.txt)"), QStringLiteral("All Files (*)")});
  } else {
    dialog.setNameFilter(QStringLiteral("Spell (*.spl)"));
    dialog.setDefaultSuffix(QStringLiteral("spl"));
  }
  dialog.setDirectory(dialog_folder());
  show_normal_pointer();
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return QString();
  dialog_file_ = QDir::toNativeSeparators(dialog.selectedFiles().constFirst());
  return dialog_file_;
}

bool edit_form::ask_yes_no(const QString& text) { return ask_question(text); }

bool edit_form::file_new() {
  if (!ask_yes_no(QStringLiteral("Abandon current list?"))) return false;
  set_grid(SpellingList{});
  set_editor_path(kNewFileName);
  word(0)->setFocus(Qt::OtherFocusReason);
  list_changed() = false;
  return true;
}

void edit_form::file_open() {
  if (editor_path_ != kNewFileName &&
      !ask_yes_no(QStringLiteral("Opening a file will abandon current list?") + run_time().paragraph_break +
                  QStringLiteral("Do you want to continue?")))
    return;
  const QString path = ask_file(false, false);
  if (path.isEmpty()) return;
  // A failed load leaves the grid, its file and whether it changed as they were.
  if (load_list_file(path)) list_changed() = false;
}

bool edit_form::file_save() {
  if (editor_path_ == kNewFileName) return file_save_as();
  const bool saved = save_list_file(editor_path_);
  if (saved && same_file_path(editor_path_, start_path_)) {
    // The editor works on the current list's file: the next activity uses
    // what was saved.
    SpellingList& list = current_list();
    const SpellingList grid = grid_rows();
    for (int r = 0; r < kListRows; ++r) {
      const ListEntry& g = grid.rows[r];
      list.rows[r] = {g.word.trimmed(), g.misspell_1.trimmed(), g.misspell_2.trimmed(), g.sentence.trimmed(),
                      g.pronounce.trimmed()};
    }
  }
  list_changed() = false;
  return saved;
}

bool edit_form::file_save_as() {
  // Cancelled: nothing was saved and the list stays changed.
  const QString path = ask_file(true, false);
  if (path.isEmpty()) return false;
  const bool saved = save_list_file(path);
  list_changed() = false;
  return saved;
}

void edit_form::file_print() {
  if (!ask_yes_no(QStringLiteral("Print Current Spelling List?"))) return;
  print_list(this, printout_heading(kTitle + QStringLiteral(" -  ") + editor_path_), grid_rows());
}

void edit_form::file_text_in() {
  if (!file_new()) return;
  const QString path = ask_file(false, true);
  if (path.isEmpty()) return;
  list_changed() = false;
  const ReadResult file = read_file(path, kTextInBound);
  if (file.error != 0) {
    show_error(read_error_text(QStringLiteral("File Read Error  "), file, path));
  } else {
    const TextInResult read = read_text_in(file.bytes);
    for (int r = 0; r < read.words.size(); ++r) word(r)->set_cell_text(read.words[r]);
    if (const QString notice = text_in_notice(read, path); !notice.isEmpty()) show_refusal(notice);
  }
  word(0)->setFocus(Qt::OtherFocusReason);
}

void edit_form::file_exit_save() {
  // A list that was not saved keeps the editor open.
  if (!file_save()) return;
  close();
}

// ---------------------------------------------------------------- wave audio

void edit_form::set_menus_enabled(bool enabled) {
  for (QMenu* menu : {file_menu_, wave_menu_, help_menu_}) menu->menuAction()->setEnabled(enabled);
}

void edit_form::wave_recorder() {
  if (app_settings().sound_board == 0) {
    show_refusal(kWaveBoardOff);
    return;
  }
  Timer1->stop();
  reset_highlights();
  // The word recorder works on this editor's rows.
  run_word_recorder(*this, this);
}

bool edit_form::row_can_sound(int r) const {
  // A row sounds when it names a recording; with speech for unrecorded
  // words, also when it holds a word.
  if (!pronounce(r)->text().isEmpty()) return true;
  return speaking_words_without_recordings() && !cells_[r][0]->text().trimmed().isEmpty();
}

void edit_form::wave_play_word() {
  if (app_settings().sound_board == 0) {
    show_refusal(kWaveBoardOff);
    return;
  }
  const int r = current_row_;
  if (!row_can_sound(r)) return;
  Timer1->stop();
  reset_highlights();
  highlight_row(r);
  set_menus_enabled(false);
  repaint();
  play_word(cells_[r][0]->text(), pronounce(r)->text(), true);
  set_menus_enabled(true);
  set_row_colour(r, palette16(15));
}

void edit_form::wave_play_list() {
  if (app_settings().sound_board == 0) {
    show_refusal(kWaveBoardOff);
    return;
  }
  playback_index() = 0;
  playback_ready() = true;
  reset_highlights();
  Timer1->start();
}

void edit_form::play_tick() {
  if (!playback_ready()) return;
  playback_ready() = false;
  const int r = playback_index();
  if (r >= kListRows || !row_can_sound(r)) {
    Timer1->stop();
    reset_highlights();
    return;
  }
  if (r > 0) set_row_colour(r - 1, palette16(15));
  highlight_row(r);
  if (r == kListRows - 1) {
    set_menus_enabled(false);
    repaint();
    play_word(cells_[r][0]->text(), pronounce(r)->text(), true);
    set_row_colour(r, palette16(15));
    reset_highlights();
    set_menus_enabled(true);
  } else {
    play_word(cells_[r][0]->text(), pronounce(r)->text(), false);
  }
  playback_index() = r + 1;
}

void edit_form::wave_stop() {
  Timer1->stop();
  reset_highlights();
}

QSet<QString> edit_form::recordings_of_other_lists() const {
  // The sample lists, and the lists beside this one and beside the
  // program's current list, may share recordings with this list.
  QStringList folders = sample_lists_folders();
  for (const QString& file : {editor_path_ == kNewFileName ? QString() : editor_path_, app_settings().list_path}) {
    if (file.isEmpty()) continue;
    const QString folder = QDir::cleanPath(QFileInfo(QDir::fromNativeSeparators(file)).absolutePath());
    if (!folders.contains(folder)) folders.append(folder);
  }
  return recordings_named_by_lists(folders, editor_path_ == kNewFileName ? QString() : editor_path_);
}

void edit_form::wave_delete() {
  const QString question = QStringLiteral("Delete all wave audio files for this spelling list?");
  std::array<QString, kListRows> names;
  for (int r = 0; r < kListRows; ++r) names[r] = pronounce(r)->text();
  const QSet<QString> used_elsewhere = recordings_of_other_lists();
  const QStringList doomed = recordings_to_delete(names, used_elsewhere);
  const QString& pb = run_time().paragraph_break;
  QString detail = doomed.isEmpty() ? QStringLiteral("No wave audio file will be deleted.")
                                    : QStringLiteral("These files will be deleted:") + pb + doomed.join(QLatin1Char('\n'));
  if (!used_elsewhere.isEmpty()) {
    QStringList kept;
    for (const QString& name : names)
      if (!name.isEmpty() && used_elsewhere.contains(name.trimmed().toUpper()) && !kept.contains(name)) kept.append(name);
    if (!kept.isEmpty())
      detail += pb + QStringLiteral("Kept, because other lists use them:") + pb + kept.join(QLatin1Char('\n'));
  }
  if (!ask_yes_no(question + pb + detail)) return;
  {
    QMessageBox box(QMessageBox::Warning, kTitle, QStringLiteral("Do you really want to ") + question,
                    QMessageBox::Yes | QMessageBox::No, this);
    box.setDefaultButton(QMessageBox::Yes);
    if (box.exec() != QMessageBox::Yes) return;
  }
  show_busy_pointer();
  close_wave_player();
  list_changed() = true;
  delete_list_recordings(names, used_elsewhere);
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
  app_settings().editor_notes = app_settings().editor_notes != 0 ? kOff : kOn;
  if (QAction* note = entry(QStringLiteral("edmnu_help_note"))) note->setChecked(app_settings().editor_notes != 0);
}

// ---------------------------------------------------------------- recorder rows

QString edit_form::recorder_word(int row) const { return cells_[row][0]->text(); }
QString edit_form::recorder_sentence(int row) const { return cells_[row][3]->text(); }
QString edit_form::recorder_pronounce(int row) const { return cells_[row][4]->text(); }
void edit_form::set_recorder_pronounce(int row, const QString& name) { cells_[row][4]->set_cell_text(name); }
void edit_form::mark_list_changed() { list_changed() = true; }

}  // namespace tallamor
