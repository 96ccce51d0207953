// The Wave Files window and the feedback recorder through their controls:
// the boxes and their keys, the option, OK and Cancel with tm_wave.set and
// the feedback table, Default Descriptons, Remove, the deletes with their
// two questions, the series playback and recording one feedback entry.
#include <QApplication>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QAudioDevice>
#include <QMediaDevices>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtTest>
#include <thread>

#include "core/app_settings.h"
#include "core/colour_contrast.h"
#include "core/item_file.h"
#include "sound/feedback_sounds.h"
#include "sound/record_wave_form.h"
#include "sound/sound_player.h"
#include "sound/wave_device.h"
#include "sound/wave_list_form.h"
#include "sound_fixtures.h"
#include "test_support.h"

using namespace tallamor;
using namespace tallamor::test;

namespace {

// A description file whose entries read "<prefix>c<i>" and "<prefix>w<i>".
QByteArray descriptions(const QString& prefix) {
  ItemWriter writer;
  // With the prefix "set " and i = 3 the line holds "set c3" and "set w3", the correct text first.
  // The same bytes serve as input for the window and as the expected result after OK, so the
  // writer's layout has to match what the window writes.
  for (int i = 0; i < kFeedbackVoices; ++i) {
    writer.text(prefix + QStringLiteral("c%1").arg(i));
    writer.text(prefix + QStringLiteral("w%1").arg(i));
    writer.end_line();
  }
  return writer.bytes();
}

// The call returns only when the button's handler has returned. If the handler opens a modal
// window, whatever answers that window must be in place before the click.
void click(QAbstractButton* button) { QTest::mouseClick(button, Qt::LeftButton); }

// Opens the window and waits until it has laid itself out.
bool open(Wave_list_form& window) {
  window.show();
  // Key and focus checks need an active window, as a box gets the keyboard focus only there.
  if (!QTest::qWaitForWindowActive(&window)) return false;
  return QTest::qWaitFor([&] { return window.kerect(0)->isVisible(); }, 3000);
}

}  // namespace

// The two description files carry different prefixes, "def " and "set ", so the text in a box
// tells which file it came from. The tests work the window with mouse and keys, then look at the
// boxes, the bytes of tm_wave.set, the default_feedback setting and the feedback_sounds() table.
// Setting, table and wave player are global and outlive a test, so init() puts them back.
// Questions are answered by a ModalAnswerer and the recorder is driven by ModalSteps, both set up
// before the click that opens them.
class WaveListFormTest : public QObject {
  Q_OBJECT
 private slots:
  void init();
  void cleanup();
  void layout_and_captions();
  void every_text_can_be_read();
  void default_option_leaves_only_ok_and_the_options();
  void keys_move_between_boxes_data();
  void keys_move_between_boxes();
  void enter_and_escape_never_keep_anything();
  void double_quotes_never_reach_the_boxes();
  void cancel_keeps_tm_wave_set_byte_for_byte();
  void ok_after_remove_writes_empty_pairs_and_reloads_the_table();
  void ok_with_default_voices();
  void default_descriptions_fill_from_tm_wave_def();
  void missing_settings_file_is_reported();
  void delete_files_asks_twice_and_removes_every_spelling_data();
  void delete_files_asks_twice_and_removes_every_spelling();
  void series_plays_the_users_voices_in_order();
  void feedback_recorder_records_entry_into_its_file();
  void feedback_recorder_explicit_path_and_bounds();

 private:
  QString program(const QString& name) const { return run_time().ProgramFolder + QLatin1Char('/') + name; }
  std::unique_ptr<ProgramFolderFixture> folder_;
};

void WaveListFormTest::init() {
  folder_ = std::make_unique<ProgramFolderFixture>();
  run_time().ProgramFolder = folder_->path();
  run_time().WaveFilesFolder = folder_->path() + QStringLiteral("/Wave Files");
  // The recorder is not held to this number for feedback entries: the bounds test below still
  // reaches row 38.
  run_time().row_limit = 31;
  QDir().mkpath(run_time().WaveFilesFolder);
  folder_->write(QStringLiteral("tm_wave.def"), descriptions(QStringLiteral("def ")));
  folder_->write(QStringLiteral("tm_wave.set"), descriptions(QStringLiteral("set ")));
  // Off means the user's own voices, so the window opens with the user option checked and its
  // boxes enabled.
  app_settings().default_feedback = kOff;
  // The table starts empty, which lets the Cancel test see that nothing was loaded into it.
  feedback_sounds() = FeedbackSounds{};
  close_wave_player();
}

void WaveListFormTest::cleanup() {
  // The player is closed before the folder goes, as it may still have a wave from that folder
  // open.
  close_wave_player();
  folder_.reset();
}

