// The list review window over the real wave player (the test command's audio
// server), and File > Print Spelling List read back from its PDF.
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>
#include <memory>
#include <sndfile.h>

#include "core/app_settings.h"
#include "core/colour_contrast.h"
#include "core/extra_options.h"
#include "core/printer_setup.h"
#include "core/random.h"
#include "lists/list_printout.h"
#include "lists/spell_list.h"
#include "lists/spelling_list.h"
#include "lists/word_set.h"
#include "records/activity_tally.h"
#include "sound/sound_player.h"
#include "sound/wave_device.h"
#include "sound/word_speech.h"
#include "sound_fixtures.h"
#include "test_support.h"

using namespace tallamor;
using test::ModalAnswerer;

namespace {
// Drives the spelling list review window with real clicks, keys and sound, and reads the printed
// list back from a PDF. Before each test, init builds a temporary program folder and points the
// shared settings at it; cleanup undoes that shared state. A test first writes its recordings and
// passes a list to use_list, then open_review shows the window, which starts its series by itself
// when sound is on and there are words. Progress is judged from outside: the lit word box, the
// series timer, the wave player's mode and file name, and its done signal.
const QColor kYellow(255, 255, 0);
const QColor kGreen(0, 255, 0);

// Reads the palette's text colour, the one thing that tells a lit box (green) from an unlit one
// (yellow) in these tests.
QColor text_colour(const QLineEdit* box) { return box->palette().color(QPalette::Text); }

// The boxes whose text is lit.
QList<int> lit(const spell_list& window) {
  // The result holds row indexes in ascending order, so a test can compare it with one list: {0}
  // while the first word sounds, empty once the series has ended or been stopped.
  QList<int> rows;
  for (int i = 0; i < kListRows; ++i)
    if (text_colour(window.word(i)) == kGreen) rows << i;
  return rows;
}
}  // namespace

// Each test drives the program-wide objects (settings, current list, word set, wave player,
// printer), so none may rely on what an earlier one left there. Qt Test calls init and cleanup
// around every test function and every data row.
class SpellListTest : public QObject {
  Q_OBJECT
 private slots:
  void init();
  void cleanup();
  void series_rows_data();
  void series_rows();
  void series_plays_the_words_in_list_order();
  void stop_and_play_again();
  void spoken_and_recorded_words_heard_whole();
  void no_words_but_a_recording();
  void without_sound_only_the_words_show();
  void a_key_closes_the_window();
  void access_keys_press_their_buttons();
  void print_spelling_list_to_pdf();

 private:
  // Shows a window for the current word set and returns once it is laid out. Call use_list first,
  // since the word count is read from that set.
  std::unique_ptr<spell_list> open_review();
  // The review of "ant" and "bee", each with a 3-second recording.
  std::unique_ptr<spell_list> open_review_of_two_recorded_words();
  // Makes a list the current one and derives the word set and the activity tally's word count from
  // it.
  void use_list(const SpellingList& list);
  // Puts a tone of the given length into the Wave Files folder. A failed write marks the test as
  // failed but only leaves this helper, so the caller still runs on.
  void write_wave(const QString& name, int milliseconds);
  // Owns the temporary folder that the list path, recordings and PDF point into; made anew by init
  // and released by cleanup.
  std::unique_ptr<test::ProgramFolderFixture> folder_;
};

// The fixture has to exist before its paths go into the settings, and the settings are replaced as
// a whole before single values are changed, or those changes would be lost.
void SpellListTest::init() {
  QVERIFY2(test::audio_server_running(), "the tests need the audio server that scripts/test.sh starts");
  folder_ = std::make_unique<test::ProgramFolderFixture>();
  app_settings() = test::first_start_settings();
  // Both sound switches are turned on here; tests of the silent window turn sound off again before
  // they open it.
  app_settings().sound = kOn;
  app_settings().sound_board = kOn;
  app_settings().list_path = folder_->file(QStringLiteral("week.spl"));
  run_time().ProgramFolder = folder_->path();
  run_time().WaveFilesFolder = folder_->file(QStringLiteral("Wave Files"));
  // The limit is the highest row index, not a count: 31 admits rows 0 to 31.
  run_time().row_limit = 31;
  QDir(folder_->path()).mkdir(QStringLiteral("Wave Files"));
}

void SpellListTest::cleanup() {
  // The player is closed before the folder goes, because a test may end with a recording from that
  // folder still open.
  close_wave_player();
  // Options and printer outlive the test object's folder, so speech and the PDF file name are
  // reset here rather than carried into the next test.
  extra_options() = ExtraOptions{};
  current_printer().setOutputFileName(QString());
  folder_.reset();
}

