// The report card: what it shows, its data log line, printing and leaving it.
#include <QtTest>
#include <QToolButton>

#include <functional>
#include <memory>

#include "core/app_settings.h"
#include "core/palette16.h"
#include "core/printer_setup.h"
#include "core/prompt.h"
#include "core/picture_box.h"
#include "core/twips.h"
#include "records/activity_end.h"
#include "records/activity_tally.h"
#include "records/data_log.h"
#include "records/hf_input.h"
#include "records/hall_of_fame_form.h"
#include "records/results_form.h"
#include "records_test_support.h"
#include "test_support.h"

#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPrinter>
#include <QPushButton>

using namespace tallamor;

namespace {

// The printout rows expect this path word for word after "Spelling List: ", its space included.
const QString kListPath = QStringLiteral("/home/teacher/lists/week 3.spl");

// The match is exact, leading and trailing spaces included, and the first hit wins. The pointer
// leads into the given vector, so it holds only while that vector lives unchanged; a text that is
// not there gives null.
const CardText* find_text(const std::vector<CardText>& texts, const QString& text) {
  for (const CardText& t : texts)
    if (t.text == text) return &t;
  return nullptr;
}

// Keeps the order of the vector, so the result can be joined for a failure message or searched for
// a single text.
QStringList all_texts(const std::vector<CardText>& texts) {
  QStringList out;
  for (const CardText& t : texts) out << t.text;
  return out;
}

// The words of one section, two to a line: the first of a pair at the left
// edge, the second at 4800 on the same line, each pair below the one before.
// Gives what is wrong, or nothing; `last_y` is the line of the last pair.
QString check_section(const std::vector<CardText>& texts, const QStringList& section, double below, double& last_y) {
  // Starting from the heading's line forces the first pair strictly below it. An empty section
  // leaves last_y there and reports nothing wrong.
  last_y = below;
  for (int k = 0; k < section.size(); ++k) {
    const CardText* t = find_text(texts, section[k]);
    if (!t) return section[k] + QStringLiteral(" is missing");
    if (t->at.x() != (k % 2 == 0 ? 0.0 : 4800.0)) return section[k] + QStringLiteral(" is in the wrong column");
    if (t->colour != palette16(0)) return section[k] + QStringLiteral(" is not black");
    // An even index opens a new line and must lie lower than the last; an odd one must share its
    // partner's line exactly. With three words, the first two share a line at 0 and 4800 and the
    // third stands alone at 0 further down.
    if (k % 2 == 0 ? !(t->at.y() > last_y) : t->at.y() != last_y) return section[k] + QStringLiteral(" is on the wrong line");
    last_y = t->at.y();
  }
  return QString();
}

}  // namespace

// Checks the report card on screen, on paper and as the last step of an activity. Tests fill
// tally_ and name_ first, then either open the card directly with open_card or run the whole
// ending through end_play or end_activity, where the windows block and scripted steps and message
// box answers work them. Settings, hall of fame, program folder and printer are global, so init
// puts them in a known state before each test and data row. Printing goes to card.pdf in the
// test's own folder unless a test redirects it.
class ReportCardTest : public QObject {
  Q_OBJECT
 private slots:
  void init();
  void cleanup();
  void screen_card_data();
  void screen_card();
  void title_headings_and_buttons();
  void card_music_plays_at_load();
  void log_line_before_the_card_and_the_card_adds_none();
  void disabled_log_is_not_touched();
  void log_failure_is_reported_and_the_card_goes_on();
  void printout_data();
  void printout();
  void exit_before_printing_asks_with_no_preselected();
  void printer_failure_is_reported_and_counts_as_printed();
  void without_a_printer_the_card_goes_to_a_chosen_pdf();
  void end_of_activity_runs_hall_of_fame_then_card();
  void end_of_activity_without_a_place_shows_only_the_card();

 private:
  // Held by pointer so that init can build a new folder for each test and cleanup can let it go.
  std::unique_ptr<test::ProgramFolderFixture> folder_;
  std::unique_ptr<results_form> open_card();
  // Replaces the whole tally, so anything else a test wants in it, such as activity_kind, must be
  // set afterwards.
  void set_tally(const QString& title, const QString& words, int attempts = 0, int hints = 0);
  // The end of a play of tally_ by name_ with `clock_left` on the clock,
  // over a stand-in activity window; `at_card` runs once the card is shown,
  // with the message boxes answered so far, then the card is left by Exit
  // and a Yes. `boxes_before_card` message boxes come first (default button).
  // Returns the windows seen.
  QStringList end_play(int clock_left, HallOfFameChoice table,
                       const std::function<void(results_form&, const QStringList&)>& at_card,
                       int boxes_before_card = 0);
  // end_activity writes into this tally, which lets a test read the updated attempts and clock
  // after the play has ended.
  ActivityTally tally_;
  QString name_;
};

