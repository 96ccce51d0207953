// The list editor's File commands without a window, by table, on real
// files: what Save and Save As write and whether the current list follows,
// what a failed write or read leaves, when the grid counts as changed and
// the questions that follow from it, Text In, and the folder the file
// dialogs start in.
#include <QDir>
#include <QFile>
#include <QtTest>
#include <memory>

#include "core/app_settings.h"
#include "lists/list_file_commands.h"
#include "test_support.h"

using namespace tallamor;

namespace {

// The list in list.spl and other.spl: rows "w<i>".
SpellingList file_rows() {
  // Read from the same bytes that init writes to list.spl and other.spl, so a load of either file
  // gives rows equal to these.
  SpellingList list;
  read_spelling_list(test::list_file_of_rows(kListRows), list);
  return list;
}

// The grid as the user left it: the first row typed with blanks around.
SpellingList grid_rows() {
  // Rows 1 to 31 stay as in the file, so a list compared with this one can differ only in its
  // first row.
  SpellingList list = file_rows();
  // The blanks stand before, after and on both sides of the texts, and the third field is empty.
  // The saving test needs all of this: the current list must come out trimmed, with the empty
  // field still empty.
  list.rows[0] = {QStringLiteral("  zebra "), QStringLiteral(" z"), QString(), QStringLiteral(" The * ran. "),
                  QStringLiteral("zebra.wav ")};
  return list;
}

}  // namespace

// Qt Test runs the private slots as tests, with init and cleanup around every row of a table. A
// slot ending in _data fills the table for the slot of the same name without that ending.
class ListFileCommandsTest : public QObject {
  Q_OBJECT
 private slots:
  void init();
  void cleanup();
  void saving_data();
  void saving();
  void changed_and_questions_data();
  void changed_and_questions();
  void text_in_data();
  void text_in();
  void dialog_folder_data();
  void dialog_folder();

 private:
  // Lives for one table row: made in init, dropped in cleanup, so files written by one row are not
  // there for the next.
  std::unique_ptr<test::ProgramFolderFixture> folder_;
};

// Both files get the same bytes. Which of them a test loaded therefore shows in the path and not
// in the rows.
void ListFileCommandsTest::init() {
  folder_ = std::make_unique<test::ProgramFolderFixture>();
  for (const char* name : {"list.spl", "other.spl"})
    folder_->write(QString::fromUtf8(name), test::list_file_of_rows(kListRows));
  // Ties the fixture to the reader and to a list of 32 rows: row 31 must come back as "w31". When
  // this fails, Qt Test does not run the test function on an unusable fixture.
  QCOMPARE(file_rows().rows[kListRows - 1].word, QStringLiteral("w31"));
}

void ListFileCommandsTest::cleanup() { folder_.reset(); }

// Start and opened are separate because the current list follows only a Save whose target is the
// start file. An empty save_as chooses Save, which writes to the opened file. The path column is
// the grid's file after the command, not the file the command tried to write.
void ListFileCommandsTest::saving_data() {
  QTest::addColumn<QString>("start");    // the file the editor opened on
  QTest::addColumn<QString>("opened");   // the file loaded into the grid; empty for a new list
  QTest::addColumn<QString>("save_as");  // the Save As file; empty for Save
  QTest::addColumn<bool>("disk_full");
  QTest::addColumn<QString>("path");     // the grid's file afterwards
  QTest::addColumn<bool>("current_follows");
  QTest::newRow("Save of the start file: the current list follows, trimmed")
      << "list.spl" << "list.spl" << "" << false << "list.spl" << true;
  // The start path and the loaded path name one file but differ as text, so comparing the two
  // strings as they stand would fail this row.
  QTest::newRow("Save of the start file by another spelling of its path")
      << "sub/../list.spl" << "list.spl" << "" << false << "list.spl" << true;
  QTest::newRow("Save of another file: the current list stays")
      << "list.spl" << "other.spl" << "" << false << "other.spl" << false;
  // The bytes go to the same file as in the first row, yet the current list must not change: the
  // command decides this, not only the target.
  QTest::newRow("Save As onto the start file: the current list stays")
      << "list.spl" << "list.spl" << "list.spl" << false << "list.spl" << false;
  QTest::newRow("Save As names the new list's file") << "" << "" << "new.spl" << false << "new.spl" << false;
  QTest::newRow("a failed Save keeps the file and the current list")
      << "list.spl" << "list.spl" << "" << true << "list.spl" << false;
  QTest::newRow("a failed Save As keeps the grid's file")
      << "list.spl" << "list.spl" << "new.spl" << true << "list.spl" << false;
}

