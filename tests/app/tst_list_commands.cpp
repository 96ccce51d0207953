// The shell's commands on the current list: loading a list file with its
// messages and what a failed load leaves behind, and the readiness check
// before an activity.
#include <QGuiApplication>
#include <QWidget>
#include <QtTest>

#include "core/app_settings.h"
#include "core/busy_pointer.h"
#include "app/list_commands.h"
#include "lists/spelling_list.h"
#include "lists/word_set.h"
#include "test_support.h"

using namespace tallamor;
using tallamor::test::list_file_of_rows;
using tallamor::test::ModalAnswerer;
using tallamor::test::ProgramFolderFixture;

// The current list and the settings are shared by the whole process, so a test that depends on
// either one sets it up itself. Message boxes are modal, so a ModalAnswerer has to exist before
// the call that shows one.
class ListCommandsTest : public QObject {
  Q_OBJECT
 private slots:
  void refused_load_leaves_current_list_data();
  void refused_load_leaves_current_list();
  void successful_load_sets_caption();
  void refusal_shows_box_and_normal_pointer();
  void ready_list_gets_its_sentences_split();
};

// The column names and types have to match the QFETCH lines of the test, which runs once for each
// row added here.
void ListCommandsTest::refused_load_leaves_current_list_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("message");
  QTest::addColumn<bool>("exact");  // else the message holds `message`
  QTest::newRow("wrong format") << QStringLiteral("bad.spl")
                                << QStringLiteral("Incompatible File Format / Read Error  62") << true;
  QTest::newRow("missing") << QStringLiteral("missing.spl")
                           << QStringLiteral("Incompatible File Format / Read Error  53") << true;
  // A readable list whose folder name holds a double quote: the settings file
  // could not keep its path, so it must not become the current list.
  QTest::newRow("double quote in its folder") << QStringLiteral("say \"hi\"/week.spl")
                                              << QStringLiteral("double quote") << false;
}

void ListCommandsTest::refused_load_leaves_current_list() {
  QFETCH(QString, name);
  QFETCH(QString, message);
  QFETCH(bool, exact);
  ProgramFolderFixture folder;
  // Files of 25 and 32 rows load and one of 30 is refused, so the list in the quoted folder is
  // readable and its path alone is the reason for the refusal.
  folder.write(QStringLiteral("good.spl"), list_file_of_rows(32));
  folder.write(QStringLiteral("bad.spl"), list_file_of_rows(30));
  QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("say \"hi\"")));
  folder.write(QStringLiteral("say \"hi\"/week.spl"), list_file_of_rows(25));
  QWidget caption;
  // Set by the test itself, so that the last comparison can show that a refusal leaves the stored
  // path alone.
  app_settings().list_path = folder.file(QStringLiteral("good.spl"));
  QVERIFY(load_spelling_list(app_settings().list_path, &caption));
  // A copy, not a reference: the comparison after the refused load would otherwise hold the list
  // against itself.
  const SpellingList before = current_list();
  const QString title = caption.windowTitle();

  const QString path = folder.file(name);
  // Created after the good load, so the count of one box belongs to the refused load.
  ModalAnswerer answers;
  QVERIFY(!load_spelling_list(path, &caption));
  QCOMPARE(answers.answered(), 1);
  const QString text = answers.texts()[0];
  if (exact) {
    QCOMPARE(text, message + QStringLiteral("\r\n\r\n") + path);
  } else {
    QVERIFY2(text.contains(message), qPrintable(text));
    QVERIFY(text.endsWith(QStringLiteral("\r\n\r\n") + path));
  }
  QCOMPARE(current_list(), before);
  QCOMPARE(caption.windowTitle(), title);
  QCOMPARE(app_settings().list_path, folder.file(QStringLiteral("good.spl")));
}

void ListCommandsTest::successful_load_sets_caption() {
  ProgramFolderFixture folder;
  folder.write(QStringLiteral("week 1.spl"), list_file_of_rows(25));
  QWidget caption;
  QVERIFY(load_spelling_list(folder.file(QStringLiteral("week 1.spl")), &caption));
  QCOMPARE(caption.windowTitle(), "Tallamor  -  " + folder.file(QStringLiteral("week 1.spl")));
  // Rows count from 0: the 25 rows of the file fill 0 to 24, so row 25 has to stay empty.
  QCOMPARE(current_list().rows[0].word, QStringLiteral("w0"));
  QVERIFY(current_list().rows[25].word.isEmpty());
}

void ListCommandsTest::refusal_shows_box_and_normal_pointer() {
  WordSet words;
  show_busy_pointer();
  ModalAnswerer answers;
  QVERIFY(!check_list_ready(ActivityKind::Words, words));
  QCOMPARE(answers.answered(), 1);
  QCOMPARE(answers.titles()[0], QStringLiteral("Tallamor "));
  QVERIFY(answers.texts()[0].endsWith("Add Words To List!"));
  // Qt keeps override cursors on a stack, so null means that the busy pointer is completely gone.
  QVERIFY(QGuiApplication::overrideCursor() == nullptr);

  words.word_count = 1;
  words.entries[0].word = QStringLiteral("ok");
  QVERIFY(check_list_ready(ActivityKind::Words, words));
  QVERIFY(check_list_ready(ActivityKind::WordSearch, words));
  QVERIFY(check_list_ready(ActivityKind::JoinLetters, words));
  // Still one box, the earlier refusal: the three accepted checks show none.
  QCOMPARE(answers.answered(), 1);

  // A word too short for Word Search: its own refusal, and one box only.
  words.entries[0].word = QStringLiteral("a");
  // The first refusal took the busy pointer off, so it is put up again for this refusal to remove.
  show_busy_pointer();
  QVERIFY(!check_list_ready(ActivityKind::WordSearch, words));
  QCOMPARE(answers.answered(), 2);
  QVERIFY2(answers.texts()[1].startsWith("Word Too Short"), qPrintable(answers.texts()[1]));
  QVERIFY(QGuiApplication::overrideCursor() == nullptr);
}

void ListCommandsTest::ready_list_gets_its_sentences_split() {
  WordSet words;
  words.word_count = 1;
  words.entries[0] = {{QStringLiteral("cat"), QStringLiteral("kat"), QStringLiteral("catt"),
                            QStringLiteral("The * sat on the *."), {}},
                           {},
                           {}};
  ModalAnswerer answers;
  QVERIFY(check_list_ready(ActivityKind::SentenceComplete, words));
  QCOMPARE(answers.answered(), 0);
  // The sentence is cut at its first star, which is dropped: "The * sat on the *." becomes "The "
  // and " sat on the *.". The spaces beside the star stay, and so does the second star.
  QCOMPARE(words.entries[0].sentence_head, QStringLiteral("The "));
  QCOMPARE(words.entries[0].sentence_tail, QStringLiteral(" sat on the *."));
}

QTEST_MAIN(ListCommandsTest)
#include "tst_list_commands.moc"