// Qt Test calls this before every test function and again for every data row, so no settings,
// scores or files carry over. The folder comes first because the program folder and the PDF name
// are taken from it.
void ReportCardTest::init() {
  folder_ = std::make_unique<test::ProgramFolderFixture>();
  run_time().ProgramFolder = folder_->path();
  app_settings() = AppSettings{};
  app_settings().list_path = kListPath;
  // Word View is the default option here; the printout rows with a flash delay switch it off
  // again.
  app_settings().word_view = kOn;
  name_ = QStringLiteral("Robin Smith");
  tally_ = ActivityTally{};
  hall_of_fame() = HallOfFameTable{};
  // With an output file already named, printing writes there without asking for a file.
  current_printer().setOutputFileName(folder_->file(QStringLiteral("card.pdf")));
}

void ReportCardTest::cleanup() {
  // The printer is shared by all tests, so its file name is cleared before the folder it points
  // into is released.
  current_printer().setOutputFileName(QString());
  folder_.reset();
}

void ReportCardTest::set_tally(const QString& title, const QString& words, int attempts, int hints) {
  // In the word string a plus marks a word spelled correctly, a minus a misspelled one, and a star
  // after either a hint. "bee+*" is thus a correct word that needed a hint.
  tally_ = test::tally_of(title, words);
  tally_.search_attempts = attempts;
  tally_.search_hints = hints;
}

std::unique_ptr<results_form> ReportCardTest::open_card() {
  // The card is built from the tally, settings and name as they are now, so tests must set these
  // before opening it.
  auto card = std::make_unique<results_form>(report_card_of(tally_, app_settings(), name_));
  card->show();
  // The card is not ready as soon as show returns. After five seconds without it the result is
  // null, which callers must check before using the card.
  if (!QTest::qWaitFor([&] { return card->card_shown(); }, 5000)) return nullptr;
  // Lets events run a little longer before a test measures or clicks.
  QTest::qWait(50);
  return card;
}

QStringList ReportCardTest::end_play(int clock_left, HallOfFameChoice table,
                                     const std::function<void(results_form&, const QStringList&)>& at_card,
                                     int boxes_before_card) {
  // An empty answer presses the preselected button. With one box expected beforehand the list
  // becomes an empty string followed by "&Yes", so the Yes is left for the question Exit asks.
  QStringList answers(boxes_before_card, QString());
  answers << QStringLiteral("&Yes");  // leave without printing
  test::ModalAnswerer answerer(answers);
  test::ModalSteps script;
  script.on(QStringLiteral("results_form"), [&](QWidget* w) {
    auto* card = static_cast<results_form*>(w);
    // The step stays open until the card has been laid out; its texts and button are used only
    // after that.
    if (!card->card_shown()) return false;
    // Exit has not been clicked yet, so the answered boxes handed over are just those that came
    // before the card.
    at_card(*card, answerer.texts());
    QTest::mouseClick(card->exit_button(), Qt::LeftButton);
    return true;
  });
  QWidget activity;
  // Blocks until the last window has closed, which is why the answers and the step are set up
  // first.
  end_activity(&activity, tally_, app_settings(), name_, clock_left, table);
  return script.seen();
}

// The result, right and misspelled columns hold the texts exactly as drawn, with their leading and
// trailing spaces. A hinted word carries its star directly after it.
void ReportCardTest::screen_card_data() {
  QTest::addColumn<QString>("title");
  QTest::addColumn<QString>("words");
  QTest::addColumn<QString>("name");
  QTest::addColumn<QString>("result");
  QTest::addColumn<QStringList>("right");
  QTest::addColumn<QStringList>("misspelled");
  QTest::newRow("all right") << QStringLiteral("WORDS ") << QStringLiteral("ant+ bee+* cow+ dog+") << QStringLiteral("SAM")
                             << QStringLiteral(" Score =  100 %     ")
                             << QStringList{QStringLiteral(" ant"), QStringLiteral(" bee*"), QStringLiteral(" cow"),
                                            QStringLiteral(" dog")}
                             << QStringList{};
  // With no correct word the first heading is still expected, with an empty section under it.
  QTest::newRow("none right") << QStringLiteral("WORDS ") << QStringLiteral("ant- bee-* cow-") << QStringLiteral("SAM")
                              << QStringLiteral(" Score =  0 %     ") << QStringList{}
                              << QStringList{QStringLiteral(" ant"), QStringLiteral(" bee*"), QStringLiteral(" cow")};
  // One of eight is 12.5 percent and shows as 13. The seven misspelled words make three full lines
  // and leave the last one alone in the left column.
  QTest::newRow("1 of 8, odd columns") << QStringLiteral("JOIN LETTERS ") << QStringLiteral("a+ b- c- d- e- f- g- h-")
                                       << QStringLiteral("SAM") << QStringLiteral(" Score =  13 %     ")
                                       << QStringList{QStringLiteral(" a")}
                                       << QStringList{QStringLiteral(" b"), QStringLiteral(" c"), QStringLiteral(" d"),
                                                      QStringLiteral(" e"), QStringLiteral(" f"), QStringLiteral(" g"),
                                                      QStringLiteral(" h")};
  // Word Search shows counts instead of a score: 3 is the number of words, while 18 and 4 are the
  // attempts and hints that screen_card puts into the tally.
  QTest::newRow("Word Search") << QStringLiteral("WORD SEARCH ") << QStringLiteral("ant+ bee+ cow+") << QStringLiteral("SAM")
                               << QStringLiteral(" 3 Words - 18 Attempts - 4 Hint(s)     ")
                               << QStringList{QStringLiteral(" ant"), QStringLiteral(" bee"), QStringLiteral(" cow")}
                               << QStringList{};
  QTest::newRow("nobody signed in") << QStringLiteral("WORDS ") << QStringLiteral("ant+ bee-") << QString()
                                    << QStringLiteral(" Score =  50 %     ") << QStringList{QStringLiteral(" ant")}
                                    << QStringList{QStringLiteral(" bee")};
}

