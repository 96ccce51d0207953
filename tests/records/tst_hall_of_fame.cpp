// The Hall of Fame: who wins a place, the name entry, the window with its
// plates and flags, and clearing the tables.
#include <QtTest>
#include <QImage>
#include <QLabel>
#include <QMap>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

#include "access/signed_in_name.h"
#include "core/app_settings.h"
#include "core/colour_contrast.h"
#include "core/picture_box.h"
#include "records/activity_tally.h"
#include "records/hall_of_fame_form.h"
#include "records/hall_of_fame_rules.h"
#include "records/hf_input.h"
#include "records_test_support.h"
#include "test_support.h"

using namespace tallamor;

namespace {

// Fills the ranks from the top and names the entries R1, R2 and so on by position, so a test can
// tell which entry moved even among equal scores. Ranks beyond the list keep their empty default;
// the list must not be longer than the table.
HallOfFameRanks table_of(const QList<int>& scores) {
  HallOfFameRanks table;
  for (int i = 0; i < scores.size(); ++i)
    table[i] = {QStringLiteral("R%1").arg(i + 1), static_cast<std::int16_t>(scores[i]), QStringLiteral("5 Words")};
  return table;
}

QList<int> scores_of(const HallOfFameRanks& table) {
  QList<int> scores;
  for (const HallOfFameEntry& e : table) scores << e.score;
  return scores;
}

}  // namespace

// The tests work on the program's own shared settings, tables and signed-in name, not on copies.
// They go from the ranking rules and the name entry to hall_of_fame_check, which joins both to the
// window, and then to the window by itself.
class HallOfFameTest : public QObject {
  Q_OBJECT
 private slots:
  void init();
  void cleanup();
  void place_data();
  void place();
  void plate_text_data();
  void plate_text();
  void reset_data();
  void reset();
  void initials_entry();
  void full_name_entry();
  void name_entry_refuses_the_double_quote_data();
  void name_entry_refuses_the_double_quote();
  void check_with_a_place();
  void check_without_a_place();
  void window_plates_and_heading();
  void window_from_the_menu_for_an_activity_never_played();
  void flags();
  void trophy();
  void heading_drawn_whole();

 private:
  std::unique_ptr<test::ProgramFolderFixture> folder_;
  std::unique_ptr<hall_of_fame_form> open_window(ActivityKind kind);
};

// Qt Test runs this before each test and before each row of a data table, so every run starts with
// a fixture folder of its own, default settings, empty tables and nobody signed in. The shared
// activity_tally() is not reset here.
void HallOfFameTest::init() {
  folder_ = std::make_unique<test::ProgramFolderFixture>();
  run_time().ProgramFolder = folder_->path();
  app_settings() = AppSettings{};
  hall_of_fame() = HallOfFameTable{};
  signed_in_name().clear();
}

void HallOfFameTest::cleanup() { folder_.reset(); }

// Gives back a window only once its layout is done; after 5 seconds without one the result is
// null, which callers must check before use.
std::unique_ptr<hall_of_fame_form> HallOfFameTest::open_window(ActivityKind kind) {
  auto window = std::make_unique<hall_of_fame_form>(kind);
  window->show();
  if (!QTest::qWaitFor([&] { return window->laid_out(); }, 5000)) return nullptr;
  return window;
}

