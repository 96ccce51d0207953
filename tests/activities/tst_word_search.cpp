// The Word Search window driven for real: clicks on the letters and the
// buttons, the hint note, a new grid, the level dialog, the printout read
// back from its PDF file, and the end through the report card.
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QRadioButton>
#include <QToolButton>
#include <QtTest>
#include <sndfile.h>

#include "activities/activity_frame.h"
#include "activities/hint_form.h"
#include "activities/spell_word_form.h"
#include "activities/word_search.h"
#include "activities/ws_difflvl_form.h"
#include "activity_test_support.h"
#include "core/app_settings.h"
#include "core/extra_options.h"
#include "core/colour_contrast.h"
#include "core/message_form.h"
#include "core/palette16.h"
#include "core/printer_setup.h"
#include "lists/word_set.h"
#include "records/activity_tally.h"
#include "records/results_form.h"
#include "sound/sound_player.h"
#include "sound/wave_device.h"
#include "sound/word_speech.h"
#include "sound_fixtures.h"

using namespace tallamor;
using namespace tallamor::test;

namespace {

// Plays Word Search through clicks and keys and reads the outcome from the window, its grid and
// the session tally. A test sets up a folder and a word list before it opens the window, because
// the grid is built from that list. Cells, placements and list words are numbered separately: a
// placement gives the start and end cell of a word, and its word_index leads to the label in the
// list. Dialogs run inside the click that opens them, so their answers are prepared before it.
// Word list, settings and printer are shared by the whole program.
void click(word_search& window, int cell) { QTest::mouseClick(window.letter_label(cell), Qt::LeftButton); }

// j counts placements, not words of the list. The result refers into the window's grid, so a test
// that needs a placement after a new grid has been built has to keep a copy.
const WordPlacement& placement(const word_search& window, int j) {
  return window.grid().placements()[static_cast<std::size_t>(j)];
}

// Two cells between which no word of the list can be read.
std::pair<int, int> wrong_pair(const word_search& window) {
  QStringList words;
  for (int i = 0; i < play_words().word_count; ++i) words << play_words().entries[static_cast<std::size_t>(i)].word;
  const int cells = window.grid().cell_count();
  for (int a = 0; a < cells; ++a)
    for (int b = a + 1; b < cells; ++b)
      if (window.grid().find_placement(a, b) < 0 && window.grid().find_word(a, b, words, {}) < 0) return {a, b};
  return {-1, -1};
}

// The text of a PDF file by pdftotext, page layout kept.
QString pdf_text(const QString& path) {
  QProcess process;
  process.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
  if (!process.waitForFinished(20000)) return {};
  return QString::fromUtf8(process.readAllStandardOutput());
}

// A word of a PDF page as pdftotext -bbox places it, in points from the
// page's top left corner.
struct PdfWord {
  QString text;
  QRectF box;
};

// The words of a PDF file's first page and the page's width in points.
std::vector<PdfWord> pdf_words(const QString& path, double* page_width) {
  QProcess process;
  process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), QStringLiteral("-f"), QStringLiteral("1"),
                                              QStringLiteral("-l"), QStringLiteral("1"), path, QStringLiteral("-")});
  if (!process.waitForFinished(20000)) return {};
  const QString html = QString::fromUtf8(process.readAllStandardOutput());
  const QRegularExpression page(QStringLiteral(R"re(<page width="([0-9.]+)")re"));
  *page_width = page.match(html).captured(1).toDouble();
  const QRegularExpression word(QStringLiteral(
      R"re(<word xMin="([0-9.]+)" yMin="([0-9.]+)" xMax="([0-9.]+)" yMax="([0-9.]+)">([^<]*)</word>)re"));
  std::vector<PdfWord> words;
  for (auto it = word.globalMatch(html); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    const double x0 = m.captured(1).toDouble();
    const double y0 = m.captured(2).toDouble();
    words.push_back({m.captured(5), QRectF(x0, y0, m.captured(3).toDouble() - x0, m.captured(4).toDouble() - y0)});
  }
  return words;
}

// Whether a button draws its whole caption: the style cuts out the middle
// of a caption wider than the button's inside.
bool caption_fits(const QToolButton* button) {
  QString caption = button->text();
  // The & marks the access key and is not drawn, so it must not count towards the width.
  caption.remove(QLatin1Char('&'));
  const int frame = button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
  const QFontMetrics metrics(button->font());
  // elidedText hands the caption back unchanged when it fits. The second half checks the height:
  // the icon, 4 pixels and one line of text must stand inside the frame.
  return metrics.elidedText(caption, Qt::ElideMiddle, button->width() - 2 * frame) == caption &&
         button->iconSize().height() + 4 + metrics.height() <= button->height() - 2 * frame;
}