void ReportCardTest::screen_card() {
  QFETCH(QString, title);
  QFETCH(QString, words);
  QFETCH(QString, name);
  QFETCH(QString, result);
  QFETCH(QStringList, right);
  QFETCH(QStringList, misspelled);
  // Every row gets these attempts and hints, but only the Word Search result text is expected to
  // show them.
  set_tally(title, words, 18, 4);
  name_ = name;
  auto card = open_card();
  QVERIFY(card);
  const std::vector<CardText>& texts = card->card_texts();
  const QStringList shown = all_texts(texts);

  const bool search = title == QLatin1String("WORD SEARCH ");
  // Word Search has no hint legend at all, and the misspelled heading and its legend appear only
  // when there are words to list under them.
  QCOMPARE(shown.contains(QStringLiteral("* Needed Hint")), !search);
  QCOMPARE(shown.contains(QStringLiteral(" Misspelled Words  ")), !misspelled.isEmpty());
  QCOMPARE(shown.contains(QStringLiteral("* Hint Given Before First Attempt")), !misspelled.isEmpty());

  // Each section two to a line: the first of a pair at the left edge, the
  // second at 4800, a pair on one line, the next pair lower down.
  const CardText* right_heading = find_text(texts, QStringLiteral(" Words Spelled Correctly  "));
  QVERIFY(right_heading);
  // Receives the line of the last correct word, or the heading's own line if there is none. What
  // follows on the card must lie below it.
  double after_right = 0;
  QString why = check_section(texts, right, right_heading->at.y(), after_right);
  QVERIFY2(why.isEmpty(), qPrintable(why));
  const CardText* result_text = find_text(texts, result);
  QVERIFY2(result_text, qPrintable(shown.join(QLatin1Char('|'))));
  QVERIFY(result_text->at.y() > after_right);
  QCOMPARE(result_text->colour, palette16(4));  // light red cannot be read on white
  QCOMPARE(result_text->font.pointSizeF(), 15.0);
  // The heading was already required above for rows with misspelled words, so the pointer found
  // here is not null.
  if (!misspelled.isEmpty()) {
    const CardText* heading = find_text(texts, QStringLiteral(" Misspelled Words  "));
    QVERIFY(heading->at.y() > after_right);
    QCOMPARE(heading->colour, palette16(9));
    double after_wrong = 0;
    why = check_section(texts, misspelled, heading->at.y(), after_wrong);
    QVERIFY2(why.isEmpty(), qPrintable(why));
    // The result comes below both sections, not just the first.
    QVERIFY(result_text->at.y() > after_wrong);
  }
  // The name stands on the result line after its gap, or nothing does.
  if (name.isEmpty()) {
    // Without a name no entry may be added, not even an empty one, so the result stays last in the
    // list.
    QCOMPARE(texts.back().text, result);
  } else {
    const CardText* name_text = find_text(texts, name);
    QVERIFY(name_text);
    QCOMPARE(name_text->at.y(), result_text->at.y());
    QVERIFY(name_text->at.x() > result_text->at.x());
    QCOMPARE(name_text->colour, palette16(9));
  }
}