void ListFileCommandsTest::saving() {
  QFETCH(QString, start);
  QFETCH(QString, opened);
  QFETCH(QString, save_as);
  QFETCH(bool, disk_full);
  QFETCH(QString, path);
  QFETCH(bool, current_follows);
  SpellingList current = file_rows();
  bool changed = false;
  // The object works on the test's own current and changed. The test can set the flag directly and
  // read both afterwards, and both must outlive the object.
  ListFileCommands file({start.isEmpty() ? QString() : folder_->file(start), {}, {}}, current, changed);
  // Load comes before the flag is set, because a successful load clears it.
  if (!opened.isEmpty()) QVERIFY(file.load(folder_->file(opened)).rows.has_value());
  // Raised by hand so that the check for a cleared flag at the end depends on the save itself.
  changed = true;
  const QString target = folder_->file(save_as.isEmpty() ? opened : save_as);
  // True for list.spl and other.spl, false for new.spl. After a failed write this must still hold,
  // so a failed Save As may not leave a part of new.spl behind.
  const bool existed = QFile::exists(target);
  const QByteArray before = folder_->read(save_as.isEmpty() ? opened : save_as);

  QString error;
  {
    // The limit ends with this block, before the test reads the files back. Without disk_full the
    // pointer stays null and nothing is limited.
    std::unique_ptr<test::FileSizeLimit> limit;
    // The limit has to be smaller than the written list, or the save would succeed and the failure
    // rows would test nothing.
    if (disk_full) limit = std::make_unique<test::FileSizeLimit>(256);
    error = save_as.isEmpty() ? file.save(grid_rows()) : file.save_as(target, grid_rows());
  }

  if (disk_full) {
    // Only the two ends of the message are fixed: the title in front, and a blank line with the
    // full target path at the end. The text between them is not compared.
    QVERIFY2(error.startsWith(QStringLiteral("Cannot Save File - Write Error  ")), qPrintable(error));
    QVERIFY2(error.endsWith(QStringLiteral("\r\n\r\n") + target), qPrintable(error));
    QCOMPARE(QFile::exists(target), existed);
    QCOMPARE(folder_->read(save_as.isEmpty() ? opened : save_as), before);
  } else {
    QCOMPARE(error, QString());
    // The expected bytes come from the grid rows with their blanks, passed through the list
    // writer. Trimming is expected only of the current list, further down.
    QCOMPARE(folder_->read(save_as.isEmpty() ? opened : save_as), write_spelling_list(grid_rows()));
  }
  // In the failed Save As row the target is new.spl but the path stays list.spl, and the caption
  // must show that same path.
  QCOMPARE(file.path(), folder_->file(path));
  QCOMPARE(file.caption(), QStringLiteral("Tallamor  -  Editor  ") + folder_->file(path));
  // Written or not, the grid counts as saved.
  QVERIFY(!changed);
  // Current began as these rows, so where it does not follow it must be unchanged. Where it does,
  // only row 0 differs: "  zebra " has become "zebra".
  SpellingList expected = file_rows();
  if (current_follows)
    expected.rows[0] = {QStringLiteral("zebra"), QStringLiteral("z"), QString(), QStringLiteral("The * ran."),
                        QStringLiteral("zebra.wav")};
  QCOMPARE(current, expected);
}