int background(const QLabel* label) {
  const QColor colour = label->palette().color(QPalette::Window);
  for (int i = 0; i < 16; ++i)
    if (palette16(i) == colour) return i;
  return -1;
}

}  // namespace

class WordSearchTest : public QObject {
  Q_OBJECT
 private slots:
  void init();
  void seeded_play_with_a_hint_and_a_new_grid();
  void build_failure_closes_with_no_card_data();
  void build_failure_closes_with_no_card();
  void level_dialog_sets_the_level_and_rebuilds();
  void a_word_read_inside_another_counts_as_found();
  void button_captions_fit_data();
  void button_captions_fit();
  void access_keys_press_their_buttons();
  void printout_is_text_of_the_grid();
  void printer_failure_is_told_once_and_the_window_restored();
  void list_text_is_never_markup();
  void list_reads_every_word_whole();
};

// QtTest calls this before each test and each data row. The count is shared by the whole program
// and would otherwise carry over from one test to the next.
void WordSearchTest::init() { help_blink_count() = 0; }

void WordSearchTest::seeded_play_with_a_hint_and_a_new_grid() {
  ActivityFolder folder;
  fill_hall_of_fame();
  use_words({entry(QStringLiteral("cat")), entry(QStringLiteral("house")), entry(QStringLiteral("tree"))}, 7);
  auto window = open_activity_window<word_search>(nullptr);
  QVERIFY(window->started());
  QCOMPARE(window->windowTitle(), QStringLiteral("Tallamor - Word Search  ") + app_settings().list_path);
  QCOMPARE(window->button(2)->text(), QStringLiteral("&Level 1"));
  QVERIFY(window->activity_clock_timer()->isActive());
  const int n = window->grid().grid_size();
  QCOMPARE(n, 9);
  // The grid as built, n x n cells shown, the rest hidden, all inside the panel.
  for (int i = 0; i < WordSearchGrid::kMaxCells; ++i) {
    QCOMPARE(window->letter_label(i)->isVisible(), i < n * n);
    if (i >= n * n) continue;
    QCOMPARE(window->letter_label(i)->text(), QString(window->grid().cell(i)));
    QVERIFY(window->search_panel_widget()->rect().contains(window->letter_label(i)->geometry()));
  }
  for (int i = 0; i < 3; ++i) QCOMPARE(window->word_label(i)->text(), play_words().entries[i].word.toUpper());
  QVERIFY(!window->word_label(3)->isVisible());

  // A first cell clicked again is unselected.
  click(*window, 0);
  QCOMPARE(window->first_cell(), 0);
  // 4 is the back of a selected cell here and 9 that of a resting one; both are palette16 numbers,
  // as are the letter colours.
  QCOMPARE(window->cell_background(0), 4);
  QVERIFY(readable(palette16(window->letter_colour(0)), palette16(window->cell_background(0))));
  click(*window, 0);
  QCOMPARE(window->first_cell(), -1);
  QCOMPARE(window->cell_background(0), 9);

  // A wrong pair: one attempt, the faces.
  const auto [a, b] = wrong_pair(*window);
  click(*window, a);
  click(*window, b);
  QCOMPARE(window->session().tally.search_attempts, 1);
  QCOMPARE(window->faces_shaken(), 1);
  QCOMPARE(window->cell_background(a), 9);
  QCOMPARE(window->cell_background(b), 9);

  // Two inner letters of the longest word are no word either.
  const std::vector<int> house = window->grid().placement_cells(0);
  QCOMPARE(house.size(), std::size_t(5));
  // The check of 5 cells confirms that placement 0 is HOUSE. Cells 1 and 3 hold O and S: both lie
  // on the placed word, but a pair has to name its ends.
  click(*window, house[1]);
  click(*window, house[3]);
  QCOMPARE(window->session().tally.search_attempts, 2);

  // The last letter first finds the word.
  const WordPlacement first = placement(*window, 0);
  click(*window, first.end_cell);
  click(*window, first.start_cell);
  QCOMPARE(window->found_count(), 1);
  for (int cell : house) {
    QCOMPARE(window->letter_colour(cell), 10);
    QVERIFY(readable(palette16(window->letter_colour(cell)), palette16(window->cell_background(cell))));
  }
  QCOMPARE(window->word_colour(first.word_index), WordSearchColours::word_found);
  QVERIFY(readable(palette16(window->word_colour(first.word_index)), palette16(WordSearchColours::window)));
  QVERIFY(window->word_label(first.word_index)->font().strikeOut());
  // Found again: the correct reaction, no nearer to the end.
  click(*window, first.start_cell);
  click(*window, first.end_cell);
  QCOMPARE(window->found_count(), 1);
  // Finding a word, for the first time or again, leaves the attempts at 2. Those of the found
  // words are in the tally by the time the activity ends, where 2 has become 5.
  QCOMPARE(window->session().tally.search_attempts, 2);

  // The hint: the words in their own colours, the fillers grey, the found
  // word as it was; every letter of a word readable on its cell.
  std::vector<int> hint_colours;
  int filler_colour = -1;
  QStringList hint_cells;
  ModalSteps steps;
  // This runs while the hint is on the screen, inside the click on button 1. Colours have to be
  // read here, since closing the note takes the hint away. They are stored and compared
  // afterwards: a failed QCOMPARE in the lambda would leave just the lambda, and the note would
  // stay open.
  steps.on(QStringLiteral("message_form"), [&](QWidget* w) {
    const WordPlacement& second = placement(*window, 1);
    const WordPlacement& third = placement(*window, 2);
    hint_colours = {window->letter_colour(first.start_cell), window->letter_colour(second.start_cell),
                    window->letter_colour(third.end_cell)};
    std::vector<bool> in_word(static_cast<std::size_t>(n * n), false);
    for (int j = 0; j < 3; ++j)
      for (int c : window->grid().placement_cells(j)) in_word[static_cast<std::size_t>(c)] = true;
    // CAT, HOUSE and TREE take at most 3 + 5 + 4 = 12 of the 81 cells, so there is a cell outside
    // all of them for find to stop at.
    const auto filler = std::find(in_word.begin(), in_word.end(), false);
    filler_colour = window->letter_colour(static_cast<int>(filler - in_word.begin()));
    for (int i = 0; i < n * n; ++i) {
      const bool found = std::find(house.begin(), house.end(), i) != house.end();
      const int back = window->cell_background(i);
      const int fore = window->letter_colour(i);
      // Backs are 9 on the found word and 7 on the rest. Readability is asked for letters of words
      // alone, because the fillers are 7 on 7 and cannot be seen.
      if (back != (found ? 9 : 7) || (in_word[static_cast<std::size_t>(i)] && !readable(palette16(fore), palette16(back))))
        hint_cells << QStringLiteral("cell %1: %2 on %3").arg(i).arg(fore).arg(back);
    }
    QCOMPARE(static_cast<message_form*>(w)->note_label()->text(), QStringLiteral("Remove Hint"));
    // The note has to be closed from here; the click that opened it returns only then.
    QTest::mouseClick(static_cast<message_form*>(w)->ok_button(), Qt::LeftButton);
  });
  QTest::mouseClick(window->button(1), Qt::LeftButton);
  QCOMPARE(steps.remaining(), 0);
  // The found word keeps its green; the others take 1 and 4 (placement
  // order; 2 and 3 cannot be read on the grey).
  QCOMPARE(hint_colours, (std::vector<int>{10, 1, 4}));
  QCOMPARE(filler_colour, 7);
  QVERIFY2(hint_cells.isEmpty(), qPrintable(hint_cells.join(QStringLiteral(", "))));
  QCOMPARE(window->session().tally.search_hints, 1);
  for (int i = 0; i < n * n; ++i) {
    QCOMPARE(window->cell_background(i), 9);
    const bool found = std::find(house.begin(), house.end(), i) != house.end();
    QCOMPARE(window->letter_colour(i), found ? 10 : 14);
  }

  // New: found words forgotten, attempts and hints kept, clock from 999.
  const QStringList before = window->grid().rows();
  {
    ModalAnswerer answers({QStringLiteral("Yes")});
    QTest::mouseClick(window->button(3), Qt::LeftButton);
    QCOMPARE(answers.texts(), QStringList{QStringLiteral("Create an new word search?")});
  }
  QVERIFY(window->grid().rows() != before);
  QCOMPARE(window->found_count(), 0);
  // first is a copy made before the new grid, whose own placement 0 may be another. Its word_index
  // still fits, because the word list has not changed.
  QCOMPARE(window->word_colour(first.word_index), 9);
  QVERIFY(!window->word_label(first.word_index)->font().strikeOut());
  QCOMPARE(window->session().tally.search_attempts, 2);
  QCOMPARE(window->session().tally.search_hints, 1);
  // Digit 0 is the units and digit 2 the hundreds, so three nines read 9 * 100 + 9 * 10 + 9 = 999.
  QCOMPARE(window->shown_clock_digit(2) * 100 + window->shown_clock_digit(1) * 10 + window->shown_clock_digit(0), 999);
  for (int i = 0; i < n * n; ++i) QCOMPARE(window->letter_label(i)->text(), QString(window->grid().cell(i)));

  // Every word of the new grid: the card, then the window closes.
  ModalAnswerer exit_answer({QStringLiteral("Yes")});
  ModalSteps card;
  card.on(QStringLiteral("results_form"), leave_report_card);
  // Placements are asked for anew on each turn, as the grid is no longer the one that first came
  // from. The last click ends the activity, so the answers for the card and the exit have to be
  // ready before the loop.
  for (int j = 0; j < 3; ++j) {
    click(*window, placement(*window, j).start_cell);
    click(*window, placement(*window, j).end_cell);
  }
  QTRY_VERIFY(!window->isVisible());
  QCOMPARE(card.remaining(), 0);
  QVERIFY(window->finished());
  const ActivityTally& tally = window->session().tally;
  QCOMPARE(tally.activity_title, QStringLiteral("WORD SEARCH "));
  QCOMPARE(tally.word_count, 3);
  // Two wrong pairs plus one attempt per word, counted once.
  QCOMPARE(tally.search_attempts, 5);
  QCOMPARE(tally.search_hints, 1);
  QCOMPARE(tally.word_correct, (std::vector<bool>{true, true, true}));
  const QString log = QString::fromLatin1(folder.read(QStringLiteral("tm_data.log")));
  QCOMPARE(log.count(QStringLiteral("\r\n")), 1);
  QVERIFY(log.contains(QStringLiteral("WORD SEARCH")));
}