// A score takes the index of the first entry with a strictly lower score. All the rows follow from
// this, as empty places count as 0: a tie goes below its equals, and 0 or a tie with the whole
// table finds no place.
void HallOfFameTest::place_data() {
  QTest::addColumn<QList<int>>("before");
  QTest::addColumn<int>("score");
  QTest::addColumn<int>("rank");  // index, -1 for no place
  QTest::addColumn<QList<int>>("after");
  QTest::newRow("empty table, 850 takes rank 1") << QList<int>{} << 850 << 0
                                                 << QList<int>{850, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  QTest::newRow("0 never qualifies") << QList<int>{} << 0 << -1 << QList<int>{0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
  QTest::newRow("a full table of 700s, a tie wins nothing")
      << QList<int>{700, 700, 700, 700, 700, 700, 700, 700, 700, 700} << 700 << -1
      << QList<int>{700, 700, 700, 700, 700, 700, 700, 700, 700, 700};
  // 800 passes 900 and both 800s and stops at 700, index 3; 700 moves to index 4 and fills an
  // empty place, so no score is lost.
  QTest::newRow("a tie goes below") << QList<int>{900, 800, 800, 700} << 800 << 3
                                    << QList<int>{900, 800, 800, 800, 700, 0, 0, 0, 0, 0};
  QTest::newRow("between rank 9 and 10 replaces rank 10")
      << QList<int>{950, 900, 850, 800, 750, 700, 650, 600, 550, 500} << 520 << 9
      << QList<int>{950, 900, 850, 800, 750, 700, 650, 600, 550, 520};
  QTest::newRow("a new best pushes rank 10 out")
      << QList<int>{950, 900, 850, 800, 750, 700, 650, 600, 550, 500} << 999 << 0
      << QList<int>{999, 950, 900, 850, 800, 750, 700, 650, 600, 550};
}

void HallOfFameTest::place() {
  QFETCH(QList<int>, before);
  QFETCH(int, score);
  QFETCH(int, rank);
  QFETCH(QList<int>, after);
  HallOfFameRanks table = table_of(before);
  const HallOfFameRanks old = table;
  QCOMPARE(hall_of_fame_rank(table, score), rank);
  // Called with rank -1 as well: the insertion must then leave the table as it was, which the
  // comparison of the scores checks.
  insert_hall_of_fame_entry(table, rank, QStringLiteral("NEW"), score, 12);
  QCOMPARE(scores_of(table), after);
  if (rank < 0) return;
  // Whole entries move down; the new one carries its name and words label.
  for (int i = 0; i < rank; ++i) QCOMPARE(table[i], old[i]);
  QCOMPARE(table[rank].player_name, QStringLiteral("NEW"));
  QCOMPARE(table[rank].words_label, QStringLiteral("12 Words"));
  for (int i = rank + 1; i < kHallOfFameRanks; ++i) QCOMPARE(table[i], old[i - 1]);
}

void HallOfFameTest::plate_text_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<int>("score");
  QTest::addColumn<QString>("label");
  QTest::addColumn<QString>("text");
  QTest::newRow("an entry") << QStringLiteral("JO") << 850 << QStringLiteral("12 Words")
                            << QStringLiteral("JO\n 850 - 12 Words");
  // An unused entry shows its 0 alone, without the dash or a words label. The next row has no name
  // either, but its score and label still appear.
  QTest::newRow("an empty entry") << QString() << 0 << QString() << QStringLiteral("\n 0");
  QTest::newRow("an empty name is kept") << QString() << 5 << QStringLiteral("3 Words") << QStringLiteral("\n 5 - 3 Words");
}

void HallOfFameTest::plate_text() {
  QFETCH(QString, name);
  QFETCH(int, score);
  QFETCH(QString, label);
  QFETCH(QString, text);
  // The qualified name is needed because inside the class plate_text means the test slot, which
  // hides the function.
  QCOMPARE(tallamor::plate_text({name, static_cast<std::int16_t>(score), label}), text);
}

// Clearing takes two Yes answers. A No to the first question ends it without the second, so the
// number of questions differs from row to row.
void HallOfFameTest::reset_data() {
  QTest::addColumn<QStringList>("answers");
  QTest::addColumn<int>("questions");
  QTest::addColumn<bool>("cleared");
  QTest::newRow("No at once") << QStringList{QStringLiteral("&No")} << 1 << false;
  QTest::newRow("Yes, then No") << QStringList{QStringLiteral("&Yes"), QStringLiteral("&No")} << 2 << false;
  QTest::newRow("Yes twice") << QStringList{QStringLiteral("&Yes"), QStringLiteral("&Yes")} << 2 << true;
}

void HallOfFameTest::reset() {
  QFETCH(QStringList, answers);
  QFETCH(int, questions);
  QFETCH(bool, cleared);
  for (HallOfFameRanks& table : hall_of_fame().tables) table = table_of({900, 800, 700});
  test::ModalAnswerer answerer(answers);
  QCOMPARE(reset_hall_of_fame(), cleared);
  QCOMPARE(answerer.answered(), questions);
  QCOMPARE(answerer.texts()[0],
           QStringLiteral("Reset Hall of Fame?\r\n\r\nEliminate ALL Hall of Fame records?"));
  if (questions > 1)
    QCOMPARE(answerer.texts()[1], QStringLiteral("Do you really want to Eliminate ALL Hall of Fame records?"));
  for (const QString& title : answerer.titles()) QCOMPARE(title, QStringLiteral("Reset Hall of Fame"));
  // After clearing, empty() is true for every place. Without it, indexes 0 to 2 still hold 900,
  // 800 and 700, and only those from 3 on are empty, as they were before.
  for (const HallOfFameRanks& table : hall_of_fame().tables)
    for (int i = 0; i < kHallOfFameRanks; ++i) QCOMPARE(table[i].empty(), cleared || i >= 3);
}

void HallOfFameTest::initials_entry() {
  // With false the window asks for initials, and the name handed in is not offered: the box starts
  // empty.
  hf_input entry(false, QStringLiteral("Robin"), nullptr);
  entry.show();
  QVERIFY(QTest::qWaitForWindowActive(&entry));
  QCOMPARE(entry.windowTitle(), QStringLiteral("You Did It!"));
  QCOMPARE(entry.request_label()->text(), QStringLiteral("Please enter your initials for the Hall of Fame"));
  QVERIFY(entry.name_box()->text().isEmpty());
  // Focus can arrive a little after the window becomes active, so it is waited for before keys are
  // sent.
  QTRY_VERIFY(entry.name_box()->hasFocus());
  // The third key finds no room: the box takes two characters and turns them into capitals.
  QTest::keyClicks(entry.name_box(), QStringLiteral("jqx"));
  QCOMPARE(entry.name_box()->text(), QStringLiteral("JQ"));
  QTest::keyClick(entry.name_box(), Qt::Key_Return);
  QVERIFY(!entry.isVisible());
  QCOMPARE(entry.name(), QStringLiteral("JQ"));
}

void HallOfFameTest::full_name_entry() {
  hf_input entry(true, QStringLiteral("Robin Smith"), nullptr);
  entry.show();
  QVERIFY(QTest::qWaitForWindowActive(&entry));
  QCOMPARE(entry.request_label()->text(), QStringLiteral("Please enter your name for the Hall of Fame"));
  QCOMPARE(entry.name_box()->text(), QStringLiteral("ROBIN SMITH"));
  QCOMPARE(entry.name_box()->selectedText(), QStringLiteral("ROBIN SMITH"));
  QCOMPARE(entry.name_box()->maxLength(), 25);
  // Typing replaces the offered name; blanks at the ends are dropped.
  QTest::keyClicks(entry.name_box(), QStringLiteral(" mary-ann o'neill "));
  QCOMPARE(entry.name_box()->text(), QStringLiteral(" MARY-ANN O'NEILL "));
  QTest::mouseClick(entry.ok_button(), Qt::LeftButton);
  // The box keeps the outer blanks as typed; name() is what drops them.
  QCOMPARE(entry.name(), QStringLiteral("MARY-ANN O'NEILL"));

  // At most 25 characters.
  hf_input longer(true, QString(), nullptr);
  longer.show();
  QVERIFY(QTest::qWaitForWindowActive(&longer));
  // 26 letters and 4 digits are typed; the 25 characters kept end at Y.
  QTest::keyClicks(longer.name_box(), QStringLiteral("abcdefghijklmnopqrstuvwxyz0123"));
  QCOMPARE(longer.name_box()->text(), QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXY"));
  QTest::keyClick(longer.name_box(), Qt::Key_Return);

  // Nobody signed in: an empty box, and an empty name is accepted.
  hf_input empty(true, QString(), nullptr);
  empty.show();
  QVERIFY(QTest::qWaitForWindowActive(&empty));
  QVERIFY(empty.name_box()->text().isEmpty());
  QTest::keyClick(empty.name_box(), Qt::Key_Return);
  QCOMPARE(empty.name(), QString());
}

// A quote can come in by key or with the offered name, and it must be dropped both ways. The third
// row types nothing, so it tests the second way alone.
void HallOfFameTest::name_entry_refuses_the_double_quote_data() {
  QTest::addColumn<bool>("full_name");
  QTest::addColumn<QString>("offered");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("shown");
  // The quotes must not use up the room for two characters: quote, a, quote, b gives AB.
  QTest::newRow("initials") << false << QString() << QStringLiteral("\"a\"b") << QStringLiteral("AB");
  QTest::newRow("full name") << true << QString() << QStringLiteral("jo \"jj\" lee") << QStringLiteral("JO JJ LEE");
  QTest::newRow("offered name") << true << QStringLiteral("Ro\"bin") << QString() << QStringLiteral("ROBIN");
}

void HallOfFameTest::name_entry_refuses_the_double_quote() {
  QFETCH(bool, full_name);
  QFETCH(QString, offered);
  QFETCH(QString, typed);
  QFETCH(QString, shown);
  hf_input entry(full_name, offered, nullptr);
  entry.show();
  QVERIFY(QTest::qWaitForWindowActive(&entry));
  QTRY_VERIFY(entry.name_box()->hasFocus());
  QTest::keyClicks(entry.name_box(), typed);
  QCOMPARE(entry.name_box()->text(), shown);
  // The cursor stays where the next letter goes.
  if (!typed.isEmpty()) {
    // Done only after typing: an untouched offered name is still selected, and a key would act on
    // that selection.
    QTest::keyClick(entry.name_box(), Qt::Key_QuoteDbl, Qt::ShiftModifier);
    QCOMPARE(entry.name_box()->text(), shown);
    QCOMPARE(entry.name_box()->cursorPosition(), shown.size());
  }
  QTest::keyClick(entry.name_box(), Qt::Key_Return);
  QCOMPARE(entry.name(), shown);
}

void HallOfFameTest::check_with_a_place() {
  // A play of 12 words by Robin, with full names typed.
  hall_of_fame().of(ActivityKind::JoinLetters) = table_of({900, 800, 800, 700});
  test::MusicListener music;
  QString plate_1_4;
  test::ModalSteps script;
  // hall_of_fame_check does not return until both windows have been answered, so the steps for the
  // name entry and for the window must be set up before the call.
  script
      .on(QStringLiteral("hf_input"),
          [](QWidget* w) {
            QTest::keyClick(static_cast<hf_input*>(w)->name_box(), Qt::Key_Return);  // the offered name
            return true;
          })
      .on(QStringLiteral("hall_of_fame"), [&](QWidget* w) {
        auto* window = static_cast<hall_of_fame_form*>(w);
        // The step answers false until the layout is done; the plate is read and OK clicked only
        // on a later try.
        if (!window->laid_out()) return false;
        plate_1_4 = window->plate_label(3)->text();
        QTest::mouseClick(window->ok_button(), Qt::LeftButton);
        return true;
      });
  // The play is given as the number of words, the signed-in name and whether full names are asked
  // for; the first becomes the "12 Words" label.
  QVERIFY(hall_of_fame_check(800, ActivityKind::JoinLetters, {12, QStringLiteral("Robin"), true}, nullptr));
  QCOMPARE(script.remaining(), 0);
  QCOMPARE(plate_1_4, QStringLiteral("ROBIN\n 800 - 12 Words"));
  QCOMPARE(scores_of(hall_of_fame().of(ActivityKind::JoinLetters)), (QList<int>{900, 800, 800, 800, 700, 0, 0, 0, 0, 0}));
  // The path lies in the program folder and is listed once, so the music was started exactly one
  // time.
  QCOMPARE(music.played(), QStringList{folder_->file(QStringLiteral("hall_of.mid"))});
  QCOMPARE(activity_tally().activity_kind, ActivityKind::JoinLetters);
  QVERIFY(QGuiApplication::overrideCursor() == nullptr);
}

// 700 ties with a full table, and 0 does not qualify even in an empty one. Both must change
// nothing: no window, no music, no altered table.
void HallOfFameTest::check_without_a_place() {
  hall_of_fame().of(ActivityKind::Words) = table_of({700, 700, 700, 700, 700, 700, 700, 700, 700, 700});
  const HallOfFameTable before = hall_of_fame();
  test::MusicListener music;
  test::ModalSteps script;
  QVERIFY(!hall_of_fame_check(700, ActivityKind::Words, {}, nullptr));
  QVERIFY(!hall_of_fame_check(0, ActivityKind::SentenceCorrect, {}, nullptr));
  // Gives a window that would be opened from the event loop the time to appear before the script
  // is asked what it saw.
  QTest::qWait(100);
  QVERIFY(script.seen().isEmpty());
  QVERIFY(music.played().isEmpty());
  QVERIFY(hall_of_fame() == before);
}

void HallOfFameTest::window_plates_and_heading() {
  hall_of_fame().of(ActivityKind::WordSearch) = table_of({900, 800, 700, 600, 500, 400, 300, 200, 100, 50});
  // Built here and not by open_window(), as the state before the layout is checked first.
  auto window = std::make_unique<hall_of_fame_form>(ActivityKind::WordSearch);
  // Nothing shows before the layout.
  QVERIFY(!window->plate_label(0)->isVisible());
  window->show();
  QTRY_VERIFY(window->laid_out());
  QCOMPARE(window->windowTitle(), QStringLiteral("Hall Of Fame"));
  QCOMPARE(window->heading(), QStringLiteral("Word Search Hall Of Fame"));
  // The heading, read back from the screen: its letters stand in a colour
  // that can be read on the brown, over a shadow.
  const QImage shot = window->grab(QRect(0, 0, window->width() / 2, 80)).toImage();
  // Counts each exact colour in the picture, with every pixel made opaque so that it compares
  // equal to the colour constants. Pixels mixed by antialiasing count as other colours, so the
  // checks ask for least numbers and not exact ones.
  QMap<QRgb, int> seen;
  for (int y = 0; y < shot.height(); ++y)
    for (int x = 0; x < shot.width(); ++x) ++seen[shot.pixel(x, y) | 0xff000000];
  QVERIFY2(seen.value(HallOfFameColours::heading) > 300, qPrintable(QString::number(seen.value(HallOfFameColours::heading))));
  QVERIFY(seen.value(HallOfFameColours::heading_shadow) > 50);
  QVERIFY(seen.value(HallOfFameColours::background) > shot.width() * 20);
  QVERIFY(contrast_ratio(QColor(HallOfFameColours::heading), QColor(HallOfFameColours::background)) >= 4.5);
  QCOMPARE(window->plate_label(0)->text(), QStringLiteral("R1\n 900 - 5 Words"));
  QCOMPARE(window->plate_label(9)->text(), QStringLiteral("R10\n 50 - 5 Words"));
  // Ranks 1-5 down the left half, 6-10 down the right half.
  for (int i = 0; i < 10; ++i) {
    QWidget* plate = window->plate_picture(i);
    QVERIFY(plate->isVisible() && window->plate_label(i)->isVisible());
    QCOMPARE(plate->x() < window->width() / 2, i <= 4);
    if (i % 5 != 0) QVERIFY(plate->y() > window->plate_picture(i - 1)->y());
    // Rank 6 stands level with rank 1, and so on down to 10 beside 5.
    if (i >= 5) QCOMPARE(plate->y(), window->plate_picture(i - 5)->y());
    QCOMPARE(window->plate_label(i)->x(), plate->x());
    QCOMPARE(window->plate_label(i)->width(), plate->width());
  }
  // The flags in two rows of twelve along the bottom, under everything else.
  QCOMPARE(window->flag(0)->y(), window->flag(11)->y());
  QVERIFY(window->flag(12)->y() > window->flag(0)->y());
  QCOMPARE(window->flag(12)->x(), window->flag(0)->x());
  QVERIFY(window->flag(11)->x() > window->flag(10)->x());
  QVERIFY(window->flag(0)->y() >= window->plate_picture(4)->geometry().bottom());
  QCOMPARE(window->country_label()->text(), QStringLiteral("Click A Flag"));
  QVERIFY(window->ok_button()->isVisible());
  QTest::mouseClick(window->ok_button(), Qt::LeftButton);
  QVERIFY(!window->isVisible());
}

void HallOfFameTest::window_from_the_menu_for_an_activity_never_played() {
  // init() does not reset the tally, so another kind is put in first; without it the last
  // comparison could pass on a value left by an earlier test.
  activity_tally().activity_kind = ActivityKind::Words;
  QStringList plates;
  QString heading;
  test::ModalSteps script;
  script.on(QStringLiteral("hall_of_fame"), [&](QWidget* w) {
    auto* window = static_cast<hall_of_fame_form*>(w);
    if (!window->laid_out()) return false;
    heading = window->heading();
    for (int i = 0; i < 10; ++i) plates << window->plate_label(i)->text();
    QTest::mouseClick(window->ok_button(), Qt::LeftButton);
    return true;
  });
  show_hall_of_fame(ActivityKind::SentenceComplete, nullptr);
  QCOMPARE(heading, QStringLiteral("Sentence Complete Hall Of Fame"));
  QCOMPARE(plates, QStringList(10, QStringLiteral("\n 0")));
  QCOMPARE(activity_tally().activity_kind, ActivityKind::SentenceComplete);
}

void HallOfFameTest::flags() {
  // Flags are counted from 0, picture files and music from 1: flag(4) shows flag5.svg and plays
  // "flg5", flag(21) goes with flag22.svg.
  folder_->write(QStringLiteral("flag5.svg"), test::tiny_svg(QStringLiteral("red")));
  folder_->write(QStringLiteral("flag22.svg"), test::tiny_svg(QStringLiteral("blue")));
  folder_->write(QStringLiteral("flag_pointer.svg"), test::tiny_svg(QStringLiteral("yellow")));
  test::MusicListener music;
  auto window = open_window(ActivityKind::Words);
  QVERIFY(window);
  QVERIFY(!window->pointer()->isVisible());
  QTest::mouseClick(window->flag(4), Qt::LeftButton);
  QCOMPARE(window->country_label()->text(), QStringLiteral("DENMARK"));
  QVERIFY(window->pointer()->isVisible());
  QCOMPARE(window->pointer()->geometry().topLeft(), window->flag(4)->geometry().topLeft());
  QCOMPARE(window->chosen_flag()->picture_path(), folder_->file(QStringLiteral("flag5.svg")));
  QCOMPARE(music.played(), QStringList{QStringLiteral("flg5")});
  // Clicking where the pointer lies still reaches the flag under it; another
  // flag moves the pointer on.
  QTest::mouseClick(window->flag(21), Qt::LeftButton);
  QCOMPARE(window->country_label()->text(), QStringLiteral("UNITED KINGDOM"));
  QCOMPARE(window->pointer()->geometry().topLeft(), window->flag(21)->geometry().topLeft());
  QCOMPARE(window->chosen_flag()->picture_path(), folder_->file(QStringLiteral("flag22.svg")));
  // A flag whose picture is missing still names its country and plays.
  QTest::mouseClick(window->flag(23), Qt::LeftButton);
  QCOMPARE(window->country_label()->text(), QStringLiteral("U. S. A."));
  QVERIFY(!window->chosen_flag()->has_picture());
  QCOMPARE(music.played(), (QStringList{QStringLiteral("flg5"), QStringLiteral("flg22"), QStringLiteral("flg24")}));
  QVERIFY(QGuiApplication::overrideCursor() == nullptr);
}

void HallOfFameTest::trophy() {
  {
    // No trophy picture: its place stays empty and the window works on.
    auto window = open_window(ActivityKind::Words);
    QVERIFY(window);
    QVERIFY(!window->trophy()->has_picture());
    QVERIFY(window->trophy()->width() > 0);
    QTest::mouseClick(window->flag(0), Qt::LeftButton);
    QCOMPARE(window->country_label()->text(), QStringLiteral("AUSTRALIA"));
  }
  // Written only after the first window is gone; the window opened next has to find it by itself.
  QImage picture(40, 80, QImage::Format_RGB32);
  picture.fill(Qt::yellow);
  QVERIFY(picture.save(folder_->file(QStringLiteral("trophy1.jpg"))));
  auto window = open_window(ActivityKind::Words);
  QVERIFY(window);
  QVERIFY(window->trophy()->has_picture());
  // Centred across, a quarter of the way down, the chosen flag below it.
  const QRect trophy = window->trophy()->geometry();
  QVERIFY(qAbs(trophy.center().x() - window->width() / 2) <= 1);
  QVERIFY(qAbs(trophy.y() - window->height() / 4) <= 1);
  QVERIFY(window->chosen_flag()->y() > trophy.bottom());
  QVERIFY(window->country_label()->y() > window->chosen_flag()->geometry().bottom());
  QVERIFY(window->ok_button()->y() > window->country_label()->y());
}

void HallOfFameTest::heading_drawn_whole() {
  // The heading's colour on the window spans the heading's whole ink as the
  // font draws it: the slanted first letter is not cut at the left edge,
  // however far it leans out of the place where its text starts.
  auto window = open_window(ActivityKind::Words);
  QVERIFY(window != nullptr);
  QCOMPARE(window->heading(), QStringLiteral("Words Hall Of Fame"));
  // This must stay the same face, size and style as the heading in the window, or the ink measured
  // here says nothing about it. The metrics take the window as their device to use its resolution.
  QFont font(QStringLiteral("Arial"));
  font.setPointSizeF(30);
  font.setBold(true);
  font.setItalic(true);
  const QFontMetrics metrics(font, window.get());
  // ink.left() is negative when the slanted first letter leans out to the left of its starting
  // point.
  const QRect ink = metrics.boundingRect(window->heading());
  const QImage image = window->grab().toImage().convertToFormat(QImage::Format_RGB32);
  // With no matching pixel, left stays at the width and right at -1, so the check right > left
  // fails below.
  int left = image.width();
  int right = -1;
  // Only the rows of one line of text are scanned, so yellow further down in the window does not
  // count.
  for (int y = 0; y < metrics.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      // The heading's yellow, with the edges that antialiasing mixes with
      // the background or the black shadow.
      const QColor c = image.pixelColor(x, y);
      if (c.red() > 150 && c.green() > 150 && c.blue() < 60) {
        left = std::min(left, x);
        right = std::max(right, x);
      }
    }
  }
  // The colour may start where the ink begins, or at the window edge if the ink would begin
  // outside it, with one pixel allowed: an ink.left() of 4 gives a lowest value of 3, and -3 gives
  // -1.
  QVERIFY(right > left && left >= std::max(0, ink.left()) - 1);
  // A heading cut at the left would be narrower than its ink; two pixels are allowed for edges too
  // faint to pass the colour test.
  QVERIFY2(right - left + 1 >= ink.width() - 2,
           qPrintable(QStringLiteral("drawn %1..%2, ink %3 wide").arg(left).arg(right).arg(ink.width())));
}

QTEST_MAIN(HallOfFameTest)
#include "tst_hall_of_fame.moc"