void SpellListTest::write_wave(const QString& name, int milliseconds) {
  QVERIFY(test::write_sound_file(folder_->file(QStringLiteral("Wave Files/") + name), test::tone(milliseconds),
                                 SF_FORMAT_WAV | SF_FORMAT_PCM_16));
}

void SpellListTest::use_list(const SpellingList& list) {
  current_list() = list;
  // A fixed seed makes the shuffled word set the same on every run. The window still shows and
  // plays the words in list order.
  random_generator().seed(11);
  shuffle_words();
  // The count is copied after the shuffle, which is what fills the word set.
  activity_tally().word_count = word_set().word_count;
}

std::unique_ptr<spell_list> SpellListTest::open_review_of_two_recorded_words() {
  // Three seconds leave time to see the first word lit and press a button while it still sounds.
  // The files must be there before the window opens, as the series starts at once.
  for (const char* name : {"ANT.WAV", "BEE.WAV"}) write_wave(QString::fromUtf8(name), 3000);
  SpellingList list;
  list.rows[0] = {QStringLiteral("ant"), {}, {}, {}, QStringLiteral("ANT.WAV")};
  list.rows[1] = {QStringLiteral("bee"), {}, {}, {}, QStringLiteral("BEE.WAV")};
  use_list(list);
  auto window = open_review();
  return window;
}

std::unique_ptr<spell_list> SpellListTest::open_review() {
  auto window = std::make_unique<spell_list>(word_set().word_count);
  window->show();
  // QTRY_VERIFY leaves its function with a plain return on failure, which a function with a result
  // cannot do; the lambda takes that return. After a timeout the window is still handed back and
  // the test goes on, already marked as failed.
  [&] { QTRY_VERIFY(window->laid_out()); }();
  return window;
}

// The rows to play are the non-empty ones from 0 to row_limit, cut off after word_count of them.
// With "a", "b", "c" and a count of 2 that gives rows 0 and 1; a count of 9 with two words gives
// just those two.
void SpellListTest::series_rows_data() {
  QTest::addColumn<QStringList>("words");
  QTest::addColumn<int>("row_limit");
  QTest::addColumn<int>("word_count");
  QTest::addColumn<QList<int>>("rows");
  QTest::newRow("no gaps") << QStringList{"a", "b", "c"} << 31 << 3 << QList<int>{0, 1, 2};
  QTest::newRow("gaps are skipped") << QStringList{"a", "", "b", "", "c"} << 31 << 3 << QList<int>{0, 2, 4};
  QTest::newRow("no words") << QStringList{"", ""} << 31 << 0 << QList<int>{};
  QTest::newRow("never past word_count") << QStringList{"a", "b", "c"} << 31 << 2 << QList<int>{0, 1};
  QTest::newRow("a word_count past the words") << QStringList{"a", "", "b"} << 31 << 9 << QList<int>{0, 2};
  QStringList many(32, QStringLiteral("w"));
  // 32 words with a limit of 25 leave rows 0 to 25, which are 26 words.
  QTest::newRow("small screen") << many << 25 << 26 << [] {
    QList<int> r;
    for (int i = 0; i < 26; ++i) r << i;
    return r;
  }();
}

// Needs no window or sound: the row choice is a plain function of list, limit and count. Its
// vector is turned into a QList so that QCOMPARE gets two values of the same type.
void SpellListTest::series_rows() {
  QFETCH(QStringList, words);
  QFETCH(int, row_limit);
  QFETCH(int, word_count);
  QFETCH(QList<int>, rows);
  SpellingList list;
  for (int i = 0; i < words.size(); ++i) list.rows[i].word = words[i];
  const std::vector<int> got = review_series_rows(list, row_limit, word_count);
  QCOMPARE(QList<int>(got.begin(), got.end()), rows);
}