void WordSearchTest::build_failure_closes_with_no_card_data() {
  QTest::addColumn<int>("count");
  QTest::addColumn<int>("length");
  QTest::addColumn<int>("level");
  // 32 words of 9 letters are exactly 288, within the limit named in the next row. This list fails
  // not for its size but because the words find no place at level 6.
  QTest::newRow("too dense to place at random") << 32 << 9 << 6;
  QTest::newRow("more than 288 letters") << 32 << 10 << 1;
}

void WordSearchTest::build_failure_closes_with_no_card() {
  QFETCH(int, count);
  QFETCH(int, length);
  QFETCH(int, level);
  ActivityFolder folder;
  app_settings().search_level = static_cast<std::int16_t>(level);
  std::vector<ListEntry> rows;
  for (int i = 0; i < count; ++i) {
    QString w;
    // Word i starts at letter i of the alphabet and runs on, wrapping after z: with 9 letters, row
    // 0 is abcdefghi and row 25 zabcdefgh. Rows from 26 on repeat the first ones.
    for (int k = 0; k < length; ++k) w += QChar(u'a' + (i + k) % 26);
    rows.push_back(entry(w));
  }
  use_words(rows);
  ModalAnswerer answers;
  ModalSteps steps;
  auto window = open_activity_window<word_search>(nullptr);
  QTRY_VERIFY(!window->isVisible());
  // One text in the whole list: the failure is told once and the window closes by itself, with no
  // question about leaving.
  QCOMPARE(answers.texts(), QStringList{QStringLiteral("Unable To Create Word Search\r\n\r\n"
                                                       "If this problem continues, simplify the spelling list.")});
  QCOMPARE(answers.titles(), QStringList{QStringLiteral("Tallamor ")});
  QVERIFY(window->finished());
  QVERIFY(!window->activity_clock_timer()->isActive());
  // No card, no log line.
  QVERIFY(!steps.seen().contains(QStringLiteral("results_form")));
  QVERIFY(!QFile::exists(folder.file(QStringLiteral("tm_data.log"))));
}