void WaveListFormTest::layout_and_captions() {
  Wave_list_form window;
  QVERIFY(open(window));
  QCOMPARE(window.windowTitle(), QStringLiteral("Wave Files"));
  const QStringList captions{"&OK",
                             "C&ancel",
                             "&Correct Recorder",
                             "&Incorrect Recorder",
                             "&Play Correct Files",
                             "Pla&y Incorrect Files",
                             "&Help",
                             "&Stop Playback",
                             "&D&elete Correct",
                             "&Default Descriptons",
                             "Dele&te Incorrect",
                             "&Remove"};
  // The captions stand in the order of the button numbers, so but(0) is OK. The ampersands of the
  // shortcut keys are part of the comparison.
  for (int i = 0; i < 12; ++i) {
    QCOMPARE(window.but(i)->text(), captions[i]);
    QVERIFY(window.but(i)->isVisible());
  }
  // Four columns: correct 1.-20., correct 21.-39., incorrect 1.-20., incorrect 21.-39.
  const int c0 = window.kerect(0)->x(), c1 = window.kerect(20)->x(), c2 = window.WRNG(0)->x(),
            c3 = window.WRNG(20)->x();
  QVERIFY(c0 < c1 && c1 < c2 && c2 < c3);
  const int W = window.frameGeometry().width();
  // Columns start a quarter of the window width apart; two pixels are allowed for rounding.
  QVERIFY(std::abs((c1 - c0) - W / 4) <= 2);
  for (int i = 0; i < kFeedbackVoices; ++i) {
    QVERIFY(window.kerect(i)->isVisible() && window.WRNG(i)->isVisible());
    QCOMPARE(window.kerect(i)->maxLength(), 100);
    QCOMPARE(window.kerect(i)->x(), i < 20 ? c0 : c1);
    QCOMPARE(window.WRNG(i)->x(), i < 20 ? c2 : c3);
    // Each column starts again at the height of its own first box and goes down by the distance
    // between boxes 0 and 1. Box 23, for example, stands three steps below box 20.
    QCOMPARE(window.kerect(i)->y(), window.kerect(i < 20 ? 0 : 20)->y() + (i % 20) * (window.kerect(1)->y() - window.kerect(0)->y()));
    // Entries count from 0 in the code and from 1 on the screen: the label of entry 38 reads
    // "39.".
    QCOMPARE(window.correct_number_label(i)->text(), QString::number(i + 1) + QLatin1Char('.'));
    QCOMPARE(window.incorrect_number_label(i)->text(), QString::number(i + 1) + QLatin1Char('.'));
    QVERIFY(window.correct_number_label(i)->x() < window.kerect(i)->x());
    // The descriptions come from tm_wave.set.
    QCOMPARE(window.kerect(i)->text(), QStringLiteral("set c%1").arg(i));
    QCOMPARE(window.WRNG(i)->text(), QStringLiteral("set w%1").arg(i));
  }
  // The Adult Mode marks stand just right of their boxes.
  for (int i = 31; i <= 33; ++i) {
    QVERIFY(window.kerect_mark(i)->isVisible());
    QCOMPARE(window.kerect_mark(i)->text(), QStringLiteral(" * "));
    QCOMPARE(window.kerect_mark(i)->y(), window.kerect(i)->y());
    // The mark's left edge is compared with the right edge of its box, position plus width, again
    // within two pixels.
    QVERIFY(std::abs(window.kerect_mark(i)->x() - (window.kerect(i)->x() + window.kerect(i)->width())) <= 2);
  }
  for (int i = 28; i <= 30; ++i) {
    QVERIFY(window.wrng_mark(i)->isVisible());
    QCOMPARE(window.wrng_mark(i)->y(), window.WRNG(i)->y());
    QVERIFY(std::abs(window.wrng_mark(i)->x() - (window.WRNG(i)->x() + window.WRNG(i)->width())) <= 2);
  }
  QCOMPARE(window.mark_label()->text(), QStringLiteral(" *  Used for Adult mode "));
  QCOMPARE(window.frame()->title(), QStringLiteral("Wave Files Usage"));
  QCOMPARE(window.default_option()->text(), QStringLiteral("Default Wave Files"));
  QCOMPARE(window.user_option()->text(), QStringLiteral("User Defined Wave Files"));
  QVERIFY(window.user_option()->isChecked());
  // Three rows of buttons under the boxes, OK at the right end of the last.
  QVERIFY(window.but(Wave_list_form::kCorrectRecorder)->y() > window.kerect(19)->y());
  QCOMPARE(window.but(Wave_list_form::kOk)->y(), window.but(Wave_list_form::kRemove)->y());
  QVERIFY(window.but(Wave_list_form::kOk)->x() > window.but(Wave_list_form::kCancel)->x());
  QVERIFY(window.but(Wave_list_form::kRemove)->y() > window.but(Wave_list_form::kDeleteCorrect)->y());
  QVERIFY(window.frame()->y() > window.but(Wave_list_form::kOk)->y());
  window.reject();
}