void ReportCardTest::title_headings_and_buttons() {
  set_tally(QStringLiteral("WORDS "), QStringLiteral("ant+ bee-*"));
  auto card = open_card();
  QVERIFY(card);
  QCOMPARE(card->windowTitle(), QStringLiteral("Tallamor  -  Report Card "));
  const std::vector<CardText>& texts = card->card_texts();
  QVERIFY(texts.size() >= 4);
  // The title and its shadow.
  QCOMPARE(texts[0].text, QStringLiteral("Report Card"));
  QCOMPARE(texts[0].at, QPointF(75, 75));
  QCOMPARE(texts[0].colour, palette16(0));
  QCOMPARE(texts[1].text, QStringLiteral("Report Card  "));
  QCOMPARE(texts[1].at, QPointF(0, 0));
  QCOMPARE(texts[1].colour, palette16(2));  // light green cannot be read on white
  // The title grows with the window: a frame 1024 pixels wide at 96 dots per inch is 15360 twips,
  // which gives about 47.6 points.
  const double width_twips = to_twips(card->frameGeometry().width(), card.get());
  QVERIFY(qAbs(texts[1].font.pointSizeF() - width_twips * 0.0031) < 0.01);
  QVERIFY(texts[1].font.italic() && texts[1].font.bold());
  // The board's name to the right of the title, near its lower edge.
  QCOMPARE(texts[2].text, QStringLiteral("Tallamor Board of Education"));
  QCOMPARE(texts[2].at.y(), 500.0);
  QVERIFY(texts[2].at.x() > 0);
  QCOMPARE(texts[2].font.pointSizeF(), 8.0);
  QVERIFY(!texts[2].font.bold());
  const CardText* heading = find_text(texts, QStringLiteral(" Words Spelled Correctly  "));
  QCOMPARE(heading->at, QPointF(0, 1340));
  QCOMPARE(heading->colour, palette16(5));  // light magenta cannot be read on white
  QCOMPARE(heading->font.pointSizeF(), 13.5);
  const CardText* legend = find_text(texts, QStringLiteral("* Needed Hint"));
  QCOMPARE(legend->at.y(), 1400.0);
  QVERIFY(legend->at.x() > 0);
  QCOMPARE(legend->font.pointSizeF(), 8.0);

  QToolButton* print = card->print_button();
  QToolButton* exit = card->exit_button();
  QVERIFY(print->isVisible() && exit->isVisible());
  QCOMPARE(print->text(), QStringLiteral("&Print"));
  QCOMPARE(exit->text(), QStringLiteral("&Exit"));
  // Button places are given on a 9600 by 7200 grid stretched to the card. On a 1280 by 960 card,
  // Print starts at x 880 and y 16, and Exit starts at x 1088 and is 162 wide. One pixel is
  // allowed for rounding.
  const double sx = card->width() / 9600.0;
  const double sy = card->height() / 7200.0;
  QVERIFY(qAbs(print->x() - 6600 * sx) <= 1 && qAbs(exit->x() - 8160 * sx) <= 1);
  QVERIFY(qAbs(print->y() - 120 * sy) <= 1 && qAbs(exit->width() - 1215 * sx) <= 1);
  QVERIFY(qAbs(exit->height() - 1000 * sy) <= 1);
  // The card is laid out on the whole screen.
  QVERIFY(card->isMaximized() || card->width() > 600);
  card->close();
}

void ReportCardTest::card_music_plays_at_load() {
  set_tally(QStringLiteral("WORDS "), QStringLiteral("ant+"));
  // The listener has to exist before the card does, because the card is never shown here and the
  // tune must come from its construction.
  test::MusicListener music;
  results_form card(report_card_of(tally_, app_settings(), name_));
  QCOMPARE(music.played(), QStringList{folder_->file(QStringLiteral("report.mid"))});
}