void WordSearchTest::level_dialog_sets_the_level_and_rebuilds() {
  ActivityFolder folder;
  use_words({entry(QStringLiteral("cat")), entry(QStringLiteral("house")), entry(QStringLiteral("tree"))});
  auto window = open_activity_window<word_search>(nullptr);
  QVERIFY(window->started());
  const QStringList before = window->grid().rows();
  QString dialog_title;
  bool preselected = false;
  QStringList questions;
  {
  ModalAnswerer answers({QStringLiteral("Yes")});
  ModalSteps steps;
  // Option 0 stands for level 1 and option 5 for level 6. The checks after the block expect that 6
  // in the settings and in the button's caption.
  steps.on(QStringLiteral("ws_difflvl_form"), [&](QWidget* w) {
    auto* dialog = static_cast<ws_difflvl_form*>(w);
    dialog_title = dialog->windowTitle();
    preselected = dialog->option(0)->isChecked();
    QTest::mouseClick(dialog->option(5), Qt::LeftButton);
    QTest::mouseClick(dialog->ok_button(), Qt::LeftButton);
  });
  QTest::mouseClick(window->button(2), Qt::LeftButton);
  QCOMPARE(steps.remaining(), 0);
  questions = answers.texts();
  }
  QCOMPARE(questions,
           QStringList{QStringLiteral("Selecting a Difficulty Level will automatically create an new word search."
                                      "\r\n\r\nDo you want to continue?")});
  QCOMPARE(dialog_title, QStringLiteral("Word Search Difficulty Level"));
  QVERIFY(preselected);
  QCOMPARE(int(app_settings().search_level), 6);
  QCOMPARE(window->button(2)->text(), QStringLiteral("&Level 6"));
  QVERIFY(window->grid().rows() != before);

  // OK without a change still builds a new grid; No builds nothing.
  const QStringList second = window->grid().rows();
  bool kept = false;
  {
    ModalAnswerer again({QStringLiteral("Yes")});
    ModalSteps ok;
    ok.on(QStringLiteral("ws_difflvl_form"), [&kept](QWidget* w) {
      kept = static_cast<ws_difflvl_form*>(w)->option(5)->isChecked();
      static_cast<ws_difflvl_form*>(w)->ok_button()->click();
    });
    QTest::mouseClick(window->button(2), Qt::LeftButton);
    QCOMPARE(ok.remaining(), 0);
  }
  QVERIFY(kept);
  QVERIFY(window->grid().rows() != second);
  const QStringList third = window->grid().rows();
  {
    ModalAnswerer no({QStringLiteral("No")});
    QTest::mouseClick(window->button(2), Qt::LeftButton);
    QCOMPARE(no.answered(), 1);
  }
  QCOMPARE(window->grid().rows(), third);
  window->done(0);
}