void WaveListFormTest::every_text_can_be_read() {
  Wave_list_form window;
  QVERIFY(open(window));
  // The helper returns the texts that are hard to read, so the list must be empty; joined by
  // commas it becomes the failure message.
  QVERIFY2(unreadable_texts(window).isEmpty(), qPrintable(unreadable_texts(window).join(QStringLiteral(", "))));
  // The two column headings as drawn: their strokes stand out from the grey
  // behind them, each in its own hue (yellow, red).
  for (QLabel* heading : {window.label1(), window.label2()}) {
    const DrawnColours drawn = drawn_colours(*heading);
    QCOMPARE(drawn.background, QColor(192, 192, 192));
    const double ratio = contrast_ratio(drawn.text, drawn.background);
    QVERIFY2(ratio >= 4.5, qPrintable(heading->objectName() + QStringLiteral(": %1").arg(ratio)));
  }
  // Only the hue is fixed, so the shade may be dark enough to stand out from the grey. Yellow has
  // hue 60 and red hue 0; black, white or grey text would give -1 and fail.
  QCOMPARE(drawn_colours(*window.label1()).text.hslHue(), 60);
  QCOMPARE(drawn_colours(*window.label2()).text.hslHue(), 0);
}

void WaveListFormTest::default_option_leaves_only_ok_and_the_options() {
  // Set before the window is made, so that it opens with the default option already chosen.
  app_settings().default_feedback = kOn;
  Wave_list_form window;
  QVERIFY(open(window));
  QVERIFY(window.default_option()->isChecked());
  // Checks the whole window for one state: OK and both options stay enabled, the rest follows the
  // argument. A failed check leaves only the lambda, yet the test still counts as failed.
  auto usable = [&window](bool user) {
    QVERIFY(window.but(Wave_list_form::kOk)->isEnabled());
    // Starts at 1 because button 0 is OK, which stays usable in both states.
    for (int i = 1; i < 12; ++i) QCOMPARE(window.but(i)->isEnabled(), user);
    for (int i = 0; i < kFeedbackVoices; ++i) {
      QCOMPARE(window.kerect(i)->isEnabled(), user);
      QCOMPARE(window.WRNG(i)->isEnabled(), user);
    }
    QVERIFY(window.default_option()->isEnabled() && window.user_option()->isEnabled());
  };
  usable(false);
  click(window.user_option());
  usable(true);
  click(window.default_option());
  usable(false);
  window.reject();
  // Neither the option nor anything else was kept.
  QCOMPARE(app_settings().default_feedback, kOn);
}

// The boxes form one chain, correct 0 to 38 and then incorrect 0 to 38. Down and both Enter keys
// go one step forward, Up one step back, and the two ends hold: Down on incorrect 38 and Up on
// correct 0 stay where they are. The step from 19 to 20 also changes the column on the screen.
void WaveListFormTest::keys_move_between_boxes_data() {
  QTest::addColumn<bool>("from_correct");
  QTest::addColumn<int>("from");
  QTest::addColumn<int>("key");
  QTest::addColumn<bool>("to_correct");
  QTest::addColumn<int>("to");
  QTest::newRow("down in correct") << true << 4 << int(Qt::Key_Down) << true << 5;
  QTest::newRow("down across the columns") << true << 19 << int(Qt::Key_Down) << true << 20;
  QTest::newRow("down from last correct") << true << 38 << int(Qt::Key_Down) << false << 0;
  QTest::newRow("down from last incorrect") << false << 38 << int(Qt::Key_Down) << false << 38;
  QTest::newRow("up in incorrect") << false << 7 << int(Qt::Key_Up) << false << 6;
  QTest::newRow("up from first incorrect") << false << 0 << int(Qt::Key_Up) << true << 38;
  QTest::newRow("up from first correct") << true << 0 << int(Qt::Key_Up) << true << 0;
  QTest::newRow("enter") << true << 10 << int(Qt::Key_Return) << true << 11;
  QTest::newRow("keypad enter from last correct") << true << 38 << int(Qt::Key_Enter) << false << 0;
  QTest::newRow("enter from last incorrect") << false << 38 << int(Qt::Key_Return) << false << 38;
}

void WaveListFormTest::keys_move_between_boxes() {
  QFETCH(bool, from_correct);
  QFETCH(int, from);
  QFETCH(int, key);
  QFETCH(bool, to_correct);
  QFETCH(int, to);
  Wave_list_form window;
  QVERIFY(open(window));
  QLineEdit* start = from_correct ? window.kerect(from) : window.WRNG(from);
  QLineEdit* target = to_correct ? window.kerect(to) : window.WRNG(to);
  start->setFocus();
  // Focus may arrive only after some events have been handled, and a key sent earlier would not
  // test the move.
  QTRY_VERIFY(start->hasFocus());
  const QString text = start->text();
  QTest::keyClick(start, static_cast<Qt::Key>(key));
  // In the rows for the two ends of the chain the target is the starting box itself, so there the
  // check is that the focus has not left it.
  QTRY_VERIFY(target->hasFocus());
  // The moving key itself is discarded and the window stays open.
  QCOMPARE(start->text(), text);
  QVERIFY(window.isVisible());
  window.reject();
}