void SpellListTest::series_plays_the_words_in_list_order() {
  for (const char* name : {"ANT.WAV", "BEE.WAV", "CAT.WAV", "GAP.WAV"}) write_wave(QString::fromUtf8(name), 250);
  SpellingList list;
  // The list's spelling of a file name may differ in case from the file on disk: "ant.wav" has to
  // find ANT.WAV, and the names played are checked in the disk's spelling.
  list.rows[0] = {QStringLiteral("ant"), {}, {}, {}, QStringLiteral("ant.wav")};
  list.rows[1] = {QString(), {}, {}, {}, QStringLiteral("GAP.WAV")};  // no word: never played
  list.rows[3] = {QStringLiteral("bee"), {}, {}, {}, QStringLiteral("BEE.WAV")};
  list.rows[6] = {QStringLiteral("cat"), {}, {}, {}, QStringLiteral("Cat.Wav")};
  use_list(list);
  QCOMPARE(activity_tally().word_count, 3);

  QStringList played;
  QList<QList<int>> lit_when_done;
  // Stays null until open_review returns, while the handler below may already be called; hence its
  // test for null.
  std::unique_ptr<spell_list> window;
  // Context object for the connection. Declared after the variables the handler captures by
  // reference, it is destroyed before them, which disconnects the handler from the longer-lived
  // player.
  QObject guard;
  // Connected before the window exists, so no early signal is missed. Qt calls slots in connection
  // order, so this handler also sees the lit rows before any slot the window itself connects to
  // done later.
  QObject::connect(&wave_player(), &WaveDevice::done, &guard, [&] {
    played << QFileInfo(wave_player().file_name()).fileName();
    lit_when_done << (window ? lit(*window) : QList<int>{});
  });
  window = open_review();
  QCOMPARE(window->word(3)->text(), QStringLiteral("bee"));
  QCOMPARE(window->word(1)->text(), QString());
  QVERIFY(window->play_button()->isEnabled());
  QVERIFY(window->kill_sound_button()->isVisible());
  QTRY_COMPARE_WITH_TIMEOUT(played.size(), 3, 10000);
  // The last done signal can arrive before the series has wound up, so the timer is waited for
  // before the end state is checked.
  QTRY_VERIFY(!window->series_timer()->isActive());
  QCOMPARE(played, (QStringList{"ANT.WAV", "BEE.WAV", "CAT.WAV"}));
  // The word is still lit when its recording ends. The second recording belongs to row 3, because
  // the light follows the list row and not the position in the series.
  QCOMPARE(lit_when_done.value(0), QList<int>{0});
  QCOMPARE(lit_when_done.value(1), QList<int>{3});
  QCOMPARE(lit(*window), QList<int>{});
  for (int i = 0; i < kListRows; ++i) QCOMPARE(text_colour(window->word(i)), kYellow);
  QVERIFY(window->exit_button()->isEnabled());
  QVERIFY(window->exit_button()->hasFocus());
}

// Stopping takes effect within the click: timer, light and device are checked without waiting.
// Play then begins again with the first word instead of resuming.
void SpellListTest::stop_and_play_again() {
  auto window = open_review_of_two_recorded_words();
  QTRY_COMPARE(lit(*window), QList<int>{0});
  QTest::mouseClick(window->kill_sound_button(), Qt::LeftButton);
  QVERIFY(!window->series_timer()->isActive());
  QCOMPARE(lit(*window), QList<int>{});
  QCOMPARE(wave_player().mode(), DeviceMode::NotOpen);
  QTest::mouseClick(window->play_button(), Qt::LeftButton);
  QTRY_COMPARE(lit(*window), QList<int>{0});
  QCOMPARE(QFileInfo(wave_player().file_name()).fileName(), QStringLiteral("ANT.WAV"));
  QTest::mouseClick(window->kill_sound_button(), Qt::LeftButton);
}

// Compares the sound heard at the output with the sum of the single words' audible lengths. Words
// cut short or laid over one another would make the heard time fall below that sum.
void SpellListTest::spoken_and_recorded_words_heard_whole() {
  // Four words without recordings, spoken, then a recorded one, then the
  // last word, spoken while the window waits: the series sounds every one of
  // them to its end, none over another.
  extra_options() = ExtraOptions{};
  extra_options().speak_words_without_recordings = true;
  const PcmSound recording = test::tone(400, 22050, 1, 660.0);
  QVERIFY(test::write_sound_file(folder_->file(QStringLiteral("Wave Files/KITE.WAV")), recording,
                                 SF_FORMAT_WAV | SF_FORMAT_PCM_16));
  const QStringList words{"apple", "river", "garden", "pencil", "kite", "robot"};
  SpellingList list;
  // Starts with the recording's audible time; the loop skips "kite" so that it is not counted
  // twice, and adds the spoken length of the other five.
  int whole = test::whole_audible_ms(recording);
  for (int r = 0; r < words.size(); ++r) {
    // Each row names a recording, but KITE.WAV is the only one that exists, so the rest must be
    // spoken. The player reports the listed name for those too, which is why APPLE.WAV appears
    // among the names played.
    list.rows[r] = {words[r], {}, {}, {}, words[r].toUpper() + QStringLiteral(".WAV")};
    if (words[r] == QLatin1String("kite")) continue;
    const std::optional<PcmSound> spoken = speak_word(words[r]);
    QVERIFY(spoken.has_value());
    whole += test::whole_audible_ms(*spoken);
  }
  use_list(list);
  QStringList played;
  QObject guard;
  QObject::connect(&wave_player(), &WaveDevice::done, &guard,
                   [&played] { played << QFileInfo(wave_player().file_name()).fileName(); });
  auto window = open_review();
  // The capture has to be ready before Play is clicked, or the beginning of the first word would
  // go unheard.
  test::MonitorCapture monitor;
  QVERIFY(monitor.ready());
  QTest::mouseClick(window->play_button(), Qt::LeftButton);
  const int heard = monitor.listen_for(whole, int(words.size()), whole + 8000);
  QTRY_VERIFY(!window->series_timer()->isActive());
  QCOMPARE(played, (QStringList{"APPLE.WAV", "RIVER.WAV", "GARDEN.WAV", "PENCIL.WAV", "KITE.WAV", "ROBOT.WAV"}));
  // Allows a fixed loss at the edges of each word, so six times kMonitorEdgeMilliseconds in all.
  QVERIFY2(heard >= whole - int(words.size()) * test::kMonitorEdgeMilliseconds,
           qPrintable(QStringLiteral("heard %1 of %2 ms").arg(heard).arg(whole)));
}