void WordSearchTest::a_word_read_inside_another_counts_as_found() {
  // LONG can always be read inside BELONG, away from its own placement.
  ActivityFolder folder;
  use_words({entry(QStringLiteral("belong")), entry(QStringLiteral("long")), entry(QStringLiteral("side"))});
  auto window = open_activity_window<word_search>(nullptr);
  QVERIFY(window->started());
  // The list in play may stand in another order than the one handed to use_words, so LONG is
  // looked up instead of taken as index 1.
  int long_word = 0;
  while (play_words().entries[static_cast<std::size_t>(long_word)].word != QStringLiteral("long")) ++long_word;
  int belong = -1;
  int own = -1;
  for (int j = 0; j < 3; ++j) {
    if (placement(*window, j).length == 6) belong = j;
    if (placement(*window, j).word_index == long_word) own = j;
  }
  const std::vector<int> cells = window->grid().placement_cells(belong);
  // BELONG has cells 0 to 5; leaving out B and E gives cells 2 to 5, which read LONG.
  const std::vector<int> inside(cells.begin() + 2, cells.end());
  QString read;
  for (int c : inside) read += window->grid().cell(c);
  QCOMPARE(read, QStringLiteral("LONG"));
  // If LONG had been placed on these very cells, the clicks would prove nothing about a second
  // reading.
  QVERIFY(inside != window->grid().placement_cells(own));

  click(*window, inside.back());
  click(*window, inside.front());
  QCOMPARE(window->found_count(), 1);
  QCOMPARE(window->session().tally.search_attempts, 0);
  QCOMPARE(window->faces_shaken(), 0);
  for (int c : inside) QCOMPARE(window->letter_colour(c), 10);
  QCOMPARE(window->letter_colour(cells[0]), 14);
  QCOMPARE(window->word_colour(long_word), WordSearchColours::word_found);
  QVERIFY(window->word_label(long_word)->font().strikeOut());
  // Its own placement now finds a word already found: not counted again.
  click(*window, placement(*window, own).start_cell);
  click(*window, placement(*window, own).end_cell);
  QCOMPARE(window->found_count(), 1);
  QCOMPARE(window->session().tally.search_attempts, 0);
  window->done(0);
}

void WordSearchTest::button_captions_fit_data() {
  QTest::addColumn<QSize>("size");
  // A default QSize is invalid and stands for leaving the window as it opens.
  QTest::newRow("maximised") << QSize();
  QTest::newRow("1024 x 768") << QSize(1024, 768);
  QTest::newRow("800 x 600") << QSize(800, 600);
}