void WaveListFormTest::enter_and_escape_never_keep_anything() {
  const QByteArray before = folder_->read(QStringLiteral("tm_wave.set"));
  Wave_list_form window;
  QVERIFY(open(window));
  // The last box of the chain is the hard case: Enter has no next box to go to, and must still not
  // reach OK or close the window.
  QLineEdit* box = window.WRNG(38);
  box->setFocus();
  QTRY_VERIFY(box->hasFocus());
  // With the old text selected, the typed word replaces it, so the box differs from the file when
  // Enter and Escape are pressed.
  box->selectAll();
  QTest::keyClicks(box, QStringLiteral("changed"));
  QTest::keyClick(box, Qt::Key_Return);
  QVERIFY(window.isVisible());
  QCOMPARE(folder_->read(QStringLiteral("tm_wave.set")), before);
  // Escape is the close box: nothing is kept.
  QTest::keyClick(box, Qt::Key_Escape);
  QTRY_VERIFY(!window.isVisible());
  // The same result as Cancel gives, so a caller cannot take Escape for OK.
  QCOMPARE(window.result(), int(QDialog::Rejected));
  QCOMPARE(folder_->read(QStringLiteral("tm_wave.set")), before);
}

void WaveListFormTest::double_quotes_never_reach_the_boxes() {
  Wave_list_form window;
  QVERIFY(open(window));
  QLineEdit* box = window.kerect(3);
  box->setFocus();
  QTRY_VERIFY(box->hasFocus());
  box->clear();
  {
    // The answerer lives only while the keys are typed. The message comes up in the middle of the
    // typing, at the quote; once it is closed the remaining "hi" still goes into the box.
    ModalAnswerer answers;
    QTest::keyClicks(box, QStringLiteral("say \"hi"));
    QCOMPARE(answers.texts(), QStringList{QStringLiteral("\" Double quote character not allowed.")});
    QCOMPARE(answers.titles(), QStringList{kTitle});
  }
  QCOMPARE(box->text(), QStringLiteral("say hi"));
  // Pasted text loses its double quotes.
  QApplication::clipboard()->setText(QStringLiteral(" \"x\""));
  // The clipboard holds a blank and a quoted x. Without the quotes the blank and the x are added
  // to "say hi", giving "say hi x". No answerer exists at this point, so a message box here would
  // have nothing to close it.
  QTest::keySequence(box, QKeySequence::Paste);
  QCOMPARE(box->text(), QStringLiteral("say hi x"));
  click(window.but(Wave_list_form::kOk));
  FeedbackDescriptions read;
  // The return value is the number of entries read, so this also shows that the file is complete.
  // The box beside the edited one must still hold its old text.
  QCOMPARE(read_feedback_descriptions(folder_->read(QStringLiteral("tm_wave.set")), read), kFeedbackVoices);
  QCOMPARE(read.correct[3], QStringLiteral("say hi x"));
  QCOMPARE(read.incorrect[3], QStringLiteral("set w3"));
}

void WaveListFormTest::cancel_keeps_tm_wave_set_byte_for_byte() {
  const QByteArray before = folder_->read(QStringLiteral("tm_wave.set"));
  Wave_list_form window;
  QVERIFY(open(window));
  // One answer for each of the two questions to come, the first for Default Descriptions and the
  // second for Remove. The count of two checked further down shows that switching the options and
  // Cancel ask nothing.
  ModalAnswerer answers({QStringLiteral("Yes"), QStringLiteral("Yes")});
  click(window.but(Wave_list_form::kDefaultDescriptions));
  QCOMPARE(window.kerect(0)->text(), QStringLiteral("def c0"));
  click(window.but(Wave_list_form::kRemove));
  QCOMPARE(window.kerect(0)->text(), QString());
  click(window.default_option());
  click(window.user_option());
  click(window.but(Wave_list_form::kCancel));
  QVERIFY(!window.isVisible());
  QCOMPARE(answers.answered(), 2);
  QCOMPARE(folder_->read(QStringLiteral("tm_wave.set")), before);
  QCOMPARE(app_settings().default_feedback, kOff);
  // Still empty as init() left it: Cancel does not reload the table. OK would have filled it with
  // paths.
  QCOMPARE(feedback_sounds().correct_waves[0], QString());
}