void ReportCardTest::log_line_before_the_card_and_the_card_adds_none() {
  set_tally(QStringLiteral("WORDS "), QStringLiteral("ant+ bee-"));
  // The end of the play writes the line before the card shows it.
  QByteArray at_card;
  // The log is read while the card is still up, so a line written only on leaving would be missed
  // and fail the count.
  const QStringList seen =
      end_play(0, HallOfFameChoice::by_activity_kind(), [&](results_form&, const QStringList&) { at_card = folder_->read(kDataLogFileName); });
  QCOMPARE(seen, QStringList{QStringLiteral("results_form")});
  QCOMPARE(at_card.count('\n'), 1);
  QVERIFY(at_card.contains("Robin Smith"));
  // The run of spaces is part of the check, as it holds the log's columns in place. One of two
  // words right gives the 50%.
  QVERIFY(at_card.contains("WORDS              50%"));
  // Leaving the card has added nothing to what was there while it was shown.
  QCOMPARE(folder_->read(kDataLogFileName), at_card);
  const QByteArray first = at_card;

  // The card itself, shown and printed, adds no line.
  auto card = open_card();
  QVERIFY(card);
  QCOMPARE(folder_->read(kDataLogFileName), first);
  // Away and back: a question box takes the focus and gives it back.
  {
    // Nothing has been printed yet, so exit_card asks, and No keeps the card open.
    test::ModalAnswerer answerer({QStringLiteral("&No")});
    card->exit_card();
    QCOMPARE(answerer.answered(), 1);
  }
  QVERIFY(card->isVisible());
  card->activateWindow();
  QTest::qWait(100);
  // Printing twice: the second time asks first.
  {
    // No answers are prepared, and a count of zero afterwards shows that no message box came up.
    test::ModalAnswerer answerer;
    card->print_card();
    QCOMPARE(answerer.answered(), 0);
  }
  QVERIFY(card->report_printed());
  // Removal succeeds only if the first printout wrote the file. With it gone, the file's presence
  // tells below whether each further request really printed.
  QVERIFY(QFile::remove(folder_->file(QStringLiteral("card.pdf"))));
  {
    test::ModalAnswerer answerer({QStringLiteral("&No")});
    card->print_card();
    QCOMPARE(answerer.texts(),
             QStringList{QStringLiteral("You have already printed a report card. Do you want to print another?")});
    QCOMPARE(answerer.titles(), QStringList{QStringLiteral("Tallamor ")});
  }
  // A No must stop before the printer is touched, so the file stays absent.
  QVERIFY(!QFile::exists(folder_->file(QStringLiteral("card.pdf"))));
  {
    test::ModalAnswerer answerer({QStringLiteral("&Yes")});
    card->print_card();
    QCOMPARE(answerer.answered(), 1);
  }
  QVERIFY(QFile::exists(folder_->file(QStringLiteral("card.pdf"))));
  QCOMPARE(folder_->read(kDataLogFileName), first);
  // Printed: Exit closes at once.
  test::ModalAnswerer answerer;
  QTest::mouseClick(card->exit_button(), Qt::LeftButton);
  QCOMPARE(answerer.answered(), 0);
  QVERIFY(!card->isVisible());
}

void ReportCardTest::disabled_log_is_not_touched() {
  app_settings().data_log_disabled = kOn;
  set_tally(QStringLiteral("WORDS "), QStringLiteral("ant+"));
  bool card_shown = false;
  const QStringList seen = end_play(0, HallOfFameChoice::by_activity_kind(), [&](results_form& card, const QStringList&) {
    // A null pointer means the text is missing, so the flag also proves that the score was drawn.
    card_shown = find_text(card.card_texts(), QStringLiteral(" Score =  100 %     "));
  });
  QCOMPARE(seen, QStringList{QStringLiteral("results_form")});
  QVERIFY(card_shown);
  // Disabled means that the file is not even created, rather than left empty.
  QVERIFY(!QFile::exists(folder_->file(kDataLogFileName)));
}

void ReportCardTest::log_failure_is_reported_and_the_card_goes_on() {
  // A folder that bears the log's name makes opening it for writing fail.
  QVERIFY(QDir(folder_->path()).mkdir(kDataLogFileName));
  set_tally(QStringLiteral("WORDS "), QStringLiteral("ant+"));
  // The error box comes before the card, which then shows as usual.
  QStringList boxes_before_card;
  bool card_shown = false;
  const QStringList seen = end_play(
      0, HallOfFameChoice::by_activity_kind(),
      [&](results_form& card, const QStringList& boxes) {
        boxes_before_card = boxes;
        card_shown = card.isVisible() && find_text(card.card_texts(), QStringLiteral(" Score =  100 %     "));
      },
      1);
  QCOMPARE(seen, QStringList{QStringLiteral("results_form")});
  QCOMPARE(boxes_before_card.size(), 1);
  // Only the fixed beginning is compared; the rest of the message is left open.
  QVERIFY(boxes_before_card[0].startsWith(QStringLiteral("Data Log Write Error  ")));
  QVERIFY(card_shown);
}