void WordSearchTest::button_captions_fit() {
  QFETCH(QSize, size);
  ActivityFolder folder;
  use_words({entry(QStringLiteral("cat")), entry(QStringLiteral("tree"))});
  auto window = open_activity_window<word_search>(nullptr);
  QVERIFY(window->started());
  if (size.isValid()) {
    // A maximised window has to be made normal first, or the new size would not hold. The window
    // system may apply it later, so the size is waited for.
    window->setWindowState(Qt::WindowNoState);
    window->resize(size);
    QTRY_COMPARE(window->size(), size);
  }
  for (int i = 0; i < 6; ++i) {
    const QToolButton* b = window->button(i);
    QVERIFY2(caption_fits(b),
             qPrintable(b->text() + QStringLiteral(" at %1 x %2").arg(window->width()).arg(window->height())));
    QVERIFY(b->font().pointSizeF() >= 8);
    if (i > 0) QVERIFY(!b->geometry().intersects(window->button(i - 1)->geometry()));
  }
  window->done(0);
}

void WordSearchTest::access_keys_press_their_buttons() {
  ActivityFolder folder;
  use_words({entry(QStringLiteral("cat")), entry(QStringLiteral("tree"))});
  auto window = open_activity_window<word_search>(nullptr);
  QVERIFY(window->started());
  window->activateWindow();
  // Access keys work in the active window, so a key pressed earlier could be lost. The same wait
  // comes again after the first message has closed.
  QTRY_VERIFY(window->isActiveWindow());
  QCOMPARE(window->button(2)->text(), QStringLiteral("&Level 1"));
  {
    ModalAnswerer answers({QStringLiteral("No")});
    QTest::keyClick(window.get(), Qt::Key_L, Qt::AltModifier);
    QTRY_COMPARE(answers.answered(), 1);
    QVERIFY(answers.texts()[0].startsWith(QStringLiteral("Selecting a Difficulty Level")));
  }
  QTRY_VERIFY_WITH_TIMEOUT(window->isActiveWindow(), 15000);
  QCOMPARE(window->button(5)->text(), QStringLiteral("L&ist"));
  {
    ModalAnswerer answers;
    // Sound was not switched on for this test, so List answers with a message instead of reading
    // the words.
    QTest::keyClick(window.get(), Qt::Key_I, Qt::AltModifier);
    QTRY_COMPARE(answers.answered(), 1);
    QCOMPARE(answers.texts(), QStringList{QStringLiteral("Option / Sound turned off!")});
  }
  window->done(0);
}