void WaveListFormTest::ok_after_remove_writes_empty_pairs_and_reloads_the_table() {
  Wave_list_form window;
  QVERIFY(open(window));
  {
    // The refusal comes first, while the boxes still hold the texts of tm_wave.set and can show
    // that nothing was cleared.
    ModalAnswerer answers({QStringLiteral("No")});
    click(window.but(Wave_list_form::kRemove));
    QCOMPARE(answers.texts(), QStringList{QStringLiteral("Remove all wave file descriptions?")});
  }
  QCOMPARE(window.kerect(0)->text(), QStringLiteral("set c0"));
  {
    ModalAnswerer answers({QStringLiteral("Yes")});
    click(window.but(Wave_list_form::kRemove));
  }
  for (int i = 0; i < kFeedbackVoices; ++i) QVERIFY(window.kerect(i)->text().isEmpty() && window.WRNG(i)->text().isEmpty());
  // An explicit path for one entry, typed after Remove.
  window.WRNG(2)->setFocus();
  QTest::keyClicks(window.WRNG(2), QStringLiteral("D:\\voices\\oops.wav"));
  click(window.but(Wave_list_form::kOk));
  QVERIFY(!window.isVisible());
  QCOMPARE(window.result(), int(QDialog::Accepted));

  // Every entry keeps its line even when both texts are empty, because the position in the file is
  // the entry's number. Entry 2 has an empty correct text and the typed path as its incorrect one.
  QByteArray expected;
  for (int i = 0; i < kFeedbackVoices; ++i)
    expected += i == 2 ? QByteArray("\"\"            \"D:\\voices\\oops.wav\"\r\n") : QByteArray("\"\"            \"\"\r\n");
  QCOMPARE(folder_->read(QStringLiteral("tm_wave.set")), expected);
  QCOMPARE(app_settings().default_feedback, kOff);
  for (int i = 0; i < kFeedbackVoices; ++i) {
    // An entry without an explicit path gets a file in Wave Files named after its number counted
    // from 0: entry 0 is KERECT0.WAV, although the window shows it as "1.".
    QCOMPARE(feedback_sounds().correct_waves[i], program(QStringLiteral("Wave Files/KERECT%1.WAV").arg(i)));
    // Entry 2 is left out because its description is a path of its own, which goes into the table
    // unchanged.
    if (i != 2)
      QCOMPARE(feedback_sounds().incorrect_waves[i], program(QStringLiteral("Wave Files/WRNG%1.WAV").arg(i)));
  }
  QCOMPARE(feedback_sounds().incorrect_waves[2], QStringLiteral("D:\\voices\\oops.wav"));
  // No temporary file is left beside it.
  QCOMPARE(QDir(folder_->path()).entryList({QStringLiteral("tm_wave*")}, QDir::Files),
           (QStringList{QStringLiteral("tm_wave.def"), QStringLiteral("tm_wave.set")}));
}

void WaveListFormTest::ok_with_default_voices() {
  const QByteArray before = folder_->read(QStringLiteral("tm_wave.set"));
  Wave_list_form window;
  QVERIFY(open(window));
  click(window.default_option());
  click(window.but(Wave_list_form::kOk));
  QCOMPARE(app_settings().default_feedback, kOn);
  // The descriptions are written back in both cases.
  QCOMPARE(folder_->read(QStringLiteral("tm_wave.set")), before);
  // The default voices lie directly in the program folder, not in Wave Files, and the user's
  // descriptions have no influence on these names.
  QCOMPARE(feedback_sounds().correct_waves[5], program(QStringLiteral("KERECT5.WAV")));
  QCOMPARE(feedback_sounds().incorrect_waves[38], program(QStringLiteral("WRNG38.WAV")));
}

void WaveListFormTest::default_descriptions_fill_from_tm_wave_def() {
  Wave_list_form window;
  QVERIFY(open(window));
  {
    // After No the box must still show its "set " text; only Yes may bring in the "def " texts.
    ModalAnswerer answers({QStringLiteral("No")});
    click(window.but(Wave_list_form::kDefaultDescriptions));
    QCOMPARE(answers.texts(), QStringList{QStringLiteral("Replace current wave file descriptions with default "
                                                         "descriptions? Current descriptions will be abandoned.")});
  }
  QCOMPARE(window.WRNG(9)->text(), QStringLiteral("set w9"));
  {
    ModalAnswerer answers({QStringLiteral("Yes")});
    click(window.but(Wave_list_form::kDefaultDescriptions));
  }
  QCOMPARE(window.WRNG(9)->text(), QStringLiteral("def w9"));
  click(window.but(Wave_list_form::kOk));
  // OK writes the filled-in texts out, so tm_wave.set now equals the content init() gave
  // tm_wave.def, byte for byte.
  QCOMPARE(folder_->read(QStringLiteral("tm_wave.set")), descriptions(QStringLiteral("def ")));
}