void ReportCardTest::printout_data() {
  QTest::addColumn<QString>("title");
  QTest::addColumn<QString>("words");
  QTest::addColumn<QString>("name");
  QTest::addColumn<int>("flash_delay");  // 0: Word View
  QTest::addColumn<QStringList>("in_order");
  QTest::addColumn<QStringList>("absent");
  // The same function that words the date for the card is used here, so the rows do not depend on
  // its format.
  const QString date = card_date_text(QDate::currentDate());
  // Two of four words are right, hence 50 %. On paper the star stands apart from its word, unlike
  // on the screen card.
  QTest::newRow("words, flash delay 12")
      << QStringLiteral("WORDS ") << QStringLiteral("ant+ bee+* cow- dog-*") << QStringLiteral("Robin Smith") << 12
      << QStringList{QStringLiteral("TALLAMOR - WORDS - REPORT CARD - ") + date,
                     QStringLiteral("Words Spelled Correctly (* needed hint)"), QStringLiteral("ant"),
                     QStringLiteral("bee *"), QStringLiteral("Misspelled Words (* hint given before first attempt)"),
                     QStringLiteral("cow"), QStringLiteral("dog *"), QStringLiteral("Score = 50 %"),
                     QStringLiteral("Option Setting = Flash Word / 12 Second(s)"),
                     QStringLiteral("Spelling List: ") + kListPath, QStringLiteral("Robin Smith")}
      << QStringList{};
  QTest::newRow("all right, word view")
      << QStringLiteral("SENTENCE CORRECT ") << QStringLiteral("ant+ bee+ cow+") << QStringLiteral("Robin Smith") << 0
      << QStringList{QStringLiteral("TALLAMOR - SENTENCE CORRECT - REPORT CARD - ") + date,
                     QStringLiteral("Words Spelled Correctly (* needed hint)"), QStringLiteral("Score = 100 %"),
                     QStringLiteral("Option Setting = Word View"), QStringLiteral("Spelling List: ") + kListPath}
      << QStringList{QStringLiteral("Misspelled")};
  // The heading is followed at once by the first word, which shows that the hint legend is left
  // out and not merely moved.
  QTest::newRow("Word Search")
      << QStringLiteral("WORD SEARCH ") << QStringLiteral("ant+ bee+ cow+") << QStringLiteral("Robin Smith") << 0
      << QStringList{QStringLiteral("TALLAMOR - WORD SEARCH - REPORT CARD - ") + date,
                     QStringLiteral("Words Spelled Correctly ant"), QStringLiteral("3 Words - 18 Attempts - 4 Hint(s)"),
                     QStringLiteral("Spelling List: ") + kListPath, QStringLiteral("Robin Smith")}
      << QStringList{QStringLiteral("needed hint"), QStringLiteral("Option Setting"), QStringLiteral("Score")};
}

void ReportCardTest::printout() {
  QFETCH(QString, title);
  QFETCH(QString, words);
  QFETCH(QString, name);
  QFETCH(int, flash_delay);
  QFETCH(QStringList, in_order);
  QFETCH(QStringList, absent);
  set_tally(title, words, 18, 4);
  name_ = name;
  if (flash_delay > 0) {
    // Flash Word takes the place of Word View, so one is switched off as the other goes on. This
    // has to happen before open_card, which reads the settings when it builds the card.
    app_settings().word_view = kOff;
    app_settings().flash_word = kOn;
    app_settings().flash_delay = static_cast<std::int16_t>(flash_delay);
  }
  auto card = open_card();
  QVERIFY(card);
  // The notice comes up while the card prints, without OK, with its picture.
  QString notice;
  bool ok_shown = true;
  bool picture_shown = false;
  test::ModalSteps script;
  script.on(QStringLiteral("prompt"), [&](QWidget* w) {
    auto* p = static_cast<prompt*>(w);
    notice = p->label()->text();
    ok_shown = p->ok_button()->isVisible();
    picture_shown = p->picture()->isVisible();
    return true;
  });
  QElapsedTimer clock;
  clock.start();
  QTest::mouseClick(card->print_button(), Qt::LeftButton);
  // The click returns only after the notice has run its two seconds, less a little slack, so the
  // PDF is read after printing has ended.
  QVERIFY(clock.elapsed() >= 1900);
  QCOMPARE(notice, QStringLiteral("Printing..."));
  QVERIFY(!ok_shown);
  QVERIFY(picture_shown);
  QVERIFY(card->report_printed());

  const QString text = test::pdf_text(folder_->file(QStringLiteral("card.pdf")));
  QVERIFY2(!text.isEmpty(), "pdftotext gave no text");
  // Each part is looked for only after the end of the one before, which proves the order as well
  // as the presence. A part of 11 letters found at 40 moves the next search to 51.
  qsizetype at = 0;
  for (const QString& part : in_order) {
    const qsizetype found = text.indexOf(part, at);
    QVERIFY2(found >= 0, qPrintable(part + QStringLiteral(" not found after ") + QString::number(at) +
                                    QStringLiteral(" in: ") + text));
    at = found + part.size();
  }
  for (const QString& part : absent) QVERIFY2(!text.contains(part), qPrintable(part));
  card->close();
}