void WordSearchTest::printout_is_text_of_the_grid() {
  ActivityFolder folder;
  use_words({entry(QStringLiteral("cat")), entry(QStringLiteral("house")), entry(QStringLiteral("tree"))}, 3);
  auto window = open_activity_window<word_search>(nullptr);
  QVERIFY(window->started());
  const WordPlacement first = placement(*window, 0);
  // One word is found before printing, so that the checks at the end cover the colours of a found
  // word as well as those of the other cells.
  click(*window, first.start_cell);
  click(*window, first.end_cell);
  QCOMPARE(window->found_count(), 1);

  const QString pdf = folder.file(QStringLiteral("grid.pdf"));
  // A file name ending in .pdf makes QPrinter write a PDF instead of using a printer. The printer
  // is shared, so the name is emptied again after the job.
  current_printer().setOutputFileName(pdf);
  {
    ModalAnswerer answers({QStringLiteral("Yes")});
    QTest::mouseClick(window->button(4), Qt::LeftButton);
    QCOMPARE(answers.texts(), QStringList{QStringLiteral("Print Word Search?\r\n\r\nPrinter setup may need to be "
                                                         "changed to landscape to print entire screen.")});
    QCOMPARE(answers.titles(), QStringList{QStringLiteral("Print Word Search")});
  }
  const double printable = current_printer().pageLayout().paintRect(QPageLayout::Point).width();
  current_printer().setOutputFileName(QString());

  // The grid fills the printable width: its outer letters stand about a
  // cell from the page's printable edges; the word list is at least 10 pt.
  double page_width = 0;
  const std::vector<PdfWord> placed = pdf_words(pdf, &page_width);
  QVERIFY(page_width > 0);
  int listed = 0;
  for (const PdfWord& w : placed) {
    if (!QStringList{QStringLiteral("CAT"), QStringLiteral("HOUSE"), QStringLiteral("TREE")}.contains(w.text)) continue;
    ++listed;
    QVERIFY2(w.box.height() >= 10, qPrintable(QStringLiteral("%1 is %2 pt tall").arg(w.text).arg(w.box.height())));
  }
  QCOMPARE(listed, 3);
  double left = page_width;
  double right = 0;
  int letters = 0;
  for (const PdfWord& w : placed) {
    // A single capital is taken as a letter of the grid; the count against n * n below fails if
    // the page holds another.
    if (w.text.size() != 1 || !w.text[0].isUpper()) continue;
    ++letters;
    left = std::min(left, w.box.left());
    right = std::max(right, w.box.right());
  }
  const int n = window->grid().grid_size();
  QCOMPARE(letters, n * n);
  // From the middle of the first column to that of the last is (n - 1) / n of the grid's width,
  // 8/9 or about 0.89 for 9 columns. The bound of 0.85 leaves a little room below that.
  QVERIFY2(right - left >= 0.85 * printable,
           qPrintable(QStringLiteral("grid letters span %1 of %2 pt").arg(right - left).arg(printable)));

  const QString text = pdf_text(pdf);
  QVERIFY2(!text.isEmpty(), "the printout has no text");
  // Every row of the grid is a line of n capitals (the word list may follow it).
  const QStringList rows = window->grid().rows();
  QStringList lines = text.split(QLatin1Char('\n'));
  int found_rows = 0;
  for (const QString& line : lines) {
    QString letters = line.simplified();
    letters.remove(QLatin1Char(' '));
    // Rows are looked for in order, each on a later line than the one before. startsWith allows
    // for a list word printed beside the row.
    if (letters.size() >= rows[found_rows].size() && letters.startsWith(rows[found_rows])) ++found_rows;
    // Leaving here keeps rows[found_rows] from being read past the last row.
    if (found_rows == rows.size()) break;
  }
  QCOMPARE(found_rows, rows.size());
  QVERIFY(text.contains(QStringLiteral("Word Search")));
  for (const QString& caption : {QStringLiteral("Exit"), QStringLiteral("Hint"), QStringLiteral("Print"),
                                 QStringLiteral("Click First")})
    QVERIFY2(!text.contains(caption), qPrintable(caption));

  // The window is itself again.
  for (int i = 0; i < 6; ++i) QVERIFY(window->button(i)->isVisible());
  QVERIFY(window->clock_frame_widget()->isVisible());
  QVERIFY(!window->caption_label()->isVisible());
  for (int i = 0; i < n * n; ++i) {
    QCOMPARE(window->cell_background(i), 9);
    QCOMPARE(background(window->letter_label(i)), 9);
  }
  for (int cell : window->grid().placement_cells(0)) QCOMPARE(window->letter_colour(cell), 10);
  QCOMPARE(window->word_colour(first.word_index), WordSearchColours::word_found);
  window->done(0);
}

void WordSearchTest::printer_failure_is_told_once_and_the_window_restored() {
  ActivityFolder folder;
  use_words({entry(QStringLiteral("cat")), entry(QStringLiteral("tree"))});
  auto window = open_activity_window<word_search>(nullptr);
  QVERIFY(window->started());
  // The folder in this path has not been made, so the file cannot be opened and the print job
  // fails.
  current_printer().setOutputFileName(folder.file(QStringLiteral("no such folder/grid.pdf")));
  {
    ModalAnswerer answers({QStringLiteral("Yes")});
    QTest::mouseClick(window->button(4), Qt::LeftButton);
    // The two texts are the question and the error. Checking the size first also guards the index
    // below, as a failed QCOMPARE leaves the test.
    QCOMPARE(answers.texts().size(), 2);
    QCOMPARE(answers.texts()[1], QStringLiteral("Cannot Print: Printer error."));
    QCOMPARE(answers.titles()[1], QStringLiteral("Tallamor "));
  }
  current_printer().setOutputFileName(QString());
  for (int i = 0; i < 6; ++i) QVERIFY(window->button(i)->isVisible());
  QVERIFY(!window->caption_label()->isVisible());
  QCOMPARE(window->palette().color(QPalette::Window), palette16(7));
  const int n = window->grid().grid_size();
  for (int i = 0; i < n * n; ++i) QCOMPARE(window->letter_colour(i), 14);
  window->done(0);
}