void WaveListFormTest::missing_settings_file_is_reported() {
  QFile::remove(folder_->file(QStringLiteral("tm_wave.set")));
  Wave_list_form window;
  // In place before the window opens, since the message may come up while open() is still waiting.
  ModalAnswerer answers;
  QVERIFY(open(window));
  QTRY_COMPARE(answers.texts(), QStringList{QStringLiteral("Wave Settings File Write Error  53")});
  QCOMPARE(window.kerect(0)->text(), QString());
  window.reject();
  // Closing without OK must not create the missing file.
  QVERIFY(!QFile::exists(folder_->file(QStringLiteral("tm_wave.set"))));
}

// Files go only after two times Yes. The row with a single No lists one answer because no second
// question may follow it.
void WaveListFormTest::delete_files_asks_twice_and_removes_every_spelling_data() {
  QTest::addColumn<bool>("correct");
  QTest::addColumn<QStringList>("answers");
  QTest::addColumn<bool>("deletes");
  QTest::newRow("incorrect, yes twice") << false << QStringList{"Yes", "Yes"} << true;
  QTest::newRow("incorrect, no the second time") << false << QStringList{"Yes", "No"} << false;
  QTest::newRow("correct, no the first time") << true << QStringList{"No"} << false;
  QTest::newRow("correct, yes twice") << true << QStringList{"Yes", "Yes"} << true;
}

void WaveListFormTest::delete_files_asks_twice_and_removes_every_spelling() {
  QFETCH(bool, correct);
  QFETCH(QStringList, answers);
  QFETCH(bool, deletes);
  const QString folder = run_time().WaveFilesFolder + QLatin1Char('/');
  // Numbers from 0 to 38 in any mix of capitals belong to the set that is deleted. The other list
  // holds near misses that must survive: number 39, one past the last entry, a voice of the other
  // kind, a name with something added before or after it, and an ordinary word.
  const QStringList own = correct ? QStringList{"KERECT0.WAV", "kerect5.wav", "Kerect38.Wav"}
                                  : QStringList{"WRNG0.WAV", "wrng5.wav", "Wrng38.Wav", "WRNG7.WAV"};
  const QStringList others = correct ? QStringList{"KERECT39.WAV", "WRNG1.WAV", "kerect1.wav.bak", "CAT.WAV"}
                                     : QStringList{"WRNG39.WAV", "KERECT1.WAV", "xwrng1.wav", "CAT.WAV"};
  // A result of 0 means the file was written, so every file is known to be there before the
  // delete.
  for (const QString& name : own + others) QCOMPARE(save_wave_file(folder + name, tone(20)), 0);
  // The delivered voices beside the program stay whatever happens.
  const QString delivered = program(correct ? QStringLiteral("KERECT0.WAV") : QStringLiteral("WRNG0.WAV"));
  QCOMPARE(save_wave_file(delivered, tone(20)), 0);
  Wave_list_form window;
  QVERIFY(open(window));
  const QString kind = correct ? QStringLiteral("Correct") : QStringLiteral("Incorrect");
  {
    ModalAnswerer answerer(answers);
    click(window.but(correct ? Wave_list_form::kDeleteCorrect : Wave_list_form::kDeleteIncorrect));
    QStringList asked{QStringLiteral("Delete all ") + kind + QStringLiteral(" wave audio files?")};
    // The second question is expected only if the first was answered with Yes, which is the case
    // in the rows with two answers.
    if (answers.size() > 1) asked << QStringLiteral("Do you really want to Delete all ") + kind + QStringLiteral(" wave audio files?");
    QCOMPARE(answerer.texts(), asked);
  }
  for (const QString& name : own) QCOMPARE(QFile::exists(folder + name), !deletes);
  for (const QString& name : others) QVERIFY2(QFile::exists(folder + name), qPrintable(name));
  QVERIFY(QFile::exists(delivered));
  // The descriptions stay.
  QCOMPARE(window.kerect(0)->text(), QStringLiteral("set c0"));
  window.reject();
}