void ReportCardTest::exit_before_printing_asks_with_no_preselected() {
  set_tally(QStringLiteral("WORDS "), QStringLiteral("ant+"));
  auto card = open_card();
  QVERIFY(card);
  {
    // An empty answer takes whichever button is preselected. The card staying open afterwards
    // shows that this is No.
    test::ModalAnswerer answerer({QString()});  // the preselected button
    QTest::mouseClick(card->exit_button(), Qt::LeftButton);
    QCOMPARE(answerer.texts(), QStringList{QStringLiteral("Do you want to exit before printing a report card?")});
    QCOMPARE(answerer.titles(), QStringList{QStringLiteral("Tallamor ")});
  }
  QVERIFY(card->isVisible());
  {
    test::ModalAnswerer answerer({QStringLiteral("&Yes")});
    QTest::mouseClick(card->exit_button(), Qt::LeftButton);
    QCOMPARE(answerer.answered(), 1);
  }
  QVERIFY(!card->isVisible());
  // Leaving by way of Exit and Yes ends the dialog as accepted.
  QCOMPARE(card->result(), int(QDialog::Accepted));
  // The close box leaves at once, unasked.
  auto second = open_card();
  QVERIFY(second);
  test::ModalAnswerer answerer;
  second->close();
  QVERIFY(!second->isVisible());
  QCOMPARE(answerer.answered(), 0);
}

void ReportCardTest::printer_failure_is_reported_and_counts_as_printed() {
  set_tally(QStringLiteral("WORDS "), QStringLiteral("ant+"));
  // The parent folder does not exist, so the printer cannot create its file. This replaces the
  // working name set in init.
  current_printer().setOutputFileName(folder_->file(QStringLiteral("no such folder/card.pdf")));
  auto card = open_card();
  QVERIFY(card);
  {
    test::ModalAnswerer answerer;
    card->print_card();
    QCOMPARE(answerer.texts(), QStringList{QStringLiteral("Unable to print to current printer!")});
    QCOMPARE(answerer.titles(), QStringList{QStringLiteral("Tallamor ")});
  }
  // A failed attempt still counts as a printout, and so exit_card further down closes the card
  // without asking.
  QVERIFY(card->report_printed());
  // No override cursor may be left behind when printing fails; Qt returns null when none is set.
  QVERIFY(QGuiApplication::overrideCursor() == nullptr);
  test::ModalAnswerer answerer;
  card->exit_card();
  QCOMPARE(answerer.answered(), 0);
  QVERIFY(!card->isVisible());
}

void ReportCardTest::without_a_printer_the_card_goes_to_a_chosen_pdf() {
  // With a real printer installed the file dialog is not the expected route, so the test does not
  // apply.
  if (system_has_printer()) QSKIP("this system has a printer");
  set_tally(QStringLiteral("WORDS "), QStringLiteral("ant+ bee-"));
  // Removes the file name given by init; with a name in place, no dialog would come up.
  current_printer().setOutputFileName(QString());
  auto card = open_card();
  QVERIFY(card);
  const QString chosen = folder_->file(QStringLiteral("chosen.pdf"));
  {
    // Cancelling the file dialog prints nothing and asks nothing more.
    test::ModalSteps script;
    script.on(QStringLiteral("print_to_file_dialog"), [](QWidget* w) {
      static_cast<QDialog*>(w)->reject();
      return true;
    });
    card->print_card();
    QCOMPARE(script.remaining(), 0);
  }
  // Cancelling differs from a printer failure: the card still counts as not printed.
  QVERIFY(!card->report_printed());
  {
    test::ModalSteps script;
    script.on(QStringLiteral("print_to_file_dialog"), [&](QWidget* w) {
      auto* dialog = static_cast<QFileDialog*>(w);
      // The name is typed into the dialog's name box, in the program folder
      // where the dialog opens.
      auto* name_box = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
      if (!name_box) return false;
      // Selecting everything first lets a repeated step replace the typed name instead of adding
      // to it.
      name_box->selectAll();
      QTest::keyClicks(name_box, QFileInfo(chosen).fileName());
      // The full path is compared, so this also checks that the dialog opened in the program
      // folder, since only the bare file name was typed.
      if (dialog->selectedFiles() != QStringList{chosen}) return false;
      // accept is protected in QFileDialog, so it is called by name through the meta-object.
      QMetaObject::invokeMethod(dialog, "accept");
      return true;
    });
    card->print_card();
    QCOMPARE(script.remaining(), 0);
  }
  QVERIFY(card->report_printed());
  // One of two words is right, hence 50 %. On failure the message lists the files that are in the
  // folder.
  QVERIFY2(test::pdf_text(chosen).contains(QStringLiteral("Score = 50 %")),
           qPrintable(QDir(folder_->path()).entryList().join(QLatin1Char(','))));
  // The next printout asks again rather than overwrite that file.
  QVERIFY(current_printer().outputFileName().isEmpty());
  card->close();
}