// The steps run in order on one object, and the two flags describe its state after the last step.
// They are independent: an edit sets the first, a load the second.
void ListFileCommandsTest::changed_and_questions_data() {
  QTest::addColumn<QStringList>("steps");
  QTest::addColumn<bool>("changed");
  QTest::addColumn<bool>("from_a_file");  // Open asks before replacing it
  QTest::newRow("a new list") << QStringList{} << false << false;
  QTest::newRow("an edit") << QStringList{"edit"} << true << false;
  QTest::newRow("a load") << QStringList{"edit", "load"} << false << true;
  // The first load gives the file, the edit raises the flag, and the failed load must alter
  // neither, so both end true.
  QTest::newRow("a failed load keeps the edit and the file")
      << QStringList{"load", "edit", "load missing"} << true << true;
  QTest::newRow("a failed load of a new list") << QStringList{"edit", "load missing"} << true << false;
  QTest::newRow("New") << QStringList{"load", "edit", "new"} << false << false;
  QTest::newRow("Save") << QStringList{"load", "edit", "save"} << false << true;
  QTest::newRow("a failed Save") << QStringList{"load", "edit", "save on a full disk"} << false << true;
  QTest::newRow("an edit after saving") << QStringList{"load", "save", "edit"} << true << true;
  // The flag goes false, true, false, true, false over the five steps. New drops the file name,
  // and the second edit gives Text In a raised flag to clear.
  QTest::newRow("Text In") << QStringList{"load", "edit", "new", "edit", "text in"} << false << false;
}

void ListFileCommandsTest::changed_and_questions() {
  QFETCH(QStringList, steps);
  QFETCH(bool, changed);
  QFETCH(bool, from_a_file);
  // Written for every row, though only the "text in" step reads it, so that the steps need no
  // setup of their own.
  folder_->write(QStringLiteral("words.txt"), "ant, bee");
  SpellingList current;
  bool flag = false;
  ListFileCommands file({}, current, flag);
  for (const QString& step : steps) {
    if (step == QLatin1String("edit")) {
      file.mark_changed();
    } else if (step == QLatin1String("load")) {
      QVERIFY(file.load(folder_->file(QStringLiteral("list.spl"))).error.isEmpty());
    } else if (step == QLatin1String("load missing")) {
      const ListFileCommands::Loaded loaded = file.load(folder_->file(QStringLiteral("missing.spl")));
      QVERIFY(!loaded.rows);
      QVERIFY2(loaded.error.startsWith(QStringLiteral("Incompatible File Format / Read Error  ")),
               qPrintable(loaded.error));
    } else if (step == QLatin1String("new")) {
      file.make_new();
    } else if (step == QLatin1String("save")) {
      QCOMPARE(file.save(file_rows()), QString());
    } else if (step == QLatin1String("save on a full disk")) {
      // The limit lasts to the end of this branch, so a later step would write without it.
      test::FileSizeLimit limit(256);
      QVERIFY(!file.save(file_rows()).isEmpty());
    } else if (step == QLatin1String("text in")) {
      QCOMPARE(file.text_in(folder_->file(QStringLiteral("words.txt"))).words, (QStringList{"ant", "bee"}));
    } else {
      // A misspelt step fails the row instead of being passed over, which could let the expected
      // state come out by chance.
      QFAIL(qPrintable(step));
    }
  }
  // The object's answer and the caller's variable must agree, since the caller may read either.
  QCOMPARE(file.changed(), changed);
  QCOMPARE(flag, changed);
  // An empty string means there is nothing to ask. This question hangs on the changed flag alone
  // and the open question on the file alone: after "edit" only this one is asked, after "edit,
  // load" only the other.
  QCOMPARE(file.closing_question(),
           changed ? QStringLiteral("File has changed. Do you want to save this file?") : QString());
  QCOMPARE(file.is_new(), !from_a_file);
  QCOMPARE(file.path(), from_a_file ? folder_->file(QStringLiteral("list.spl")) : kNewFileName);
  QCOMPARE(file.open_question(),
           from_a_file ? QStringLiteral("Opening a file will abandon current list?\r\n\r\nDo you want to continue?")
                       : QString());
}

void ListFileCommandsTest::text_in_data() {
  QTest::addColumn<QString>("name");  // the file read; "missing.txt" is not there
  QTest::addColumn<QByteArray>("bytes");
  QTest::addColumn<QStringList>("words");
  QTest::addColumn<QString>("error");   // how the failure message begins
  QTest::addColumn<QString>("notice");  // how the notice begins
  QTest::newRow("a word list") << "words.txt" << QByteArray("cat, dog\r\nbird") << QStringList{"cat", "dog", "bird"}
                               << "" << "";
  // One word more than fits: w0 to w32 are written, w0 to w31 are expected, and w32 is left out
  // with a notice.
  QByteArray many;
  QStringList first;
  for (int i = 0; i < 33; ++i) {
    many += "w" + QByteArray::number(i) + "\r\n";
    if (i < kListRows) first << QStringLiteral("w%1").arg(i);
  }
  QTest::newRow("words past the list's rows") << "words.txt" << many << first << ""
                                              << "A spelling list holds 32 words";
  // A file that was read but gave no words is a notice, while a file that could not be read is an
  // error.
  QTest::newRow("an empty file") << "empty.txt" << QByteArray() << QStringList{} << ""
                                 << "The file holds no words.";
  QTest::newRow("a missing file") << "missing.txt" << QByteArray() << QStringList{} << "File Read Error  " << "";
}