void WaveListFormTest::series_plays_the_users_voices_in_order() {
  QVERIFY2(audio_server_running(), "the tests need the audio server that scripts/test.sh starts");
  // The incorrect voices are written in lower case, so the series has to find them without regard
  // to case; the names checked below are those on the disk. The equal names in the program folder
  // would show up in the list if the wrong folder were used.
  for (int i = 0; i < kFeedbackVoices; ++i) {
    QCOMPARE(save_wave_file(run_time().WaveFilesFolder + QStringLiteral("/wrng%1.wav").arg(i), tone(30)), 0);
    QCOMPARE(save_wave_file(run_time().WaveFilesFolder + QStringLiteral("/KERECT%1.WAV").arg(i), tone(30)), 0);
    // The delivered voices are never what the series plays.
    QCOMPARE(save_wave_file(program(QStringLiteral("WRNG%1.WAV").arg(i)), tone(30)), 0);
  }
  const QString prepared = folder_->file(QStringLiteral("prepared.wav"));
  QCOMPARE(save_wave_file(prepared, tone(30)), 0);
  Wave_list_form window;
  QVERIFY(open(window));
  // Blanks around an explicit path must be dropped: the player has to report the plain path of the
  // prepared file as the third wave.
  window.WRNG(2)->setText(QStringLiteral("  ") + prepared + QStringLiteral(" "));
  QStringList played;
  // The name is taken at the moment a wave ends, so the list holds the finished waves in order and
  // not those cut off.
  QObject::connect(&wave_player(), &WaveDevice::done, &window, [&] { played << wave_player().file_name(); });
  click(window.but(Wave_list_form::kPlayIncorrect));
  // The click only starts the series and returns; the timer carries it on from the event loop,
  // which the waiting check below keeps running.
  QVERIFY(window.timer()->isActive());
  QVERIFY(!window.feedback_kind());
  QTRY_VERIFY_WITH_TIMEOUT(played.size() >= 4, 5000);
  click(window.but(Wave_list_form::kStopPlayback));
  QVERIFY(!window.timer()->isActive());
  QCOMPARE(wave_player().mode(), DeviceMode::NotOpen);
  // Only the first four are compared, as another wave may have ended before the stop. The third is
  // the prepared file in place of wrng2.wav.
  QCOMPARE(played.mid(0, 4), (QStringList{run_time().WaveFilesFolder + QStringLiteral("/wrng0.wav"),
                                           run_time().WaveFilesFolder + QStringLiteral("/wrng1.wav"), prepared,
                                           run_time().WaveFilesFolder + QStringLiteral("/wrng3.wav")}));
  // The last entry ends the series.
  played.clear();
  click(window.but(Wave_list_form::kPlayCorrect));
  QVERIFY(window.feedback_kind());
  // Jumps close to the end so that the test need not play all the entries. Two waves finish, the
  // last of them KERECT38.WAV, and the index comes to rest at 39, one past the last entry.
  playback_index() = 37;
  QTRY_VERIFY_WITH_TIMEOUT(!window.timer()->isActive(), 3000);
  QCOMPARE(playback_index(), 39);
  // Waits once more, because the timer may stop while the last wave is still sounding.
  QTRY_COMPARE_WITH_TIMEOUT(played.size(), 2, 3000);
  QCOMPARE(played.last(), run_time().WaveFilesFolder + QStringLiteral("/KERECT38.WAV"));
  window.reject();
}

void WaveListFormTest::feedback_recorder_records_entry_into_its_file() {
  QVERIFY2(audio_server_running(), "the tests need the audio server that scripts/test.sh starts");
  constexpr int kRate = 22050;
  PipeSource pipe(kRate);
  QVERIFY2(pipe.ready(), "could not make the pipe source");
  QTRY_COMPARE_WITH_TIMEOUT(QMediaDevices::defaultAudioInput().id(), QByteArray("tallamor_pipe"), 5000);
  std::vector<std::int16_t> fed;
  // A third of a second, 7350 samples between -9000 and 9003, well inside 16 bits. The pattern
  // repeats only after 18000 samples, so it can match the recording at one place only.
  for (int i = 0; i < kRate / 3; ++i) fed.push_back(static_cast<std::int16_t>((i * 41) % 18000 - 9000 + (i % 5)));
  // An earlier recording of the entry in another letter case is replaced.
  QCOMPARE(save_wave_file(run_time().WaveFilesFolder + QStringLiteral("/wrng5.wav"), tone(40)), 0);

  Wave_list_form window;
  QVERIFY(open(window));
  bool checked = false;
  ModalSteps steps;
  // These steps run while the click on Incorrect Recorder, further down, is still waiting for the
  // recorder to close. A check that fails in here leaves only the lambda, so checked stays false
  // and the test stops there too.
  steps.on(QStringLiteral("Record_wave_form"), [&](QWidget* w) {
    auto* recorder = static_cast<Record_wave_form*>(w);
    QCOMPARE(recorder->windowTitle(), QStringLiteral("Wave Recorder"));
    QCOMPARE(recorder->word_label()->text(), QStringLiteral("set w0"));
    QCOMPARE(recorder->sentence_label()->text(), QStringLiteral("Incorrect Wave File #: 1"));
    // Five steps from row 0 lead to row 5, shown as number 6 and recorded into the file with
    // number 5.
    for (int i = 0; i < 5; ++i) click(recorder->button(RecorderWindow::kNext));
    QCOMPARE(recorder_row(), 5);
    QCOMPARE(recorder->word_label()->text(), QStringLiteral("set w5"));
    QCOMPARE(recorder->sentence_label()->text(), QStringLiteral("Incorrect Wave File #: 6"));
    click(recorder->button(RecorderWindow::kRecord));
    QCOMPARE(recorder->status_label()->text(), QStringLiteral(" Recording "));
    const std::vector<std::int16_t> quiet(kRate / 10, 0);
    // Feeding can block when the pipe is full, so it has a thread of its own while the main thread
    // runs the event loop that takes the sound in. A tenth of a second of silence on both sides
    // keeps the samples away from the start and end of the recording. Together that is about 0.53
    // seconds, within the 700 ms waited.
    std::thread feeder([&] {
      pipe.feed(quiet);
      pipe.feed(fed);
      pipe.feed(quiet);
    });
    QTest::qWait(700);
    feeder.join();
    // Leaves time for the last samples to pass through the audio server before Stop.
    QTest::qWait(150);
    click(recorder->button(RecorderWindow::kStop));
    QVERIFY(recorder->recording_saved());
    click(recorder->button(RecorderWindow::kExit));
    checked = true;
  });
  click(window.but(Wave_list_form::kIncorrectRecorder));
  QVERIFY(checked);
  QVERIFY(!window.feedback_kind());
  const QStringList files = QDir(run_time().WaveFilesFolder).entryList(QDir::Files);
  // Exactly one file: the recording took over the existing spelling wrng5.wav and did not add a
  // WRNG5.WAV beside it.
  QCOMPARE(files, QStringList{QStringLiteral("wrng5.wav")});
  const std::optional<PcmSound> saved = decode_sound_file(run_time().WaveFilesFolder + QStringLiteral("/wrng5.wav"));
  QVERIFY(saved.has_value());
  // The fed samples must appear as one unbroken run with identical values; a lost, changed or
  // resampled one makes the search fail.
  QVERIFY2(std::search(saved->samples.begin(), saved->samples.end(), fed.begin(), fed.end()) != saved->samples.end(),
           "the recording does not hold the samples fed in");
  // Recordings stay whatever closes the window; the descriptions do not.
  window.reject();
  QVERIFY(QFile::exists(run_time().WaveFilesFolder + QStringLiteral("/wrng5.wav")));
}