void ReportCardTest::end_of_activity_runs_hall_of_fame_then_card() {
  // Ten words all marked wrong, with 8 attempts so far. The ending is expected to count every word
  // as found and as a further attempt.
  set_tally(QStringLiteral("WORD SEARCH "), QStringLiteral("ant- bee- cow- dog- elk- fox- gnu- hen- ibis- jay-"), 8, 4);
  // Must follow set_tally, which replaces the whole tally.
  tally_.activity_kind = ActivityKind::WordSearch;
  test::MusicListener music;
  test::ModalAnswerer answerer({QStringLiteral("&Yes")});
  QStringList card_texts;
  test::ModalSteps script;
  script
      .on(QStringLiteral("hf_input"),
          [](QWidget* w) {
            auto* entry = static_cast<hf_input*>(w);
            // Typed in small letters on purpose; the table is expected to hold capitals.
            QTest::keyClicks(entry->name_box(), QStringLiteral("ab"));
            QTest::mouseClick(entry->ok_button(), Qt::LeftButton);
            return true;
          })
      .on(QStringLiteral("hall_of_fame"),
          [](QWidget* w) {
            auto* window = static_cast<hall_of_fame_form*>(w);
            // The window's OK is clicked only once its layout is done; until then the step is
            // tried again.
            if (!window->laid_out()) return false;
            QTest::mouseClick(window->ok_button(), Qt::LeftButton);
            return true;
          })
      .on(QStringLiteral("results_form"), [&](QWidget* w) {
        auto* card = static_cast<results_form*>(w);
        if (!card->card_shown()) return false;
        card_texts = all_texts(card->card_texts());
        QTest::mouseClick(card->exit_button(), Qt::LeftButton);
        return true;
      });
  QWidget activity;
  // init left the hall of fame in its default state, so 850 on the clock earns a place and brings
  // up the name entry.
  end_activity(&activity, tally_, app_settings(), name_, 850, HallOfFameChoice(ActivityKind::WordSearch));
  QCOMPARE(script.remaining(), 0);
  QCOMPARE(script.seen(), (QStringList{QStringLiteral("hf_input"), QStringLiteral("hall_of_fame"),
                                       QStringLiteral("results_form")}));
  // Word Search: every word counts as found, each one an attempt.
  QCOMPARE(tally_.search_attempts, 18);
  QCOMPARE(tally_.clock_left, 850);
  QVERIFY(card_texts.contains(QStringLiteral(" 10 Words - 18 Attempts - 4 Hint(s)     ")));
  // The clock left over is the score, and this entry stands in the first place.
  const HallOfFameEntry& first = hall_of_fame().of(ActivityKind::WordSearch)[0];
  QCOMPARE(first.player_name, QStringLiteral("AB"));
  QCOMPARE(int(first.score), 850);
  QCOMPARE(first.words_label, QStringLiteral("10 Words"));
  // The order of the tunes confirms the order of the windows, with one tune for each.
  QCOMPARE(music.played(), (QStringList{folder_->file(QStringLiteral("hall_of.mid")),
                                        folder_->file(QStringLiteral("report.mid"))}));
  // Word Search has no percentage, so the log holds n/a in that column.
  QVERIFY(folder_->read(kDataLogFileName).contains("WORD SEARCH       n/a           "));
}

void ReportCardTest::end_of_activity_without_a_place_shows_only_the_card() {
  set_tally(QStringLiteral("SENTENCE COMPLETE "), QStringLiteral("ant+ bee+"));
  tally_.activity_kind = ActivityKind::SentenceComplete;
  // Every place is filled with 700, the very score this play will reach. A tie must not earn a
  // place, so no name is asked for.
  for (HallOfFameEntry& e : hall_of_fame().of(ActivityKind::SentenceComplete)) e = {QStringLiteral("X"), 700, {}};
  test::MusicListener music;
  test::ModalAnswerer answerer({QStringLiteral("&Yes")});
  test::ModalSteps script;
  script.on(QStringLiteral("results_form"), [](QWidget* w) {
    auto* card = static_cast<results_form*>(w);
    if (!card->card_shown()) return false;
    QTest::mouseClick(card->exit_button(), Qt::LeftButton);
    return true;
  });
  QWidget activity;
  // The kind set in the tally selects the table, so it has to be the one filled above.
  end_activity(&activity, tally_, app_settings(), name_, 700, HallOfFameChoice::by_activity_kind());
  QCOMPARE(script.remaining(), 0);
  QCOMPARE(script.seen().first(), QStringLiteral("results_form"));
  QVERIFY(!script.seen().contains(QStringLiteral("hf_input")));
  QCOMPARE(music.played(), QStringList{folder_->file(QStringLiteral("report.mid"))});
  // The tenth place still holds its score after the play.
  QCOMPARE(hall_of_fame().of(ActivityKind::SentenceComplete)[9].score, std::int16_t(700));
}

QTEST_MAIN(ReportCardTest)
#include "tst_report_card.moc"
