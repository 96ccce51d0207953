// The list editor window, driven through its real cells and menus: typing a
// new list and saving it byte for byte, the typing limits and refused
// characters, Save and Save As against the current list, Text In, a failed
// Open, Delete, the closing question by every way out, and printing.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCheckBox>
#include <QFileDialog>
#include <QPushButton>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPrinter>
#include <QWindow>
#include <QtTest>
#include <memory>
#include <sys/stat.h>

#include "core/app_settings.h"
#include "core/extra_options.h"
#include "core/message_form.h"
#include "core/printer_setup.h"
#include "lists/edit_form.h"
#include "lists/list_editor_rules.h"
#include "lists/spelling_list.h"
#include "sound/sound_player.h"
#include "sound/word_speech.h"
#include "sound_fixtures.h"
#include "test_support.h"

using namespace tallamor;
using test::ModalAnswerer;
using test::ModalSteps;

namespace {

// Every cell but the last is padded with spaces to 14 columns: an empty one is two quotes and 12
// spaces, and "Cat" with its quotes takes 5 columns and 9 spaces. With CR LF an empty line is 4 *
// 14 + 2 + 2 = 60 bytes. The comparison after a save is byte for byte, so the spaces here must not
// be tidied.
const QByteArray kEmptyLine = "\"\"            \"\"            \"\"            \"\"            \"\"\r\n";

// A list file whose rows 0..n-1 hold "<prefix>NN" words.
QByteArray list_file(int rows, const QString& prefix, int lines = kListRows) {
  // The full file is written by the program's own writer and then cut, so a shortened file has the
  // real format up to its end. `rows` must not exceed kListRows, the number of rows a list has.
  SpellingList list;
  for (int r = 0; r < rows; ++r) list.rows[r].word = prefix + QString::number(r);
  QByteArray bytes = write_spelling_list(list);
  // Splitting at the line feed leaves the carriage return on each piece, so adding the line feed
  // again restores CR LF. `lines` smaller than kListRows gives a file that ends early:
  // list_file(10, "new", 10) holds 10 lines instead of 32. A value above the number of lines
  // written would index past the end of `all`.
  QList<QByteArray> all = bytes.split('\n');
  QByteArray cut;
  for (int i = 0; i < lines; ++i) cut += all[i] + '\n';
  return cut;
}

// Types text that has no key of its own on the test keyboard.
void type_text(QWidget* cell, const QString& text) {
  // The loop goes by QChar, so a character beyond U+FFFF would arrive as two key events with half
  // a surrogate pair in each. Such a character has to be sent in one event, as the typing test
  // does for its emoji.
  for (QChar ch : text) {
    QTest::sendKeyEvent(QTest::Press, cell, Qt::Key_unknown, QString(ch), Qt::NoModifier);
    QTest::sendKeyEvent(QTest::Release, cell, Qt::Key_unknown, QString(ch), Qt::NoModifier);
  }
}

// Picks the file in the editor's file dialog; `filters`, when given, gets
// the dialog's file type filters.
ModalSteps& pick(ModalSteps& steps, const QString& path, QStringList* filters = nullptr) {
  // The step runs later, when the dialog is open, so it is registered before the menu entry is
  // triggered. `path` is copied into the step but `filters` is kept as a pointer, so the caller's
  // list must live until the dialog has been answered.
  return steps.on(QStringLiteral("edit_file_dialog"), [path, filters](QWidget* w) {
    auto* dialog = static_cast<QFileDialog*>(w);
    if (filters) *filters = dialog->nameFilters();
    // Typed into the name box, as a user does (selectFile leaves a focused
    // name box alone).
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    // fileNameEdit is an object name inside Qt's own file dialog. A dialog without that box, such
    // as a native one, makes the step return false instead of crashing on a null pointer.
    if (!name) return false;
    name->setText(path);
    // accept() is protected in QFileDialog but public in QDialog. The call through the base class
    // compiles and, being virtual, still runs the file dialog's own checks, such as the question
    // about replacing an existing file.
    static_cast<QDialog*>(dialog)->accept();
    return true;
  });
}

// Leaves the editor by one of its ways out: "File Exit", "Exit / Save",
// "close box", "window manager", or Escape in the cell given.
void leave_editor(edit_form& form, const QString& way, QWidget* cell) {
  // The strings are the `way` values of the data tables below. An unknown or misspelt one falls
  // through to the last branch and is tested as Escape, so a new way out needs its own branch
  // here.
  if (way == QLatin1String("File Exit")) {
    form.entry(QStringLiteral("edmnu_exit"))->trigger();
  } else if (way == QLatin1String("Exit / Save")) {
    form.entry(QStringLiteral("edmnu_exit_save"))->trigger();
  } else if (way == QLatin1String("close box")) {
    form.close();
  } else if (way == QLatin1String("window manager")) {
    // This closes the native window under the widget, so the request reaches the form from the
    // window side and not through a call of QWidget::close(). The form must have been shown, since
    // before that there may be no window handle.
    form.windowHandle()->close();
  } else {
    QTest::keyClick(cell, Qt::Key_Escape);
  }
}

}  // namespace

// Qt Test calls the private slots in the order declared, with init() before and cleanup() after
// each test, and once per row for a test with a table. A slot ending in _data fills the table for
// the slot whose name it extends. Settings, run-time folders, current list, changed flag and
// printer are globals shared by the tests and the editor, so whatever init() does not reset has to
// be restored by the test that altered it.
class EditFormTest : public QObject {
  Q_OBJECT
 private slots:
  void init();
  void cleanup();
  void new_list_typed_named_and_saved();
  void no_name_from_opening_a_menu_or_dialog();
  void typing_limits_and_refused_characters_data();
  void typing_limits_and_refused_characters();
  void long_loaded_cells_stay_whole();
  void only_edits_mark_the_list_changed_data();
  void only_edits_mark_the_list_changed();
  void keyboard_save_then_exit_asks_nothing();
  void save_updates_the_current_list_save_as_not();
  void text_in_reads_plain_word_lists();
  void text_in_decodes_refuses_and_names_lines();
  void failed_open_leaves_everything();
  void rows_past_the_limit_are_kept();
  void delete_recordings();
  void delete_spares_recordings_of_other_lists();
  void closing_question_every_way_out_data();
  void closing_question_every_way_out();
  void cancelled_save_keeps_the_new_list_data();
  void cancelled_save_keeps_the_new_list();
  void print_to_pdf();
  void recorder_rows_and_entry();
  void play_current_word_is_heard_whole();
  void play_current_word_heard_after_a_fresh_start();
  void help_note_mark_follows_the_setting();

 private:
  // Returns a shown editor with the focus usable; an empty `start` opens it on a new, unnamed
  // list. The caller owns the form, which is destroyed at the end of the test, before cleanup()
  // removes the folder.
  std::unique_ptr<edit_form> open_editor(const QString& start = QString());
  // The folder that stands for the program's own during one test. It is made anew in init(), so
  // files written by one test or data row are not there for the next.
  std::unique_ptr<test::ProgramFolderFixture> folder_;
};

void EditFormTest::init() {
  // The folder comes first because the run-time paths below are taken from it.
  folder_ = std::make_unique<test::ProgramFolderFixture>();
  app_settings() = test::first_start_settings();
  // Turned off after the whole settings object has been replaced, otherwise the assignment above
  // would overwrite it. The help note test relies on starting from this value.
  app_settings().editor_notes = kOff;
  run_time().ProgramFolder = folder_->path();
  run_time().WaveFilesFolder = folder_->file(QStringLiteral("Wave Files"));
  // The limit is the index of the last row that can be used, not a count: 31 gives rows 0 to 31,
  // the whole list. With 25, as a later test sets it, row 25 is shown and row 26 is not.
  run_time().row_limit = 31;
  current_list() = SpellingList{};
  // A flag left over from a failed test would make the next editor ask its closing question, so it
  // is cleared here as well as at the end of the tests that set it.
  list_changed() = false;
}