void WaveListFormTest::feedback_recorder_explicit_path_and_bounds() {
  Wave_list_form window;
  QVERIFY(open(window));
  // The blanks matter: the question must show the path without them, while after No the box must
  // still hold the text with them.
  window.kerect(0)->setText(QStringLiteral(" C:\\voices\\yes.wav "));
  ModalSteps steps;
  bool checked = false;
  steps.on(QStringLiteral("Record_wave_form"), [&](QWidget* w) {
    auto* recorder = static_cast<Record_wave_form*>(w);
    QCOMPARE(recorder->sentence_label()->text(), QStringLiteral("Correct Wave File #: 1"));
    {
      // No leaves everything as it was: no recording starts and the path stays in the box.
      ModalAnswerer answers({QStringLiteral("No")});
      click(recorder->button(RecorderWindow::kRecord));
      QCOMPARE(answers.texts(),
               QStringList{QStringLiteral("This description has a explicit path to a wave file: C:\\voices\\yes.wav"
                                          "\r\n\r\nDo you want to remove this path?")});
    }
    QVERIFY(!recorder->recording_started());
    QCOMPARE(window.kerect(0)->text(), QStringLiteral(" C:\\voices\\yes.wav "));
    {
      ModalAnswerer answers({QStringLiteral("Yes")});
      // Yes clears the box in the list window and starts recording at once, with no second click
      // on Record.
      click(recorder->button(RecorderWindow::kRecord));
      QCOMPARE(answers.answered(), 1);
    }
    QVERIFY(recorder->recording_started());
    QCOMPARE(window.kerect(0)->text(), QString());
    QCOMPARE(recorder->word_label()->text(), QString());
    QCOMPARE(recorder->sentence_label()->text(), QStringLiteral("Correct Wave File #: 1"));
    click(recorder->button(RecorderWindow::kStop));
    // Previous on entry 0 stays; Next stops on entry 38, shown as 39.
    click(recorder->button(RecorderWindow::kPrevious));
    QCOMPARE(recorder_row(), 0);
    // More clicks than there are entries, 45 where 38 would do, so that the surplus ones test the
    // upper bound.
    for (int i = 0; i < 45; ++i) click(recorder->button(RecorderWindow::kNext));
    QCOMPARE(recorder_row(), 38);
    QCOMPARE(recorder->sentence_label()->text(), QStringLiteral("Correct Wave File #: 39"));
    QCOMPARE(recorder->word_label()->text(), QStringLiteral("set c38"));
    // The recorder must be closed here, or the click that opened it would never return.
    recorder->close();
    checked = true;
  });
  click(window.but(Wave_list_form::kCorrectRecorder));
  QVERIFY(checked);
  window.reject();
}

// All the tests run one after another in a single process, which is why the global settings, table
// and player have to be put back between them.
QTEST_MAIN(WaveListFormTest)
#include "tst_wave_list_form.moc"