void ListFileCommandsTest::text_in() {
  QFETCH(QString, name);
  QFETCH(QByteArray, bytes);
  QFETCH(QStringList, words);
  QFETCH(QString, error);
  QFETCH(QString, notice);
  if (name != QLatin1String("missing.txt")) folder_->write(name, bytes);
  SpellingList current;
  // Starts true so that the check at the end shows Text In clearing it, in the missing file's row
  // too.
  bool changed = true;
  ListFileCommands file({}, current, changed);
  const ListFileCommands::TextIn read = file.text_in(folder_->file(name));
  QCOMPARE(read.words, words);
  // An empty column demands an empty message. Otherwise only the beginning has to match, as the
  // rest may vary.
  QVERIFY2(error.isEmpty() ? read.error.isEmpty() : read.error.startsWith(error), qPrintable(read.error));
  QVERIFY2(notice.isEmpty() ? read.notice.isEmpty() : read.notice.startsWith(notice), qPrintable(read.notice));
  QVERIFY(!changed);
  // The text file's name is not taken over: the grid still counts as a new list without a file.
  QVERIFY(file.is_new());
}

// The rows go down the order of choice, each taking away the folder that the row before it used or
// replacing it with one that is not there.
void ListFileCommandsTest::dialog_folder_data() {
  QTest::addColumn<QString>("opened");        // the grid's file; empty for a new list
  QTest::addColumn<QString>("current_list");  // the program's current list
  QTest::addColumn<QString>("program");       // the program folder
  QTest::addColumn<QString>("expected");      // "." is the working folder
  QTest::newRow("the grid's file first") << "lists/a.spl" << "current/b.spl" << "program" << "lists";
  QTest::newRow("a new list: the current list's folder") << "" << "current/b.spl" << "program" << "current";
  QTest::newRow("the current list's folder is gone: the program folder")
      << "" << "gone/b.spl" << "program" << "program";
  QTest::newRow("no current list: the program folder") << "" << "" << "program" << "program";
  QTest::newRow("no program folder: the working folder") << "" << "gone/b.spl" << "" << ".";
}

void ListFileCommandsTest::dialog_folder() {
  QFETCH(QString, opened);
  QFETCH(QString, current_list);
  QFETCH(QString, program);
  QFETCH(QString, expected);
  // Both folders exist in every row, so the choice between them is made by the paths given.
  // Nothing creates "gone".
  folder_->write(QStringLiteral("lists/a.spl"), test::list_file_of_rows(kListRows));
  folder_->write(QStringLiteral("current/b.spl"), test::list_file_of_rows(kListRows));
  QVERIFY(QDir(folder_->path()).mkdir(QStringLiteral("program")));
  // An empty name must stay empty. Joined to the fixture's path it would name a real folder, and
  // the rows for a missing setting would not test that case.
  auto place = [&](const QString& name) { return name.isEmpty() ? QString() : folder_->file(name); };
  SpellingList current;
  bool changed = false;
  ListFileCommands file({{}, place(current_list), place(program)}, current, changed);
  if (!opened.isEmpty()) QVERIFY(file.load(place(opened)).rows.has_value());
  // Canonical paths resolve links and dots, so a temporary folder reached through a link still
  // compares equal to itself.
  QCOMPARE(QDir(file.dialog_folder()).canonicalPath(),
           QDir(expected == QLatin1String(".") ? QDir::currentPath() : folder_->file(expected)).canonicalPath());
}

// The Q_OBJECT class is defined in this source file, so its moc output has to be included below
// it.
QTEST_MAIN(ListFileCommandsTest)
#include "tst_list_file_commands.moc"