void EditFormTest::cleanup() {
  // The print test points the shared printer at a file in the test folder. Clearing the name here,
  // before the folder goes, also covers a test that stopped at a failed check, because Qt Test
  // still runs cleanup() then.
  current_printer().setOutputFileName(QString());
  folder_.reset();
}

std::unique_ptr<edit_form> EditFormTest::open_editor(const QString& start) {
  auto form = std::make_unique<edit_form>(start);
  form->show();
  // QTRY_VERIFY returns without a value when it fails, which does not compile in a function that
  // returns a pointer, hence the lambda. A failure leaves the lambda alone: the test is recorded
  // as failed, yet open_editor() goes on and returns the form.
  [&] { QTRY_VERIFY(form->set_up()); }();
  // A widget reports hasFocus() when its window is the active one, and the tests check the focus
  // throughout.
  QApplication::setActiveWindow(form.get());
  return form;
}

void EditFormTest::new_list_typed_named_and_saved() {
  auto form = open_editor();
  QCOMPARE(form->windowTitle(), QStringLiteral("Tallamor  -  Editor  (New File) "));
  QVERIFY(form->word(0)->hasFocus());
  // The trailing space and the capital are deliberate. The wave name made from the word is trimmed
  // and in lower case, cat.wav, while the saved word is trimmed but keeps its capital, Cat.
  QTest::keyClicks(form->word(0), QStringLiteral("Cat "));
  QTest::keyClick(form->word(0), Qt::Key_Return);  // to Misspell 1: the word cell lost the focus
  QVERIFY(form->cell(0, 1)->hasFocus());
  QCOMPARE(form->pronounce(0)->text(), QStringLiteral("cat.wav"));
  QTest::keyClicks(form->cell(0, 1), QStringLiteral("kat"));
  // Tab and Enter both go one cell to the right, so the test mixes them on its way through the
  // row. From the Wave File cell, the last column, Enter goes on to the word of the next row.
  QTest::keyClick(form->cell(0, 1), Qt::Key_Tab);
  QTest::keyClicks(form->cell(0, 2), QStringLiteral("catt"));
  QTest::keyClick(form->cell(0, 2), Qt::Key_Return);
  QTest::keyClicks(form->sentence(0), QStringLiteral("The * sat."));
  QTest::keyClick(form->sentence(0), Qt::Key_Return);
  QTest::keyClick(form->pronounce(0), Qt::Key_Return);  // to the word of row 1
  QVERIFY(form->word(1)->hasFocus());
  QTest::keyClicks(form->word(1), QStringLiteral("dog"));
  QTest::mouseClick(form->sentence(2), Qt::LeftButton);  // a click leaves the word cell too
  QCOMPARE(form->pronounce(1)->text(), QStringLiteral("dog.wav"));
  // The current row follows the focus, so a click in the sentence cell of row 2 moves it there
  // although nothing has been typed in that row.
  QCOMPARE(form->current_row(), 2);
  QVERIFY(list_changed());

  const QString path = folder_->file(QStringLiteral("week 1.spl"));
  {
    // The steps must exist before trigger() is called, because the dialog opens and is answered
    // within that call. That is also why remaining() can be compared right afterwards without
    // waiting.
    ModalSteps steps;
    pick(steps, folder_->file(QStringLiteral("week 1")));  // the suffix comes by itself
    form->entry(QStringLiteral("edmnu_save"))->trigger();
    QCOMPARE(steps.remaining(), 0);
  }
  QVERIFY(!list_changed());
  QCOMPARE(form->editor_path(), path);
  QCOMPARE(form->windowTitle(), QStringLiteral("Tallamor  -  Editor  ") + path);
  // Rows 0 and 1 hold the typed cells, and the loop below adds 30 empty lines for rows 2 to 31.
  // The file has a line for each row of the list, used or not.
  QByteArray expected = "\"Cat\"         \"kat\"         \"catt\"        \"The * sat.\"  \"cat.wav\"\r\n"
                        "\"dog\"         \"\"            \"\"            \"\"            \"dog.wav\"\r\n";
  for (int r = 2; r < kListRows; ++r) expected += kEmptyLine;
  QCOMPARE(folder_->read(QStringLiteral("week 1.spl")), expected);
  // Save As on a new list that is cancelled leaves the changed flag.
  QTest::keyClicks(form->word(2), QStringLiteral("x"));
  {
    ModalSteps steps;
    steps.on(QStringLiteral("edit_file_dialog"), [](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    form->entry(QStringLiteral("edmnu_save_as"))->trigger();
  }
  QVERIFY(list_changed());
  // The flag is global and outlives the form. Clearing it here means the form is destroyed with no
  // unsaved change on record.
  list_changed() = false;
}

void EditFormTest::no_name_from_opening_a_menu_or_dialog() {
  // A row gets its wave name when the focus moves from its word cell to another cell. A menu or a
  // dialog takes the keyboard for a while too, and this test makes sure that this is not mistaken
  // for leaving the cell.
  auto form = open_editor();
  QTest::keyClicks(form->word(0), QStringLiteral("cat"));
  // Opening a menu moves no focus inside the editor.
  QMenu* file = form->entry(QStringLiteral("edmnu_file"))->menu();
  // The menu is popped up directly, not by a click, and the form must get the focus back on the
  // same word cell once it is hidden.
  file->popup(form->mapToGlobal(QPoint(10, 10)));
  QTRY_VERIFY(file->isVisible());
  file->hide();
  QTRY_VERIFY(form->word(0)->hasFocus());
  QCOMPARE(form->pronounce(0)->text(), QString());
  // Nor does a dialog: the saved file holds the cell the user saw, empty.
  {
    ModalSteps steps;
    pick(steps, folder_->file(QStringLiteral("cat.spl")));
    form->entry(QStringLiteral("edmnu_save_as"))->trigger();
  }
  QCOMPARE(form->pronounce(0)->text(), QString());
  // The last cell of the line is the Wave File cell. A name made up during the save would show
  // here even if the cell on the screen had stayed empty.
  QVERIFY(folder_->read(QStringLiteral("cat.spl")).startsWith("\"cat\"         \"\"            \"\"            \"\"            \"\"\r\n"));
}

void EditFormTest::typing_limits_and_refused_characters_data() {
  // Columns count from the left as in cell(row, column): 0 is the word, 1 and 2 the misspellings,
  // 3 the sentence and 4 the Wave File. The limits are in characters.
  QTest::addColumn<int>("column");
  QTest::addColumn<int>("limit");
  QTest::newRow("word") << 0 << 25;
  QTest::newRow("misspell 1") << 1 << 30;
  QTest::newRow("misspell 2") << 2 << 30;
  QTest::newRow("sentence") << 3 << 100;
  QTest::newRow("Wave File") << 4 << 100;
}

void EditFormTest::typing_limits_and_refused_characters() {
  QFETCH(int, column);
  QFETCH(int, limit);
  auto form = open_editor();
  EditorCell* cell = form->cell(3, column);
  QTest::mouseClick(cell, Qt::LeftButton);
  // The double quote key is refused with its message, in every column.
  {
    // The quote marks the ends of a cell in the file, so it cannot be part of one. Of the three
    // keys a, quote and b, the quote alone brings a message, and the typing goes on after it: the
    // cell ends up as ab.
    ModalAnswerer answers;
    QTest::keyClicks(cell, QStringLiteral("a\"b"));
    QCOMPARE(answers.answered(), 1);
    QCOMPARE(answers.texts().value(0), QStringLiteral("\" Double quote character not allowed.\r\n\r\n' Please use single quote character."));
    QCOMPARE(answers.titles().value(0), QStringLiteral("Tallamor "));
  }
  QCOMPARE(cell->text(), QStringLiteral("ab"));
  // Pasted double quotes are dropped.
  QApplication::clipboard()->setText(QStringLiteral("\"c\"d"));
  // No answerer is set up here, since pasted quotes go without a message. The other characters are
  // kept, so pasting "c"d behind ab gives abcd.
  cell->paste();
  QCOMPARE(cell->text(), QStringLiteral("abcd"));
  QVERIFY(list_changed());
  // A letter the file cannot hold is refused, typed or pasted, and named.
  {
    ModalAnswerer answers;
    type_text(cell, QString::fromUtf8("ł"));
    // The message may appear after the key event has returned, so the count is waited for. The
    // quote message above is already counted when the keys have been sent.
    QTRY_COMPARE(answers.answered(), 1);
    // One letter that cannot be stored stops the whole paste: the cell is still abcd afterwards,
    // without the k. This differs from pasted quotes, which are dropped one by one while the rest
    // goes in.
    QApplication::clipboard()->setText(QString::fromUtf8("kő"));
    cell->paste();
    QTRY_COMPARE(answers.answered(), 2);
    QVERIFY(answers.texts().value(0).contains(QString::fromUtf8("ł")));
    QVERIFY(answers.texts().value(1).contains(QString::fromUtf8("ő")));
    // A character beyond U+FFFF comes as one key and is named whole.
    QTest::sendKeyEvent(QTest::Press, cell, Qt::Key_unknown, QString::fromUtf8("😀"), Qt::NoModifier);
    QTRY_COMPARE(answers.answered(), 3);
    QCOMPARE(answers.texts().value(2), QString::fromUtf8("The character 😀 cannot be stored in a spelling list file."));
  }
  QCOMPARE(cell->text(), QStringLiteral("abcd"));
  // Western letters are welcome.
  type_text(cell, QString::fromUtf8("é"));
  QCOMPARE(cell->text(), QString::fromUtf8("abcdé"));
  // The limit: typing stops at it, a paste is cut at it.
  cell->clear();
  // One key more than the limit is sent, and the last has no effect. For a word that is 26 keys
  // and 25 letters.
  QTest::keyClicks(cell, QString(limit + 1, QLatin1Char('x')));
  QCOMPARE(cell->text(), QString(limit, QLatin1Char('x')));
  cell->clear();
  // Two places are left free, so of the pasted 12345 the first two characters fit. For a word that
  // is 23 times y followed by 12, which makes 25.
  QTest::keyClicks(cell, QString(limit - 2, QLatin1Char('y')));
  QApplication::clipboard()->setText(QStringLiteral("12345"));
  cell->paste();
  QCOMPARE(cell->text(), QString(limit - 2, QLatin1Char('y')) + QStringLiteral("12"));
  list_changed() = false;
}

void EditFormTest::long_loaded_cells_stay_whole() {
  SpellingList list;
  // 40 letters are more than the 25 that can be typed into a word cell, and the path below is
  // longer than the 100 of a Wave File cell. The limits hold for typing and pasting; a cell loaded
  // from a file must neither be cut when shown nor when saved.
  const QString long_word = QString(40, QLatin1Char('w'));
  const QString long_path = QStringLiteral("/a/very/long/folder/name/that/goes/on/and/on/and/on/for/more/than/"
                                           "a/hundred/characters/in/all/of/it/word.wav");
  QVERIFY(long_path.size() > 100);
  // The fields stand in the order of the columns: word, two misspellings, sentence, wave file.
  list.rows[0] = {long_word, {}, {}, {}, long_path};
  const QString path = folder_->file(QStringLiteral("long.spl"));
  folder_->write(QStringLiteral("long.spl"), write_spelling_list(list));
  auto form = open_editor(path);
  QCOMPARE(form->word(0)->text(), long_word);
  QCOMPARE(form->pronounce(0)->text(), long_path);
  // Typing cannot lengthen it; deleting works.
  QTest::keyClick(form->word(0), Qt::Key_End);
  QTest::keyClicks(form->word(0), QStringLiteral("z"));
  QCOMPARE(form->word(0)->text(), long_word);
  QTest::keyClick(form->word(0), Qt::Key_Backspace);
  QCOMPARE(form->word(0)->text(), long_word.left(39));
  // The list already has a file name, so Save writes to it without opening a dialog and no steps
  // are needed.
  form->entry(QStringLiteral("edmnu_save"))->trigger();
  SpellingList saved;
  // The loader returns 0 for success and an error number otherwise.
  QCOMPARE(load_spelling_list_file(path, saved), 0);
  QCOMPARE(saved.rows[0].word, long_word.left(39));
  QCOMPARE(saved.rows[0].pronounce, long_path);
}

void EditFormTest::only_edits_mark_the_list_changed_data() {
  QTest::addColumn<int>("row");
  QTest::addColumn<int>("column");
  QTest::addColumn<int>("key");
  QTest::addColumn<bool>("changes");
  QTest::addColumn<int>("focus_row");
  QTest::addColumn<int>("focus_column");
  // The first three rows are the edges of the grid: there is no row below 31, none above 0, and no
  // cell after the last Wave File cell. The focus has to stay where it was instead of wrapping
  // round.
  QTest::newRow("Down in the last row") << 31 << 2 << int(Qt::Key_Down) << false << 31 << 2;
  QTest::newRow("Up in row 0") << 0 << 3 << int(Qt::Key_Up) << false << 0 << 3;
  QTest::newRow("Enter in the last Wave File cell") << 31 << 4 << int(Qt::Key_Return) << false << 31 << 4;
  QTest::newRow("Down") << 4 << 1 << int(Qt::Key_Down) << false << 5 << 1;
  QTest::newRow("Up") << 4 << 4 << int(Qt::Key_Up) << false << 3 << 4;
  // Enter goes through the grid like reading: from the Wave File cell at row 4, column 4 it
  // reaches the word at row 5, column 0, and from column 0 it goes to column 1 of the same row.
  QTest::newRow("Enter in a Wave File cell") << 4 << 4 << int(Qt::Key_Return) << false << 5 << 0;
  QTest::newRow("Enter in a word cell") << 4 << 0 << int(Qt::Key_Return) << false << 4 << 1;
  QTest::newRow("Left arrow") << 4 << 0 << int(Qt::Key_Left) << false << 4 << 0;
  QTest::newRow("Tab") << 4 << 1 << int(Qt::Key_Tab) << false << 4 << 2;
  QTest::newRow("Shift") << 4 << 1 << int(Qt::Key_Shift) << false << 4 << 1;
  // Backspace is an editing key, but in an empty cell it alters nothing. The flag has to depend on
  // a change of the text and not on which key was pressed.
  QTest::newRow("Backspace in an empty cell") << 4 << 3 << int(Qt::Key_Backspace) << false << 4 << 3;
  QTest::newRow("a letter") << 4 << 3 << int(Qt::Key_K) << true << 4 << 3;
}

void EditFormTest::only_edits_mark_the_list_changed() {
  QFETCH(int, row);
  QFETCH(int, column);
  QFETCH(int, key);
  QFETCH(bool, changes);
  QFETCH(int, focus_row);
  QFETCH(int, focus_column);
  auto form = open_editor();
  QTest::mouseClick(form->cell(row, column), Qt::LeftButton);
  QVERIFY(form->cell(row, column)->hasFocus());
  // The click that gives the cell the focus must not mark the list by itself, or the comparison
  // after the key would prove nothing.
  QVERIFY(!list_changed());
  // The table stores the key as an int because its column has that type, so it is turned back into
  // a Qt::Key here.
  QTest::keyClick(form->cell(row, column), Qt::Key(key));
  QCOMPARE(list_changed(), changes);
  QVERIFY(form->cell(focus_row, focus_column)->hasFocus());
  QCOMPARE(form->current_row(), focus_row);
  list_changed() = false;
}

void EditFormTest::keyboard_save_then_exit_asks_nothing() {
  const QString path = folder_->file(QStringLiteral("list.spl"));
  folder_->write(QStringLiteral("list.spl"), list_file(2, QStringLiteral("w")));
  auto form = open_editor(path);
  QTest::mouseClick(form->word(0), Qt::LeftButton);
  // A click puts the cursor where the mouse was, so End makes sure that the x is added behind w0.
  QTest::keyClick(form->word(0), Qt::Key_End);
  QTest::keyClicks(form->word(0), QStringLiteral("x"));
  QVERIFY(list_changed());
  // File › Save and then File › Exit, by their Alt keys.
  QMenu* file = form->entry(QStringLiteral("edmnu_file"))->menu();
  // S and E are the shortcut letters of Save and Exit inside the File menu. The first round must
  // clear the flag, since the second would otherwise bring up the closing question; the answerer
  // in each round counts any message that appears.
  for (const Qt::Key entry : {Qt::Key_S, Qt::Key_E}) {
    QTest::keyClick(form->word(0), Qt::Key_F, Qt::AltModifier);
    QTRY_VERIFY(file->isVisible());
    ModalAnswerer answers;
    // The letter goes to the open menu, not to the cell, where it would be typed into the word.
    QTest::keyClick(file, entry);
    QTRY_VERIFY(!file->isVisible());
    QCOMPARE(answers.answered(), 0);
    if (entry == Qt::Key_S) QVERIFY(!list_changed());
  }
  QTRY_VERIFY(!form->isVisible());
  SpellingList list;
  // The file is read back to show that the lack of a question came from a real save: w0 has become
  // w0x on the disk.
  QCOMPARE(load_spelling_list_file(path, list), 0);
  QCOMPARE(list.rows[0].word, QStringLiteral("w0x"));
}

void EditFormTest::save_updates_the_current_list_save_as_not() {
  const QString path = folder_->file(QStringLiteral("current.spl"));
  folder_->write(QStringLiteral("current.spl"), list_file(3, QStringLiteral("w")));
  // Save has to refresh the list in memory when the edited file is the one the program is using.
  // That takes both the path in the settings and the list loaded from it.
  app_settings().list_path = path;
  QCOMPARE(load_spelling_list_file(path, current_list()), 0);
  // The editor is opened on the current list by another spelling of its path.
  auto form = open_editor(folder_->path() + QStringLiteral("/./current.spl"));
  QCOMPARE(form->word(2)->text(), QStringLiteral("w2"));
  form->word(0)->selectAll();
  // The spaces around the word are dropped on the way to both the file and the list in memory.
  QTest::keyClicks(form->word(0), QStringLiteral("  zebra "));
  form->entry(QStringLiteral("edmnu_save"))->trigger();
  QCOMPARE(current_list().rows[0].word, QStringLiteral("zebra"));
  // The word cell has kept the focus since the typing, so no wave name was made and the saved cell
  // is empty.
  QCOMPARE(current_list().rows[0].pronounce, QString());
  SpellingList saved;
  QCOMPARE(load_spelling_list_file(path, saved), 0);
  QCOMPARE(saved.rows[0].word, QStringLiteral("zebra"));

  // Save As, even onto the same file, leaves the list in memory alone.
  form->word(0)->selectAll();
  QTest::keyClicks(form->word(0), QStringLiteral("yak"));
  {
    ModalSteps steps;
    // Choosing an existing file brings up a second window on top of the dialog. The steps fill in
    // the file dialog while the answerer says Yes to the question, so both have to be alive during
    // trigger().
    ModalAnswerer answers({QStringLiteral("Yes")});  // the toolkit's "replace existing file?"
    pick(steps, path);
    form->entry(QStringLiteral("edmnu_save_as"))->trigger();
    QCOMPARE(answers.answered(), 1);
  }
  QCOMPARE(load_spelling_list_file(path, saved), 0);
  QCOMPARE(saved.rows[0].word, QStringLiteral("yak"));
  QCOMPARE(current_list().rows[0].word, QStringLiteral("zebra"));

  // A write that fails reports and leaves the old file whole.
  form->word(1)->selectAll();
  QTest::keyClicks(form->word(1), QStringLiteral("owl"));
  // Taken before the failing save, so that the file can be compared byte for byte with what it
  // held then.
  const QByteArray before = folder_->read(QStringLiteral("current.spl"));
  {
    ModalAnswerer answers;
    {
      // A list of 32 lines with at least 60 bytes each needs 1920 bytes or more, so a limit of 256
      // makes the write fail part of the way. The inner block lifts the limit as soon as the save
      // is over, before the test reads files again.
      test::FileSizeLimit limit(256);
      form->entry(QStringLiteral("edmnu_save"))->trigger();
    }
    QCOMPARE(answers.answered(), 1);
    QVERIFY2(answers.texts().value(0).startsWith(QStringLiteral("Cannot Save File - Write Error  ")),
             qPrintable(answers.texts().value(0)));
    QVERIFY(answers.texts().value(0).endsWith(QStringLiteral("\r\n\r\n") + path));
  }
  QVERIFY(!list_changed());
  QCOMPARE(form->editor_path(), path);
  QCOMPARE(folder_->read(QStringLiteral("current.spl")), before);
  // The list in memory is not updated from a save that failed: row 1 is still w1 and not owl.
  QCOMPARE(current_list().rows[1].word, QStringLiteral("w1"));
}

void EditFormTest::text_in_reads_plain_word_lists() {
  // The text covers the splitting rules: commas and line ends part the words, a comma inside
  // quotes does not, empty entries and blank lines are skipped, spaces around a word go, and a
  // stray quote is dropped. So be"e becomes bee, and six words come out.
  folder_->write(QStringLiteral("words.txt"), "cat, dog\r\n\r\n\"bird, blue\" ,, fish\r\n\r\n  ant\r\nbe\"e\r\n");
  auto form = open_editor();
  // Row 5 is filled so that the check below can show the old word being replaced by the sixth word
  // of the file, bee.
  QTest::keyClicks(form->word(5), QStringLiteral("old"));
  {
    ModalSteps steps;
    ModalAnswerer answers({QStringLiteral("Yes")});
    pick(steps, folder_->file(QStringLiteral("words.txt")));
    form->entry(QStringLiteral("edmnu_text_in"))->trigger();
    QCOMPARE(answers.texts(), QStringList{QStringLiteral("Abandon current list?")});
  }
  const QStringList words = {"cat", "dog", "bird, blue", "fish", "ant", "bee"};
  for (int r = 0; r < kListRows; ++r) {
    // value() gives an empty string past the end of the list, so rows 6 to 31 are checked to be
    // blank by the same line.
    QCOMPARE(form->word(r)->text(), words.value(r));
    QCOMPARE(form->pronounce(r)->text(), QString());
  }
  // The words come from a text file, which is not a spelling list, so the editor treats them as a
  // new list without a file name. A later Save then has to ask for one and cannot overwrite the
  // text file.
  QCOMPARE(form->editor_path(), kNewFileName);
  QVERIFY(!list_changed());
  // The editor gives word 0 the focus (the window itself may still be
  // waiting for the window manager to activate it again).
  QTRY_COMPARE(form->focusWidget(), static_cast<QWidget*>(form->word(0)));
  // A FIFO is refused with the read error, never waited on.
  const QString fifo = folder_->file(QStringLiteral("pipe.txt"));
  // Opening a FIFO for reading normally blocks until something writes to it. With no writer here,
  // an attempt to read it would hang the test instead of failing it.
  QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  {
    ModalSteps steps;
    ModalAnswerer answers({QStringLiteral("Yes")});
    pick(steps, fifo);
    form->entry(QStringLiteral("edmnu_text_in"))->trigger();
    // The question about the current list is text 0 and the error is text 1. The question comes
    // even though the list is unchanged by now.
    QCOMPARE(answers.texts().value(1), QStringLiteral("File Read Error  75\r\n\r\n") + fifo +
                                           QStringLiteral("\r\n\r\nThis is not a regular file (it is a device, a "
                                                          "pipe or a socket), so it cannot be read."));
  }
  // With the current list given up by the answer Yes, a refused file leaves blank cells. A failed
  // Open, tested further down, keeps the old list instead.
  QCOMPARE(form->word(0)->text(), QString());
  // So is a file too large for a word list, saying so.
  const QString huge = folder_->file(QStringLiteral("huge.txt"));
  {
    QFile file(huge);
    // resize() sets the length without any content being written, and one byte over the bound is
    // the smallest size that must be refused.
    QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(kTextInBound.bytes + 1));
  }
  {
    ModalSteps steps;
    ModalAnswerer answers({QStringLiteral("Yes")});
    pick(steps, huge);
    form->entry(QStringLiteral("edmnu_text_in"))->trigger();
    QCOMPARE(answers.texts().value(1), QStringLiteral("File Read Error  75\r\n\r\n") + huge +
                                           QStringLiteral("\r\n\r\nThe file is too large for a word list."));
  }
  // A text saved as UTF-16 brings in its words, without NULs or its mark.
  QStringEncoder utf16(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
  folder_->write(QStringLiteral("utf16.txt"), utf16.encode(QStringLiteral("apple, pear\r\nplum\r\n")));
  {
    ModalSteps steps;
    ModalAnswerer answers({QStringLiteral("Yes")});
    pick(steps, folder_->file(QStringLiteral("utf16.txt")));
    form->entry(QStringLiteral("edmnu_text_in"))->trigger();
    QCOMPARE(answers.texts(), QStringList{QStringLiteral("Abandon current list?")});
  }
  QCOMPARE(form->word(0)->text(), QStringLiteral("apple"));
  QCOMPARE(form->word(1)->text(), QStringLiteral("pear"));
  QCOMPARE(form->word(2)->text(), QStringLiteral("plum"));
  QCOMPARE(form->word(3)->text(), QString());
}

void EditFormTest::text_in_decodes_refuses_and_names_lines() {
  // A UTF-8 text file without a mark, as editors write them today: a tab
  // between two words, two words a list file cannot store, and more words
  // than a list holds.
  QByteArray text = "caf\xc3\xa9\r\nice cream\tStra\xc3\x9f" "e\r\nsmile \xf0\x9f\x98\x80\r\n\xc5\x82\xc3\xb3" "d\xc5\xba\r\n";
  for (int line = 5; line <= 40; ++line) text += "w" + QByteArray::number(line) + "\r\n";
  folder_->write(QStringLiteral("words.txt"), text);
  auto form = open_editor();
  QStringList filters;
  {
    ModalSteps steps;
    ModalAnswerer answers({QStringLiteral("Yes")});
    pick(steps, folder_->file(QStringLiteral("words.txt")), &filters);
    form->entry(QStringLiteral("edmnu_text_in"))->trigger();
    // The first message is the question about the current list. The refused characters and the
    // words past the 32nd are reported together in the second one, with one character named for
    // each refused line.
    QCOMPARE(answers.texts().size(), 2);
    QCOMPARE(answers.texts().value(1),
             QString::fromUtf8("Line 3: The character 😀 cannot be stored in a spelling list file.\r\n"
                               "Line 4: The character ł cannot be stored in a spelling list file.\r\n\r\n"
                               "Words with these characters were not read.\r\n\r\n"
                               "A spelling list holds 32 words: the words after the 32nd, on lines 34 to 40, were "
                               "not read."));
  }
  QCOMPARE(filters, (QStringList{QStringLiteral("Text Files (*.txt)"), QStringLiteral("All Files (*)")}));
  QStringList words = {QString::fromUtf8("café"), QStringLiteral("ice cream"), QString::fromUtf8("Straße")};
  for (int line = 5; line <= 33; ++line) words << QStringLiteral("w%1").arg(line);
  for (int r = 0; r < kListRows; ++r) QCOMPARE(form->word(r)->text(), words.value(r));
  QVERIFY(!list_changed());
  // An empty file says so.
  folder_->write(QStringLiteral("empty.txt"), QByteArray());
  {
    ModalSteps steps;
    ModalAnswerer answers({QStringLiteral("Yes")});
    pick(steps, folder_->file(QStringLiteral("empty.txt")));
    form->entry(QStringLiteral("edmnu_text_in"))->trigger();
    // A file without words is reported, with its path, and as after a refused file the cells are
    // blank.
    QCOMPARE(answers.texts().value(1),
             QStringLiteral("The file holds no words.\r\n\r\n") + folder_->file(QStringLiteral("empty.txt")));
  }
  QCOMPARE(form->word(0)->text(), QString());
}

void EditFormTest::failed_open_leaves_everything() {
  const QString old_path = folder_->file(QStringLiteral("old.spl"));
  folder_->write(QStringLiteral("old.spl"), list_file(32, QStringLiteral("old")));
  // This file stops after 10 lines and is too short to be a list, while the one with 25 lines
  // below is accepted as complete.
  folder_->write(QStringLiteral("short.spl"), list_file(10, QStringLiteral("new"), 10));
  folder_->write(QStringLiteral("rows25.spl"), list_file(25, QStringLiteral("r"), 25));
  auto form = open_editor(old_path);
  const QString caption = form->windowTitle();
  // Setting the text from the program does not count as an edit, so the flag is raised by hand on
  // the next line. The edited cell and the flag are what a careless Open would lose.
  form->word(31)->setText(QStringLiteral("edited"));
  list_changed() = true;
  const QString short_path = folder_->file(QStringLiteral("short.spl"));
  {
    ModalSteps steps;
    ModalAnswerer answers({QStringLiteral("Yes")});
    pick(steps, short_path);
    form->entry(QStringLiteral("edmnu_open"))->trigger();
    QCOMPARE(answers.texts().value(0),
             QStringLiteral("Opening a file will abandon current list?\r\n\r\nDo you want to continue?"));
    // Yes has been answered to abandoning the list, yet the file turns out to be unreadable. The
    // old list must survive that, so the cells may be replaced only once the new file has been
    // read completely.
    QCOMPARE(answers.texts().value(1),
             QStringLiteral("Incompatible File Format / Read Error  62\r\n\r\n") + short_path);
  }
  QCOMPARE(form->editor_path(), old_path);
  QCOMPARE(form->windowTitle(), caption);
  for (int r = 0; r < 31; ++r) QCOMPARE(form->word(r)->text(), QStringLiteral("old%1").arg(r));
  QCOMPARE(form->word(31)->text(), QStringLiteral("edited"));
  QVERIFY(list_changed());
  // A FIFO as well.
  const QString fifo = folder_->file(QStringLiteral("pipe.spl"));
  QCOMPARE(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  {
    ModalSteps steps;
    ModalAnswerer answers({QStringLiteral("Yes")});
    pick(steps, fifo);
    form->entry(QStringLiteral("edmnu_open"))->trigger();
    QCOMPARE(answers.texts().value(1), QStringLiteral("Incompatible File Format / Read Error  75\r\n\r\n") + fifo +
                                           QStringLiteral("\r\n\r\nThis is not a regular file (it is a device, a "
                                                          "pipe or a socket), so it cannot be read."));
  }
  QCOMPARE(form->word(0)->text(), QStringLiteral("old0"));
  // The 25-row file is a whole list.
  const QString rows25 = folder_->file(QStringLiteral("rows25.spl"));
  {
    ModalSteps steps;
    ModalAnswerer answers({QStringLiteral("Yes")});
    pick(steps, rows25);
    form->entry(QStringLiteral("edmnu_open"))->trigger();
    // The question is the only message: 25 rows bring no error.
    QCOMPARE(answers.answered(), 1);
  }
  QCOMPARE(form->editor_path(), rows25);
  QCOMPARE(form->word(24)->text(), QStringLiteral("r24"));
  // The rows the shorter file does not have must be cleared, or old25 to the edited row 31 would
  // remain under the new list.
  for (int r = 25; r < kListRows; ++r) QCOMPARE(form->word(r)->text(), QString());
  QVERIFY(!list_changed());
}

void EditFormTest::rows_past_the_limit_are_kept() {
  run_time().row_limit = 25;
  const QString path = folder_->file(QStringLiteral("full.spl"));
  folder_->write(QStringLiteral("full.spl"), list_file(32, QStringLiteral("f")));
  auto form = open_editor(path);
  // The limit names the last row shown, so row 25 is visible, row 26 is hidden, and Down in row 25
  // has nowhere to go.
  QVERIFY(form->word(25)->isVisible());
  QVERIFY(!form->word(26)->isVisible());
  QTest::mouseClick(form->word(25), Qt::LeftButton);
  QTest::keyClick(form->word(25), Qt::Key_Down);
  QVERIFY(form->word(25)->hasFocus());
  QTest::keyClicks(form->word(25), QStringLiteral("x"));
  form->entry(QStringLiteral("edmnu_save"))->trigger();
  SpellingList saved;
  QCOMPARE(load_spelling_list_file(path, saved), 0);
  QCOMPARE(saved.rows[25].word, QStringLiteral("f25x"));
  // Rows 26 to 31 cannot be seen or reached with this limit but belong to the file. Saving must
  // write them back unchanged, otherwise editing a full list under a smaller limit would destroy
  // its end.
  for (int r = 26; r < kListRows; ++r) QCOMPARE(saved.rows[r].word, QStringLiteral("f%1").arg(r));
}

void EditFormTest::delete_recordings() {
  for (const QString f : {"Wave Files/DOG.WAV", "Wave Files/a.wav", "secret.wav", "keep.wav"})
    folder_->write(f, "RIFF");
  auto form = open_editor();
  // One name for each case: a path in Windows style, a plain name that differs from its file in
  // case, a path that climbs out of the wave folder, a wildcard, and an absolute path. Of these,
  // the plain dog.wav alone may lead to a deletion.
  const QStringList names = {"C:\\waves\\cat.wav", "dog.wav", "../secret.wav", "*.WAV", folder_->file("keep.wav")};
  for (int r = 0; r < names.size(); ++r) {
    form->word(r)->setText(QStringLiteral("w"));
    form->pronounce(r)->setText(names[r]);
  }
  {  // The second question's No keeps everything.
    // Two questions have to be answered with Yes before anything is removed. This block stops at
    // the second, the next one goes through with it.
    ModalAnswerer answers({QStringLiteral("Yes"), QStringLiteral("No")});
    form->entry(QStringLiteral("edmnu_wave_delete"))->trigger();
    QCOMPARE(answers.texts().value(1),
             QStringLiteral("Do you really want to Delete all wave audio files for this spelling list?"));
  }
  QVERIFY(QFile::exists(folder_->file(QStringLiteral("Wave Files/DOG.WAV"))));
  QVERIFY(!list_changed());
  {
    ModalAnswerer answers({QStringLiteral("Yes"), QStringLiteral("Yes")});
    form->entry(QStringLiteral("edmnu_wave_delete"))->trigger();
    QCOMPARE(answers.answered(), 2);
  }
  // dog.wav finds DOG.WAV, so the case of the name on the disk does not matter.
  QVERIFY(!QFile::exists(folder_->file(QStringLiteral("Wave Files/DOG.WAV"))));
  // a.wav would match *.WAV if the name were taken as a pattern, and the other two lie outside the
  // wave folder, where the names with a path point.
  for (const char* kept : {"Wave Files/a.wav", "secret.wav", "keep.wav"})
    QVERIFY2(QFile::exists(folder_->file(QString::fromUtf8(kept))), kept);
  // Names with a folder stay exactly as they were, and *.WAV is now in lower case. The list counts
  // as changed after the deletion, whereas the refused one above left it unchanged.
  QCOMPARE(form->pronounce(0)->text(), names[0]);
  QCOMPARE(form->pronounce(1)->text(), QStringLiteral("dog.wav"));
  QCOMPARE(form->pronounce(2)->text(), names[2]);
  QCOMPARE(form->pronounce(3)->text(), QStringLiteral("*.wav"));
  QCOMPARE(form->pronounce(4)->text(), names[4]);
  QVERIFY(list_changed());
  list_changed() = false;
}

void EditFormTest::delete_spares_recordings_of_other_lists() {
  for (const char* f : {"BAKE.WAV", "CAKE.WAV", "PIE.WAV", "TART.WAV"})
    folder_->write(QStringLiteral("Wave Files/") + QString::fromUtf8(f), "RIFF");
  // A sample list and a list beside the program's current list name two of
  // the recordings; a list in another folder names none that count.
  SpellingList sample;
  sample.rows[0] = {QStringLiteral("bake"), {}, {}, {}, QStringLiteral("BAKE.WAV")};
  // Lists in two places protect a recording: the Sample Lists folder and the folder of the
  // program's current list. The path set below decides the second one; week 1.spl itself is not
  // created, as its folder is what matters here.
  folder_->write(QStringLiteral("Sample Lists/Sample List 1.spl"), write_spelling_list(sample));
  SpellingList beside;
  // The name stands in row 3 and in lower case, so the search has to look beyond the first row and
  // must find that pie.wav and PIE.WAV are the same recording.
  beside.rows[3] = {QStringLiteral("pie"), {}, {}, {}, QStringLiteral("pie.wav")};
  folder_->write(QStringLiteral("lists/week 2.spl"), write_spelling_list(beside));
  app_settings().list_path = folder_->file(QStringLiteral("lists/week 1.spl"));
  SpellingList elsewhere;
  elsewhere.rows[0] = {QStringLiteral("tart"), {}, {}, {}, QStringLiteral("TART.WAV")};
  folder_->write(QStringLiteral("other/tarts.spl"), write_spelling_list(elsewhere));

  auto form = open_editor();
  const QStringList words = {"bake", "cake", "pie", "tart"};
  for (int r = 0; r < words.size(); ++r) {
    QTest::keyClicks(form->word(r), words[r]);
    // Down leaves the word cell, which makes the wave name of that row, such as cake.wav, and
    // moves to the next word.
    QTest::keyClick(form->word(r), Qt::Key_Down);
  }
  QCOMPARE(form->pronounce(1)->text(), QStringLiteral("cake.wav"));
  {
    ModalAnswerer answers({QStringLiteral("Yes"), QStringLiteral("Yes")});
    form->entry(QStringLiteral("edmnu_wave_delete"))->trigger();
    QCOMPARE(answers.answered(), 2);
    // The first question lists both groups before anything is deleted. tart.wav is among those to
    // go because the list naming it lies in the folder other, which is not searched.
    QCOMPARE(answers.texts().value(0),
             QStringLiteral("Delete all wave audio files for this spelling list?\r\n\r\n"
                            "These files will be deleted:\r\n\r\ncake.wav\ntart.wav\r\n\r\n"
                            "Kept, because other lists use them:\r\n\r\nbake.wav\npie.wav"));
  }
  for (const char* kept : {"BAKE.WAV", "PIE.WAV"})
    QVERIFY2(QFile::exists(folder_->file(QStringLiteral("Wave Files/") + QString::fromUtf8(kept))), kept);
  for (const char* gone : {"CAKE.WAV", "TART.WAV"})
    QVERIFY2(!QFile::exists(folder_->file(QStringLiteral("Wave Files/") + QString::fromUtf8(gone))), gone);
  list_changed() = false;
}

void EditFormTest::closing_question_every_way_out_data() {
  QTest::addColumn<QString>("way");
  QTest::addColumn<bool>("typed");
  QTest::addColumn<QString>("answer");
  QTest::addColumn<bool>("asked");
  QTest::addColumn<bool>("saved");
  // Each of these ways runs with a change answered by Yes and by No. The unchanged rows below
  // expect no question, and Exit / Save at the end saves without asking.
  for (const char* way : {"File Exit", "close box", "window manager", "Escape"}) {
    QTest::newRow(qPrintable(QStringLiteral("%1, changed, Yes").arg(way))) << way << true << "Yes" << true << true;
    QTest::newRow(qPrintable(QStringLiteral("%1, changed, No").arg(way))) << way << true << "No" << true << false;
  }
  for (const char* way : {"File Exit", "close box", "window manager"})
    QTest::newRow(qPrintable(QStringLiteral("%1, unchanged").arg(way))) << way << false << "" << false << false;
  QTest::newRow("Exit / Save") << "Exit / Save" << true << "" << false << true;
}

void EditFormTest::closing_question_every_way_out() {
  QFETCH(QString, way);
  QFETCH(bool, typed);
  QFETCH(QString, answer);
  QFETCH(bool, asked);
  QFETCH(bool, saved);
  const QString path = folder_->file(QStringLiteral("list.spl"));
  folder_->write(QStringLiteral("list.spl"), list_file(2, QStringLiteral("w")));
  auto form = open_editor(path);
  // The cell has the focus from the start with the cursor behind the loaded text, so the x makes
  // w0x of w0 without an End key first.
  if (typed) QTest::keyClicks(form->word(0), QStringLiteral("x"));
  QCOMPARE(list_changed(), typed);
  ModalAnswerer answers({answer});
  leave_editor(*form, way, form->word(0));
  // A close request that goes through the window may be handled later, so the form is given time
  // to disappear.
  QTRY_VERIFY(!form->isVisible());
  // An answer is prepared even in the rows where nothing is asked. The count then shows whether a
  // question came up: 0 for the unchanged rows and for Exit / Save.
  QCOMPARE(answers.answered(), asked ? 1 : 0);
  if (asked) QCOMPARE(answers.texts().value(0), QStringLiteral("File has changed. Do you want to save this file?"));
  SpellingList list;
  QCOMPARE(load_spelling_list_file(path, list), 0);
  // The file tells the two answers apart: w0x after Yes or Exit / Save, the old w0 after No or
  // with nothing typed.
  QCOMPARE(list.rows[0].word, saved ? QStringLiteral("w0x") : QStringLiteral("w0"));
  list_changed() = false;
}

void EditFormTest::cancelled_save_keeps_the_new_list_data() {
  QTest::addColumn<QString>("way");
  QTest::addColumn<bool>("asked");
  for (const char* way : {"File Exit", "close box", "window manager", "Escape"})
    QTest::newRow(way) << way << true;
  QTest::newRow("Exit / Save") << "Exit / Save" << false;
}

void EditFormTest::cancelled_save_keeps_the_new_list() {
  QFETCH(QString, way);
  QFETCH(bool, asked);
  auto form = open_editor();
  QTest::keyClicks(form->word(0), QStringLiteral("bake"));
  QTest::keyClick(form->word(0), Qt::Key_Return);
  QTest::keyClicks(form->word(1), QStringLiteral("cake"));
  QVERIFY(list_changed());
  // Both attempts below leave from row 1, where the typing ended, so that Escape is pressed in the
  // cell that has the focus.
  const auto leave = [&] { leave_editor(*form, way, form->word(1)); };
  {  // Yes to saving, then the Save As dialog is cancelled: nothing is lost.
    // The answerer is for the closing question and the step is for the file dialog that follows
    // because the list has no name. Exit / Save goes to the dialog directly, so its answer stays
    // unused.
    ModalAnswerer answers({QStringLiteral("Yes")});
    ModalSteps steps;
    steps.on(QStringLiteral("edit_file_dialog"), [](QWidget* w) { static_cast<QDialog*>(w)->reject(); });
    leave();
    QTRY_COMPARE(steps.remaining(), 0);
    QCOMPARE(answers.answered(), asked ? 1 : 0);
  }
  // The form must remain open, and a close that came late would be missed if its visibility were
  // checked at once.
  QTest::qWait(100);
  QVERIFY(form->isVisible());
  QCOMPARE(form->word(0)->text(), QStringLiteral("bake"));
  QCOMPARE(form->word(1)->text(), QStringLiteral("cake"));
  QCOMPARE(form->editor_path(), kNewFileName);
  QVERIFY(list_changed());
  // The next way out asks again, and a file named there keeps the words.
  const QString path = folder_->file(QStringLiteral("baking.spl"));
  {
    ModalAnswerer answers({QStringLiteral("Yes")});
    ModalSteps steps;
    pick(steps, path);
    // The dialog of the first attempt was a window of its own, so the editor is made the active
    // window again before the second.
    QApplication::setActiveWindow(form.get());
    leave();
    QTRY_VERIFY(!form->isVisible());
    QCOMPARE(answers.answered(), asked ? 1 : 0);
  }
  SpellingList saved;
  QCOMPARE(load_spelling_list_file(path, saved), 0);
  QCOMPARE(saved.rows[0].word, QStringLiteral("bake"));
  QCOMPARE(saved.rows[1].word, QStringLiteral("cake"));
  QVERIFY(!list_changed());
}

void EditFormTest::print_to_pdf() {
  const QString path = folder_->file(QStringLiteral("print.spl"));
  SpellingList list;
  // Row 7 is left empty in the middle, and the odd rows have a sentence. The numbers are padded to
  // two digits so that no word is found inside another: word1 would also match word10.
  for (int r = 0; r < kListRows; ++r)
    if (r != 7)
      list.rows[r] = {QStringLiteral("word%1").arg(r, 2, 10, QLatin1Char('0')), {}, {},
                      r % 2 ? QStringLiteral("Sentence * %1.").arg(r) : QString(), {}};
  folder_->write(QStringLiteral("print.spl"), write_spelling_list(list));
  auto form = open_editor(path);
  const QString pdf = folder_->file(QStringLiteral("editor.pdf"));
  current_printer().setOutputFileName(pdf);
  {
    ModalAnswerer answers({QStringLiteral("No")});
    form->entry(QStringLiteral("edmnu_print"))->trigger();
    QCOMPARE(answers.texts().value(0), QStringLiteral("Print Current Spelling List?"));
  }
  // The file name is already set on the printer, so a missing file shows that No stopped the
  // printing itself.
  QVERIFY(!QFile::exists(pdf));
  {
    ModalAnswerer answers({QStringLiteral("Yes")});
    form->entry(QStringLiteral("edmnu_print"))->trigger();
    QCOMPARE(answers.answered(), 1);
  }
  const QStringList pages = test::pdf_pages(pdf);
  QVERIFY2(pages.size() > 1, qPrintable(QString::number(pages.size())));
  // The heading with the path of the list is repeated on each page and must be the first text
  // there.
  for (const QString& page : pages) QVERIFY(page.startsWith(QStringLiteral("TALLAMOR - ") + path));
  const QString all = pages.join(QLatin1Char(' '));
  for (int r = 0; r < kListRows; ++r) {
    if (r == 7) continue;  // an empty row prints as empty lines
    const QString word = QStringLiteral("word%1").arg(r, 2, 10, QLatin1Char('0'));
    // For an odd row the word and its sentence must follow one another, as in word03 Sentence *
    // 3., which a search for the two apart would not show.
    QVERIFY2(all.contains(r % 2 ? word + QStringLiteral(" Sentence * %1.").arg(r) : word), qPrintable(word));
  }
  QVERIFY(all.indexOf(QStringLiteral("word06")) < all.indexOf(QStringLiteral("word08")));

  // A short list prints its rows in use, on one page.
  for (int r = 9; r < kListRows; ++r) form->word(r)->clear();
  const QString short_pdf = folder_->file(QStringLiteral("short.pdf"));
  // A second name keeps the two printouts apart, so the page count below belongs to the short
  // list.
  current_printer().setOutputFileName(short_pdf);
  {
    ModalAnswerer answers({QStringLiteral("Yes")});
    form->entry(QStringLiteral("edmnu_print"))->trigger();
    QCOMPARE(answers.answered(), 1);
  }
  const QStringList short_pages = test::pdf_pages(short_pdf);
  QCOMPARE(short_pages.size(), 1);
  QVERIFY(short_pages[0].contains(QStringLiteral("word08")));
  // Row 9 still has its sentence, so this would fail if a sentence without a word counted as a row
  // in use.
  QVERIFY(!short_pages[0].contains(QStringLiteral("Sentence * 9.")));
}

void EditFormTest::recorder_rows_and_entry() {
  auto form = open_editor();
  form->word(2)->setText(QStringLiteral("owl"));
  form->sentence(2)->setText(QStringLiteral("An * hoots."));
  // The recorder works on the editor through this interface, so the calls are made through the
  // base class as the recorder would make them.
  WordRecorderRows& rows = *form;
  QCOMPARE(rows.recorder_word(2), QStringLiteral("owl"));
  QCOMPARE(rows.recorder_sentence(2), QStringLiteral("An * hoots."));
  rows.set_recorder_pronounce(2, QStringLiteral("owl.wav"));
  QCOMPARE(form->pronounce(2)->text(), QStringLiteral("owl.wav"));
  QCOMPARE(rows.recorder_pronounce(2), QStringLiteral("owl.wav"));
  // Setting a name this way does not mark the list. Whoever sets it has to call
  // mark_list_changed() as well, or the new name could be lost without a question on closing.
  QVERIFY(!list_changed());
  rows.mark_list_changed();
  QVERIFY(list_changed());
  list_changed() = false;
  // Without the Sound Board the recorder and the players refuse.
  app_settings().sound_board = kOff;
  for (const char* name : {"edmnu_wave_record", "edmnu_wave_word", "edmnu_wave_list"}) {
    ModalAnswerer answers;
    form->entry(QString::fromUtf8(name))->trigger();
    QCOMPARE(answers.texts(), QStringList{QStringLiteral("Option/Sound Board not checked!")});
  }
  // The timer would be running if the refused Play had started to go through the list after all.
  QVERIFY(!form->play_timer()->isActive());
}

void EditFormTest::play_current_word_is_heard_whole() {
  // Words without recordings, each played twice by Wave Audio > Play Current
  // Word: the whole word sounds every time, the first time too.
  QVERIFY2(test::audio_server_running(), "the test needs the audio server that scripts/test.sh starts");
  app_settings().sound = kOn;
  app_settings().sound_board = kOn;
  // init() does not reset these options, so they are set to their defaults first, with just the
  // spoken words switched on, and reset again at the end of the test.
  extra_options() = ExtraOptions{};
  extra_options().speak_words_without_recordings = true;
  const QStringList words{"elephant", "ice cream", "butterfly"};
  auto form = open_editor();
  for (int r = 0; r < words.size(); ++r) {
    form->word(r)->setText(words[r]);
    // The name is the word without spaces, so ice cream has icecream.wav. No such file is written
    // to the test folder, and the word therefore has to be spoken.
    form->pronounce(r)->setText(QString(words[r]).remove(QLatin1Char(' ')) + QStringLiteral(".wav"));
  }
  test::MonitorCapture monitor;
  QVERIFY(monitor.ready());
  // Six plays for three words, with r running 0, 1, 2, 0, 1, 2. Each word is heard once for the
  // first time and once again after the others.
  for (int play = 0; play < 2 * words.size(); ++play) {
    const int r = play % int(words.size());
    const std::optional<PcmSound> spoken = speak_word(words[r]);
    QVERIFY(spoken.has_value());
    // The same word is spoken here separately to learn how long its audible part is. The sound
    // captured from the editor is measured against that length.
    const int whole = test::whole_audible_ms(*spoken);
    // The pause lets the end of the previous word pass before the capture is emptied, so that it
    // is not counted towards this one.
    QTest::qWait(300);
    monitor.clear();
    // The menu entry plays the word of the current row, so the row is chosen by a click first.
    QTest::mouseClick(form->word(r), Qt::LeftButton);
    QCOMPARE(form->current_row(), r);
    form->entry(QStringLiteral("edmnu_wave_word"))->trigger();
    const int heard = monitor.listen_for(whole, 1, whole + 3000);
    // The capture may miss a little at the edges of a sound, hence the allowance. A word whose
    // beginning or end was cut off by more than that fails.
    QVERIFY2(heard >= whole - test::kMonitorEdgeMilliseconds,
             qPrintable(QStringLiteral("play %1 (%2): heard %3 of %4 ms").arg(play + 1).arg(words[r]).arg(heard).arg(whole)));
  }
  close_wave_player();
  extra_options() = ExtraOptions{};
  list_changed() = false;
}

void EditFormTest::play_current_word_heard_after_a_fresh_start() {
  // The check above, each time in a program just started: its first sound
  // is the editor's word.
  for (int start = 1; start <= 3; ++start) {
    QProcess fresh;
    fresh.setProcessChannelMode(QProcess::MergedChannels);
    // The program runs itself with the name of one test, and Qt Test then executes just that
    // function, with init() and cleanup() around it. A new process is needed because sound that
    // has already been played here would hide a fault in the very first playing.
    fresh.start(QCoreApplication::applicationFilePath(), {QStringLiteral("play_current_word_is_heard_whole")});
    QVERIFY(fresh.waitForFinished(60000));
    // Qt Test returns the number of failed tests as the exit code, so 0 means success. The exit
    // status is checked too, since the code means nothing after a crash. Both output channels are
    // merged above, so the child's whole report appears in the message.
    QVERIFY2(fresh.exitStatus() == QProcess::NormalExit && fresh.exitCode() == 0,
             qPrintable(QStringLiteral("start %1:\n").arg(start) + QString::fromLocal8Bit(fresh.readAll())));
  }
}

void EditFormTest::help_note_mark_follows_the_setting() {
  auto form = open_editor();
  QAction* mark = form->entry(QStringLiteral("edmnu_help_note"));
  QVERIFY(!mark->isChecked());
  // The entry works as a switch: triggering it has to change the setting and the check mark
  // together.
  mark->trigger();
  QCOMPARE(app_settings().editor_notes, kOn);
  QVERIFY(mark->isChecked());
  // The note's own check box turns the setting off; the mark follows.
  ModalSteps steps;
  // The box is clicked before OK because OK closes the note. Real mouse clicks are used so that
  // the note's own handling changes the setting.
  steps.on(QStringLiteral("message_form"), [](QWidget* w) {
    auto* note = static_cast<message_form*>(w);
    QTest::mouseClick(note->notes_box(), Qt::LeftButton);
    QTest::mouseClick(note->ok_button(), Qt::LeftButton);
  });
  form->entry(QStringLiteral("edmnu_help_note_display"))->trigger();
  QCOMPARE(steps.remaining(), 0);
  QCOMPARE(app_settings().editor_notes, kOff);
  // The mark was set by the menu and is now cleared by another window, so the editor must take it
  // from the setting and not from its own last click.
  QVERIFY(!mark->isChecked());
}

// Creates the QApplication and runs the slots of the class. The class with Q_OBJECT is defined in
// a .cpp file, so the moc output has to be included after it, as the last line does.
QTEST_MAIN(EditFormTest)
#include "tst_edit_form.moc"