// A recording without a word does not count as a word, so neither opening the window nor clicking
// Play starts a series or opens the device.
void SpellListTest::no_words_but_a_recording() {
  write_wave(QStringLiteral("ANT.WAV"), 200);
  SpellingList list;
  list.rows[0] = {QString(), {}, {}, {}, QStringLiteral("ANT.WAV")};
  use_list(list);
  QCOMPARE(activity_tally().word_count, 0);
  // Made before the window, so it would also record a sound begun by opening it.
  QSignalSpy done(&wave_player(), &WaveDevice::done);
  auto window = open_review();
  QVERIFY(!window->series_timer()->isActive());
  QTest::mouseClick(window->play_button(), Qt::LeftButton);
  QVERIFY(!window->series_timer()->isActive());
  QCOMPARE(wave_player().mode(), DeviceMode::NotOpen);
  QCOMPARE(done.count(), 0);
  QCOMPARE(lit(*window), QList<int>{});
}

void SpellListTest::without_sound_only_the_words_show() {
  write_wave(QStringLiteral("ANT.WAV"), 200);
  SpellingList list;
  list.rows[0] = {QStringLiteral("ant"), {}, {}, {}, QStringLiteral("ANT.WAV")};
  use_list(list);
  // Has to be set before the window opens, since opening is what starts the series.
  app_settings().sound = kOff;
  auto window = open_review();
  QCOMPARE(window->word(0)->text(), QStringLiteral("ant"));
  QVERIFY(window->word(0)->isVisible());
  QVERIFY(!window->play_button()->isEnabled());
  QVERIFY(!window->kill_sound_button()->isVisible());
  QVERIFY(!window->series_timer()->isActive());
  QCOMPARE(window->windowTitle(), QStringLiteral("Tallamor  - Review Spelling List  - ") + app_settings().list_path);
  // Two columns of sixteen.
  QCOMPARE(window->word(16)->y(), window->word(0)->y());
  QVERIFY(window->word(16)->x() > window->word(15)->x());
  QCOMPARE(window->word(15)->y(), window->word(0)->y() + 15 * window->word(0)->height());
  // The red heading and the words, as drawn, stand out from the dark blue.
  QVERIFY2(test::unreadable_texts(*window).isEmpty(),
           qPrintable(test::unreadable_texts(*window).join(QStringLiteral(", "))));
  const test::DrawnColours heading = test::drawn_colours(*window->title_label());
  QCOMPARE(heading.background, QColor(0, 0, 192));
  // Hue 0 is red; a grey or white text would give -1.
  QCOMPARE(heading.text.hslHue(), 0);
  QVERIFY2(contrast_ratio(heading.text, heading.background) >= 4.5,
           qPrintable(QString::number(contrast_ratio(heading.text, heading.background))));
}

// An ordinary key with no modifier closes the window as accepted, even with an empty list.
void SpellListTest::a_key_closes_the_window() {
  use_list(SpellingList{});
  app_settings().sound = kOff;
  auto window = open_review();
  QVERIFY(window->isVisible());
  QTest::keyClick(window.get(), Qt::Key_Q);
  QVERIFY(!window->isVisible());
  QCOMPARE(window->result(), int(QDialog::Accepted));
}