void WordSearchTest::list_text_is_never_markup() {
  // A word that would show a picture if it were taken as markup.
  ActivityFolder folder;
  // The picture has to exist and be tall: a label that showed it would be about 300 pixels high,
  // well over the limit of 150, while a line of plain text stays under it.
  QImage picture(300, 300, QImage::Format_RGB32);
  picture.fill(Qt::red);
  QVERIFY(picture.save(folder.file(QStringLiteral("x.png"))));
  const QString word = QStringLiteral("<img src=x.png>");
  use_words({entry(word, QStringLiteral("<img src=x.png> is *.")), entry(QStringLiteral("cat"))});

  auto shows_no_picture = [&](const QLabel* label) {
    // The Word Search list shows its words in capitals, so src is looked for in either case.
    return label->textFormat() == Qt::PlainText && label->sizeHint().height() < 150 &&
           label->text().contains(QStringLiteral("src"), Qt::CaseInsensitive);
  };
  {
    auto window = open_activity_window<word_search>(nullptr);
    QVERIFY(window->started());
    const int i = play_words().entries[0].word == word ? 0 : 1;
    QVERIFY(shows_no_picture(window->word_label(i)));
    window->done(0);
  }
  {
    hint_form hint(word);
    QVERIFY(shows_no_picture(hint.word_label()));
  }
  {
    // The test does not rely on the order in which words come up; it answers them until the one
    // with the markup is shown.
    auto window = open_activity(ActivityKind::SentenceComplete);
    QVERIFY(window->started());
    while (current_word(*window) != word) answer(*window, current_word(*window));
    QVERIFY(shows_no_picture(window->word_viewer()));
    QVERIFY(shows_no_picture(window->sentence_head_label()));
    window->done(0);
  }
}


void WordSearchTest::list_reads_every_word_whole() {
  // Eight words, two of them recorded, the others spoken: the List button
  // reads them one after another, each to its end, none over another.
  ActivityFolder folder;
  use_sound(true);
  fill_hall_of_fame();
  const QStringList words{"cat", "dog", "sun", "pig", "hen", "owl", "bee", "fox"};
  const QStringList recorded{"sun", "owl"};
  std::vector<ListEntry> rows;
  int whole = 0;
  for (const QString& word : words) {
    rows.push_back(entry(word));
    if (recorded.contains(word)) {
      const PcmSound recording = tone(300, 22050, 1, 660.0);
      // Recordings lie in the folder Wave Files under the word in capitals, as SUN.WAV for sun.
      // They are put in place before the window opens.
      QVERIFY(write_sound_file(folder.file(QStringLiteral("Wave Files/") + word.toUpper() + QStringLiteral(".WAV")),
                               recording, SF_FORMAT_WAV | SF_FORMAT_PCM_16));
      whole += whole_audible_ms(recording);
    } else {
      const std::optional<PcmSound> spoken = speak_word(word);
      QVERIFY(spoken.has_value());
      whole += whole_audible_ms(*spoken);
    }
  }
  use_words(rows);
  auto window = open_activity_window<word_search>(nullptr);
  QVERIFY(window->started());

  MonitorCapture monitor;
  QVERIFY(monitor.ready());
  QStringList read;
  // Its end is the end of the connection. guard is declared after read and so destroyed before it:
  // the lambda cannot run on a list that is gone.
  QObject guard;
  // The base name of the file just played is taken as the word, for spoken words as well as
  // recorded ones.
  QObject::connect(&wave_player(), &WaveDevice::done, &guard,
                   [&read] { read << QFileInfo(wave_player().file_name()).baseName().toLower(); });
  QTest::mouseClick(window->button(5), Qt::LeftButton);
  const int heard = monitor.listen_for(whole, int(words.size()), whole + 10000);
  QTRY_COMPARE(read.size(), words.size());
  QStringList in_order;
  // The order to expect is that of the list in play, which need not be the order of words above.
  for (int i = 0; i < play_words().word_count; ++i) in_order << play_words().entries[static_cast<std::size_t>(i)].word;
  QCOMPARE(read, in_order);
  // Each sound may lose a little at its edges in the recording, so the allowance is taken once per
  // word, 8 times in all.
  QVERIFY2(heard >= whole - int(words.size()) * kMonitorEdgeMilliseconds,
           qPrintable(QStringLiteral("heard %1 of %2 ms").arg(heard).arg(whole)));

  // Player, extra options and sound setting are shared by the whole program, so the test puts them
  // back before it leaves through the exit question.
  close_wave_player();
  extra_options() = ExtraOptions{};
  app_settings().sound = kOff;
  ModalAnswerer yes({QStringLiteral("Yes")});
  window->button(0)->click();
  QTRY_VERIFY(!window->isVisible());
}

QTEST_MAIN(WordSearchTest)
#include "tst_word_search.moc"