// Plain keys close this window, so Alt combinations must get past that handling and reach the
// buttons.
void SpellListTest::access_keys_press_their_buttons() {
  auto window = open_review_of_two_recorded_words();
  QTRY_COMPARE(lit(*window), QList<int>{0});
  QTest::mouseClick(window->kill_sound_button(), Qt::LeftButton);
  QCOMPARE(wave_player().mode(), DeviceMode::NotOpen);
  QVERIFY(window->play_button()->isEnabled());
  // Alt+P, the access key of "Play Wave Audio", plays the series again.
  QTest::keyClick(window.get(), Qt::Key_P, Qt::AltModifier);
  QVERIFY(window->isVisible());
  QTRY_COMPARE(lit(*window), QList<int>{0});
  QCOMPARE(QFileInfo(wave_player().file_name()).fileName(), QStringLiteral("ANT.WAV"));
  QTest::mouseClick(window->kill_sound_button(), Qt::LeftButton);
  // Alt alone closes nothing; Alt+E presses Exit.
  QTest::keyClick(window.get(), Qt::Key_Alt);
  QVERIFY(window->isVisible());
  QTest::keyClick(window.get(), Qt::Key_E, Qt::AltModifier);
  // Qt animates a button pressed by its access key, so the click may come after keyClick has
  // returned; the closing is therefore waited for.
  QTRY_VERIFY(!window->isVisible());
  QCOMPARE(window->result(), int(QDialog::Accepted));
}

// Answers the confirmation with No, then Yes, then Yes with an output path that cannot be written.
// ModalAnswerer must exist before each call, because print_spelling_list blocks in its message
// box; the inner scopes end one answerer before the next is made.
void SpellListTest::print_spelling_list_to_pdf() {
  SpellingList list;
  for (int r = 0; r < kListRows; ++r)
    list.rows[r] = {QStringLiteral("word%1").arg(r, 2, 10, QLatin1Char('0')), {}, {},
                    r % 3 ? QStringLiteral("Sentence %1 with *.").arg(r) : QString(), {}};
  // The activities practise past empty rows; so does the printout.
  list.rows[2].word.clear();
  list.rows[29].word.clear();
  current_list() = list;
  QWidget main_window;
  main_window.setWindowTitle(caption_for_list(app_settings().list_path));
  const QString pdf = folder_->file(QStringLiteral("list.pdf"));
  current_printer().setOutputFileName(pdf);
  {
    ModalAnswerer answers({QStringLiteral("No")});
    print_spelling_list(&main_window);
    QCOMPARE(answers.texts(), QStringList{QStringLiteral("Print Current Spelling List?")});
  }
  QVERIFY(!QFile::exists(pdf));
  {
    ModalAnswerer answers({QStringLiteral("Yes")});
    print_spelling_list(&main_window);
    // One answer means the question was asked and no error message followed it.
    QCOMPARE(answers.answered(), 1);
  }
  const QStringList pages = test::pdf_pages(pdf);
  // At least two pages are needed for the next check to show that the heading is repeated.
  QVERIFY2(pages.size() >= 2, qPrintable(QString::number(pages.size())));
  // The path as it is: upper case would name another file.
  const QString heading = QStringLiteral("TALLAMOR - ") + app_settings().list_path;
  // Makes sure the path holds lower-case letters; otherwise the heading check could not tell an
  // upper-cased path from the real one.
  QVERIFY(app_settings().list_path != app_settings().list_path.toUpper());
  for (const QString& page : pages) QVERIFY2(page.startsWith(heading), qPrintable(page.left(80)));
  const QString all = pages.join(QLatin1Char(' '));
  qsizetype at = 0;
  for (int r = 0; r < kListRows; ++r) {
    const QString word = QStringLiteral("word%1").arg(r, 2, 10, QLatin1Char('0'));
    if (r == 2 || r == 29) {
      QVERIFY2(!all.contains(word), qPrintable(word));
      continue;
    }
    const QString expected = r % 3 ? word + QStringLiteral(" Sentence %1 with *.").arg(r) : word;
    const qsizetype found = all.indexOf(expected, at);
    // One comparison covers both absence (-1) and wrong order. It holds for word00 as well, since
    // the heading comes first and puts that word beyond position 0.
    QVERIFY2(found > at, qPrintable(expected));  // in list order
    at = found;
  }

  // A printer that cannot print says so.
  current_printer().setOutputFileName(folder_->file(QStringLiteral("no such folder/list.pdf")));
  {
    ModalAnswerer answers({QStringLiteral("Yes")});
    print_spelling_list(&main_window);
    // Text 0 is the print question and text 1 the error. value() yields an empty string if no
    // second box came, so the test fails there instead of reading past the end.
    QCOMPARE(answers.texts().value(1), QStringLiteral("Unable to print to current printer!"));
  }
}

QTEST_MAIN(SpellListTest)
#include "tst_spell_list.moc"
