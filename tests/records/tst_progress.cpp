// The data log read back: the line reader by table, lines cut across pieces,
// the chart's averages per day, week or month, the choice of a child and an
// activity, the bound on counted words; the Progress window over a log of
// several children (names, chart points, misspelled words, skipped lines, the
// printout read back from its PDF), a missing log, a log of random bytes, and
// a long log drawn as averages under the busy pointer.
#include <QComboBox>
#include <QGuiApplication>
#include <QRandomGenerator>
#include <QLabel>
#include <QPrinter>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

#include "core/app_settings.h"
#include "core/cp1252.h"
#include "core/printer_setup.h"
#include "records/activity_tally.h"
#include "records/data_log.h"
#include "records/data_log_reader.h"
#include "records/progress_chart.h"
#include "records/progress_form.h"
#include "test_support.h"

// Lets a ChartPeriod travel in the cells of a data table, which are QVariants. The macro has to
// stand outside any namespace and before the first use as a column.
Q_DECLARE_METATYPE(tallamor::ChartPeriod)

using namespace tallamor;

namespace {

// A record as the program writes it.
QString logged(QDate date, const QString& name, ActivityKind kind, int correct, int of, const QStringList& wrong,
               const QString& list = QStringLiteral("/home/teacher/lists/week 1.spl"), int flash = 0) {
  // The record goes through data_log_line, so the reader is tested on what the program itself
  // writes. The misspelled words take the first places, and the remaining places keep names such
  // as word2 and count as right.
  ActivityTally t;
  t.activity_title = activity_title_of(kind);
  t.activity_kind = kind;
  t.word_count = of;
  t.word_correct.assign(of, true);
  t.word_hinted.assign(of, false);
  for (int i = 0; i < of; ++i) t.words[i] = QStringLiteral("word%1").arg(i);
  for (int i = 0; i < wrong.size(); ++i) {
    t.words[i] = wrong[i];
    t.word_correct[i] = false;
    t.word_hinted[i] = (i == 0);  // the first one hinted: logged with a "*"
  }
  Q_ASSERT(of - wrong.size() == correct);
  AppSettings s;
  s.word_view = kOn;
  s.flash_word = flash > 0 ? kOn : kOff;
  s.flash_delay = static_cast<std::int16_t>(flash > 0 ? flash : 3);
  s.list_path = list;
  return data_log_line(t, s, name, date);
}

// Keeps the line breaks of the layout, so a phrase can be found only if it stands on one line. The
// text is empty if the tool does not start.
QString pdf_text(const QString& pdf) {
  QProcess p;
  p.start("pdftotext", {"-layout", pdf, "-"});
  p.waitForFinished(30000);
  return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

// The tests climb from single lines (read back, damaged, cut into pieces) over the sums of
// ProgressLog and the geometry of ChartScale to the whole progress_form reading a log file.
class ProgressTest : public QObject {
  Q_OBJECT
 private slots:
  void lines_read_back_data();
  void lines_read_back();
  void damaged_lines_are_skipped_data();
  void damaged_lines_are_skipped();
  void lines_cut_into_pieces_data();
  void lines_cut_into_pieces();
  void chart_period_by_span_data();
  void chart_period_by_span();
  void averages_per_period_data();
  void averages_per_period();
  void child_and_activity_chosen_data();
  void child_and_activity_chosen();
  void counted_words_are_bounded();
  void chart_scale_data();
  void chart_scale();
  void window_over_a_year_of_several_children();
  void missing_log_says_so();
  void random_bytes_say_how_many_lines_were_unreadable();
  void long_log_is_drawn_as_averages();

 private:
  QByteArray fixture_log() const;
};

// The activity column holds the number of the ActivityKind: Words 0, Sentence Complete 1, Word
// Scramble 2, Sentence Correct 3, Word Search 4, Join Letters 5. Changing the order of that
// enumeration breaks these rows and those of child_and_activity_chosen_data().
void ProgressTest::lines_read_back_data() {
  QTest::addColumn<QString>("line");
  QTest::addColumn<QString>("name");
  QTest::addColumn<int>("activity");
  QTest::addColumn<int>("score");
  QTest::addColumn<QString>("option");
  QTest::addColumn<QString>("path");
  QTest::addColumn<QStringList>("misspelled");
  const QDate d(2026, 3, 4);
  // The first wrong word is logged as "lake*"; it must read back without the star.
  QTest::newRow("words, two wrong") << logged(d, "ANNA", ActivityKind::Words, 2, 4, {"lake", "ride"}) << "ANNA"
                                    << 0 << 50 << "Word View" << "/home/teacher/lists/week 1.spl"
                                    << QStringList{"lake", "ride"};
  QTest::newRow("all right, 100") << logged(d, "BEN", ActivityKind::JoinLetters, 3, 3, {}) << "BEN" << 5 << 100
                                  << "Word View" << "/home/teacher/lists/week 1.spl" << QStringList{};
  // 19 of 20 is 95. "Flash Word 12" is one character wider than its column allows and pushes the
  // path along, which the reader must cope with.
  QTest::newRow("blank name, flash 12") << logged(d, "", ActivityKind::SentenceCorrect, 19, 20, {"water"}, "a.spl", 12)
                                        << "" << 3 << 95 << "Flash Word 12" << "a.spl" << QStringList{"water"};
  // A score that does not exist reads back as -1, which cannot be mistaken for 0 percent.
  QTest::newRow("word search") << logged(d, "ANNA", ActivityKind::WordSearch, 5, 5, {}) << "ANNA" << 4 << -1
                               << "n/a" << "/home/teacher/lists/week 1.spl" << QStringList{};
  // The path contains the same two blanks that separate it from the words, so cutting at the first
  // pair would end it at "/l/my".
  QTest::newRow("path with double blanks") << logged(d, "CY", ActivityKind::Words, 0, 1, {"hear"}, "/l/my  list.spl")
                                           << "CY" << 0 << 0 << "Word View" << "/l/my  list.spl" << QStringList{"hear"};
  QTest::newRow("long name cut") << logged(d, "ABCDEFGHIJKLMNOPQRSTUVWXY", ActivityKind::WordScramble, 1, 1, {})
                                 << "ABCDEFGHIJKLMNOPQRSTU" << 2 << 100 << "Word View"
                                 << "/home/teacher/lists/week 1.spl" << QStringList{};
}

void ProgressTest::lines_read_back() {
  QFETCH(QString, line);
  QVERIFY(line.endsWith("\r\n"));
  // The parser takes a line without its CR LF. has_value() must be checked before r is read, and
  // each QTEST below compares with the column it names.
  const std::optional<DataLogRecord> r = parse_data_log_line(line.chopped(2));
  QVERIFY(r.has_value());
  QCOMPARE(r->date, QDate(2026, 3, 4));
  QTEST(r->name, "name");
  QTEST(static_cast<int>(r->activity), "activity");
  QTEST(r->score, "score");
  QTEST(r->option, "option");
  QTEST(r->list_path, "path");
  QTEST(r->misspelled, "misspelled");
}

// The replacements have the width of the column they overwrite: the date 10 from 0, the activity
// 18 from 33, the score 6 from 51, the option 14 from 57. The other columns stay intact, so only
// that one change can make such a line unreadable.
void ProgressTest::damaged_lines_are_skipped_data() {
  QTest::addColumn<QByteArray>("line");
  const QString good = logged(QDate(2026, 1, 2), "ANNA", ActivityKind::Words, 1, 1, {}).chopped(2);
  QTest::newRow("cut short") << good.left(40).toLatin1();
  QTest::newRow("bad date") << ("13-45-2026" + good.mid(10)).toLatin1();
  QTest::newRow("unknown activity") << (good.left(33) + "SPELLING BEE      " + good.mid(51)).toLatin1();
  QTest::newRow("score not a number") << (good.left(51) + "abc%  " + good.mid(57)).toLatin1();
  QTest::newRow("score over 100") << (good.left(51) + "900%  " + good.mid(57)).toLatin1();
  QTest::newRow("unknown option") << (good.left(57) + "Whatever      " + good.mid(71)).toLatin1();
  // The length is given because the zero byte inside would end a plain C string early.
  QTest::newRow("binary") << QByteArray("\x01\x02\xff\xfe garbage \x00 more", 20);
  // Starts as a complete record; the 70000 extra bytes alone make it unreadable.
  QTest::newRow("longer than any record") << (good.toLatin1() + QByteArray(70000, 'x'));
}

void ProgressTest::damaged_lines_are_skipped() {
  QFETCH(QByteArray, line);
  const QByteArray good = encode_cp1252(logged(QDate(2026, 1, 2), "ANNA", ActivityKind::Words, 1, 1, {}));
  // The line stands between two good ones, which must both survive it. The empty line after it
  // counts neither as a play nor as unreadable, hence 2 and 1.
  const ProgressLog log = parse_data_log(good + line + "\r\n\r\n" + good);
  QCOMPARE(log.plays(), qint64(2));
  QCOMPARE(log.unreadable_lines(), qint64(1));
}

void ProgressTest::lines_cut_into_pieces_data() {
  QTest::addColumn<int>("piece");
  QTest::newRow("a byte at a time") << 1;
  QTest::newRow("seven bytes") << 7;
  QTest::newRow("the line end split") << 65;
  QTest::newRow("all at once") << (1 << 24);
}

void ProgressTest::lines_cut_into_pieces() {
  QFETCH(int, piece);
  // Two plays, an overlong line between them, a last line without its end.
  const QByteArray log = encode_cp1252(logged({2026, 1, 2}, "ANNA", ActivityKind::Words, 1, 2, {"lake"}) +
                                       QString(70000, QLatin1Char('y')) + "\r\n" +
                                       logged({2026, 1, 3}, "BEN", ActivityKind::Words, 0, 2, {"lake", "ride"}))
                             .chopped(2);
  ProgressLog read;
  // The reader passes finished lines on to the log it was given and holds back an unfinished one
  // until the rest arrives.
  DataLogLineReader reader(read);
  for (qsizetype at = 0; at < log.size(); at += piece) reader.feed(QByteArrayView(log).sliced(at, std::min<qsizetype>(piece, log.size() - at)));
  // Without this call the last line, which has no line end, would not be taken up and BEN would be
  // missing.
  reader.finish();
  QCOMPARE(read.plays(), qint64(2));
  QCOMPARE(read.unreadable_lines(), qint64(1));
  // The latest play comes first: BEN on 3 January, then ANNA on 2 January. The position in this
  // list is the child number that misspelled() and chart() take.
  QCOMPARE(read.names(), (QStringList{"BEN", "ANNA"}));
  const MisspelledWords ben = read.misspelled(0, std::nullopt, 10);
  QCOMPARE(ben.words, (std::vector<std::pair<QString, int>>{{"lake", 1}, {"ride", 1}}));
}

// Both ends count, and the finest period that needs at most kMaxChartPoints (200) points wins: 200
// days still go by day, 201 go by week. Weeks are calendar weeks from Monday, so the number of
// weeks touched decides and not the days divided by seven.
void ProgressTest::chart_period_by_span_data() {
  QTest::addColumn<QDate>("from");
  QTest::addColumn<QDate>("to");
  QTest::addColumn<ChartPeriod>("period");
  const QDate d(2026, 1, 1);
  QTest::newRow("one day") << d << d << ChartPeriod::Day;
  QTest::newRow("200 days") << d << d.addDays(kMaxChartPoints - 1) << ChartPeriod::Day;
  QTest::newRow("201 days") << d << d.addDays(kMaxChartPoints) << ChartPeriod::Week;
  QTest::newRow("three years") << d << d.addYears(3) << ChartPeriod::Week;
  // 2026-01-01 is a Thursday: 200 weeks from its Monday end on a Sunday.
  QTest::newRow("200 weeks") << d << QDate(2025, 12, 29).addDays(7 * kMaxChartPoints - 1) << ChartPeriod::Week;
  QTest::newRow("201 weeks") << d << QDate(2025, 12, 29).addDays(7 * kMaxChartPoints) << ChartPeriod::Month;
  // January 2026 to August 2042 is 16 years of 12 months and 8 more, exactly 200.
  QTest::newRow("200 months") << d << QDate(2042, 8, 31) << ChartPeriod::Month;
  QTest::newRow("201 months") << d << QDate(2042, 9, 1) << ChartPeriod::Year;
  QTest::newRow("wrong way round") << d << d.addDays(-900) << ChartPeriod::Day;
}

void ProgressTest::chart_period_by_span() {
  QFETCH(QDate, from);
  QFETCH(QDate, to);
  QTEST(chart_period_for(from, to), "period");
}

// Plays as (date, score); chart points as (date, average, plays).
using Plays = QList<QPair<QDate, int>>;
using Points = QList<std::tuple<QDate, int, int>>;

// Averages and dates round half up. 40 and 61 make 50.5, shown as 51. Sunday 1 March falls in a
// week without the other plays; 9 and 10 March meet at 9.5, drawn on the 10th.
void ProgressTest::averages_per_period_data() {
  QTest::addColumn<ChartPeriod>("period");
  QTest::addColumn<Plays>("plays");
  QTest::addColumn<Points>("points");
  QTest::newRow("days: one point a day")
      << ChartPeriod::Day << Plays{{{2026, 3, 2}, 40}, {{2026, 3, 2}, 61}, {{2026, 3, 4}, 100}}
      << Points{{{2026, 3, 2}, 51, 2}, {{2026, 3, 4}, 100, 1}};
  // 2 March 2026 is a Monday.
  QTest::newRow("weeks: Monday to Sunday")
      << ChartPeriod::Week
      << Plays{{{2026, 3, 1}, 10}, {{2026, 3, 2}, 20}, {{2026, 3, 8}, 40}, {{2026, 3, 9}, 90}, {{2026, 3, 10}, 70}}
      << Points{{{2026, 3, 1}, 10, 1}, {{2026, 3, 5}, 30, 2}, {{2026, 3, 10}, 80, 2}};
  QTest::newRow("months: at the plays' average date")
      << ChartPeriod::Month << Plays{{{2026, 1, 1}, 0}, {{2026, 1, 31}, 100}, {{2026, 2, 1}, 33}, {{2026, 12, 31}, 1}}
      << Points{{{2026, 1, 16}, 50, 2}, {{2026, 2, 1}, 33, 1}, {{2026, 12, 31}, 1, 1}};
  // 1 January and 31 December 2026 lie 364 days apart, so their point falls 182 days in, on 2
  // July. The play of 31 December 2025 belongs to another year and stays apart.
  QTest::newRow("years") << ChartPeriod::Year << Plays{{{2025, 12, 31}, 20}, {{2026, 1, 1}, 30}, {{2026, 12, 31}, 50}}
                         << Points{{{2025, 12, 31}, 20, 1}, {{2026, 7, 2}, 40, 2}};
}

void ProgressTest::averages_per_period() {
  QFETCH(ChartPeriod, period);
  QFETCH(Plays, plays);
  QFETCH(Points, points);
  std::vector<DayScore> sorted;
  for (const auto& [date, score] : plays) sorted.push_back({static_cast<std::int32_t>(date.toJulianDay()), score});
  Points got;
  for (const ProgressPoint& p : average_per_period(sorted, period)) got.append({p.date, p.percent, p.plays});
  QCOMPARE(got, points);
}

void ProgressTest::child_and_activity_chosen_data() {
  QTest::addColumn<QString>("name");
  QTest::addColumn<int>("activity");  // -1: all
  QTest::addColumn<int>("plays");
  QTest::addColumn<QList<int>>("lines");  // activities drawn
  QTest::addColumn<QDate>("first");
  QTest::addColumn<QDate>("last");
  QTest::addColumn<QStringList>("words");  // "word count", most often first
  // Words with equal counts come in alphabetical order: "ride" was logged before "hear" but stands
  // after it. Word Search gets a line (4) although its record has no percentage.
  QTest::newRow("ANNA, all") << "ANNA" << -1 << 5 << QList<int>{0, 1, 4} << QDate(2026, 1, 10) << QDate(2026, 5, 1)
                             << QStringList{"lake 2", "hear 1", "ride 1"};
  QTest::newRow("ANNA, Words") << "ANNA" << 0 << 3 << QList<int>{0} << QDate(2026, 1, 10) << QDate(2026, 5, 1)
                               << QStringList{"lake 2", "ride 1"};
  // A child without plays of the chosen activity gives null dates and no lines.
  QTest::newRow("ANNA, never played") << "ANNA" << 5 << 0 << QList<int>{} << QDate() << QDate() << QStringList{};
  QTest::newRow("BEN, all") << "BEN" << -1 << 2 << QList<int>{2, 5} << QDate(2025, 12, 24) << QDate(2026, 12, 1)
                            << QStringList{"lake 1"};
  QTest::newRow("nobody signed in") << "" << 3 << 1 << QList<int>{3} << QDate(2026, 6, 6) << QDate(2026, 6, 6)
                                    << QStringList{"water 1"};
}

void ProgressTest::child_and_activity_chosen() {
  QFETCH(QString, name);
  QFETCH(int, activity);
  const ProgressLog log = parse_data_log(fixture_log());
  // Ordered by the last play: BEN in December, the blank name in June, ANNA in May. The blank name
  // is a child like the others.
  QCOMPARE(log.names(), (QStringList{"BEN", "", "ANNA"}));
  // The log knows a child by its place in names(), so the row's name is looked up first.
  const int child = static_cast<int>(log.names().indexOf(name));
  const std::optional<ActivityKind> kind =
      activity < 0 ? std::nullopt : std::optional<ActivityKind>(static_cast<ActivityKind>(activity));
  const ProgressChartData chart = log.chart(child, kind);
  QTEST(chart.plays, "plays");
  QList<int> lines;
  for (const auto& line : chart.lines) lines << static_cast<int>(line.first);
  QTEST(lines, "lines");
  QTEST(chart.first, "first");
  QTEST(chart.last, "last");
  QStringList words;
  for (const auto& [word, count] : log.misspelled(child, kind, 100).words) words << QStringLiteral("%1 %2").arg(word).arg(count);
  QTEST(words, "words");
}

void ProgressTest::counted_words_are_bounded() {
  // A play a day, each with two words no other play has, and "lake" in all.
  ProgressLog log;
  // With N plays there are 3N misspellings: "lake" N times and 2N words seen once. The log counts
  // N different words, so beside "lake" there is room for N - 1 of the others, and N + 1 go
  // uncounted. "lake" comes with the first play, gets its place and is counted to the end.
  const int plays = ProgressLog::kMaxCountedWords;
  for (int i = 0; i < plays; ++i) {
    log.add_play(QDate(2020, 1, 1).addDays(i), "ANNA", ActivityKind::Words, i % 101);
    // The words follow their play: add_misspelled() names neither child nor activity and so
    // relates to the play added just before.
    log.add_misspelled(QByteArray::number(i) + "a");
    log.add_misspelled("lake");
    log.add_misspelled(QByteArray::number(i) + "b");
  }
  log.finish();
  const MisspelledWords words = log.misspelled(0, std::nullopt, 3);
  QCOMPARE(words.distinct, ProgressLog::kMaxCountedWords);
  QCOMPARE(words.uncounted, qint64(3 * plays) - plays - (ProgressLog::kMaxCountedWords - 1));
  QCOMPARE(words.words.size(), std::size_t(3));
  QCOMPARE(words.words[0], (std::pair<QString, int>{"lake", plays}));
  QCOMPARE(words.words[1].second, 1);
  // 137 years of plays: a point a year at most.
  const ProgressChartData chart = log.chart(0, ActivityKind::Words);
  QCOMPARE(chart.period, ChartPeriod::Year);
  // One point for each calendar year touched, the first and the last included, hence the + 1.
  QCOMPARE(chart.lines.at(0).second.size(), std::size_t(QDate(2020, 1, 1).addDays(plays - 1).year() - 2020 + 1));
}

// The lines are not in date order: May stands before April, and BEN's December before the June of
// the blank name. Order and period must therefore come from the dates. "lake" is misspelled by two
// children, which shows that counts are kept per child; the two damaged lines are the 2 in the
// window's status text.
QByteArray ProgressTest::fixture_log() const {
  QString text;
  // ANNA: Words through the year, one Word Search; her last play is in May.
  text += logged({2026, 1, 10}, "ANNA", ActivityKind::Words, 2, 4, {"lake", "ride"});
  text += logged({2026, 2, 10}, "ANNA", ActivityKind::Words, 3, 4, {"lake"});
  text += logged({2026, 3, 10}, "ANNA", ActivityKind::SentenceComplete, 1, 2, {"hear"});
  text += logged({2026, 5, 1}, "ANNA", ActivityKind::Words, 4, 4, {});
  text += logged({2026, 4, 20}, "ANNA", ActivityKind::WordSearch, 4, 4, {});
  text += "this line is damaged\r\n";
  // BEN plays last of all (December); nobody signed in in June.
  text += logged({2025, 12, 24}, "BEN", ActivityKind::WordScramble, 1, 2, {"lake"});
  text += logged({2026, 12, 1}, "BEN", ActivityKind::JoinLetters, 2, 2, {});
  text += logged({2026, 6, 6}, "", ActivityKind::SentenceCorrect, 0, 1, {"water"});
  text += "12-01-2026  half a record\r\n";
  return encode_cp1252(text);
}

void ProgressTest::chart_scale_data() {
  QTest::addColumn<QDate>("from");
  QTest::addColumn<QDate>("to");
  QTest::addColumn<QDate>("shown_from");
  QTest::addColumn<QDate>("shown_to");
  QTest::addColumn<QList<QDate>>("ticks");
  const QDate d(2026, 3, 30);
  // A single day has no span to draw over, so a day is added on each side.
  QTest::newRow("one day, widened") << d << d << d.addDays(-1) << d.addDays(1)
                                    << QList<QDate>{d.addDays(-1), d, d.addDays(1)};
  QTest::newRow("two days") << d << d.addDays(1) << d << d.addDays(1) << QList<QDate>{d, d.addDays(1)};
  QTest::newRow("a week, a tick a day") << d << d.addDays(6) << d << d.addDays(6)
                                        << QList<QDate>{d, d.addDays(1), d.addDays(2), d.addDays(3), d.addDays(4),
                                                        d.addDays(5), d.addDays(6)};
  // 364 days in six steps of 60.67, each tick rounded to a whole day: 61, 121, 182, 243, 303 and
  // 364 days after 1 January.
  QTest::newRow("a year, seven ticks") << QDate(2026, 1, 1) << QDate(2026, 12, 31) << QDate(2026, 1, 1)
                                       << QDate(2026, 12, 31)
                                       << QList<QDate>{QDate(2026, 1, 1), QDate(2026, 3, 3), QDate(2026, 5, 2),
                                                       QDate(2026, 7, 2), QDate(2026, 9, 1), QDate(2026, 10, 31),
                                                       QDate(2026, 12, 31)};
  // Treated as the start day alone, widened as in the first row.
  QTest::newRow("ends the wrong way round") << d << d.addDays(-5) << d.addDays(-1) << d.addDays(1)
                                            << QList<QDate>{d.addDays(-1), d, d.addDays(1)};
}

void ProgressTest::chart_scale() {
  QFETCH(QDate, from);
  QFETCH(QDate, to);
  QFETCH(QDate, shown_from);
  QFETCH(QDate, shown_to);
  QFETCH(QList<QDate>, ticks);
  const QRectF plot(100, 20, 700, 200);
  const ChartScale scale(from, to, plot);
  QCOMPARE(scale.from(), shown_from);
  QCOMPARE(scale.to(), shown_to);
  const std::vector<QDate> shown_ticks = scale.date_ticks();
  QCOMPARE(QList<QDate>(shown_ticks.begin(), shown_ticks.end()), ticks);
  // Every day gets an equal share of the width, its plays at its middle.
  const double day = plot.width() / static_cast<double>(shown_from.daysTo(shown_to) + 1);
  // For the week row, seven days share 700 pixels: 100 each, with the first day's plays at x 150
  // and the last day's at 750.
  QCOMPARE(scale.x_of(shown_from), plot.left() + day / 2);
  QCOMPARE(scale.x_of(shown_to), plot.right() - day / 2);
  QCOMPARE(scale.y_of(0), plot.bottom());
  QCOMPARE(scale.y_of(100), plot.top());
  // y grows downwards: 25 percent of a height of 200 is 50 pixels above the bottom at 220, so 170.
  QCOMPARE(scale.y_of(25), plot.bottom() - 50);
}

void ProgressTest::window_over_a_year_of_several_children() {
  test::ProgramFolderFixture folder;
  run_time().ProgramFolder = folder.path();
  // The log has to be in the folder before the window is made, because the constructor reads it.
  folder.write(kDataLogFileName, fixture_log());

  progress_form window;
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QCOMPARE(window.windowTitle(), QStringLiteral("Tallamor  -  Progress"));

  // Names, the latest play first; the blank name offered plainly.
  QStringList names;
  for (int i = 0; i < window.name_box()->count(); ++i) names << window.name_box()->itemText(i);
  // The blank name shows as kNobodySignedIn, yet chosen_name() gives it back as an empty string,
  // as the end of the test checks.
  QCOMPARE(names, (QStringList{"BEN", kNobodySignedIn, "ANNA"}));
  QVERIFY(window.status_label()->text().contains("2 line(s)"));

  // ANNA, Words only: her three Words scores in log order.
  window.name_box()->setCurrentIndex(2);
  window.activity_box()->setCurrentIndex(window.activity_box()->findText("Words"));
  QCOMPARE(window.chosen_name(), QStringLiteral("ANNA"));
  QCOMPARE(window.chart()->title(), QStringLiteral("Progress of ANNA"));
  const std::vector<ChartLine>& lines = window.chart()->lines();
  QCOMPARE(lines.size(), size_t(1));
  QCOMPARE(lines[0].name, QStringLiteral("Words"));
  const std::vector<ProgressPoint>& points = lines[0].points;
  QCOMPARE(points.size(), size_t(3));
  QCOMPARE(points[0].percent, 50);
  QCOMPARE(points[1].percent, 75);
  QCOMPARE(points[2].percent, 100);
  QCOMPARE(points[1].date, QDate(2026, 2, 10));
  QCOMPARE(window.words_table()->rowCount(), 2);
  QCOMPARE(window.words_table()->item(0, 0)->text(), QStringLiteral("lake"));
  QCOMPARE(window.words_table()->item(0, 1)->text(), QStringLiteral("2"));
  QCOMPARE(window.words_table()->item(1, 0)->text(), QStringLiteral("ride"));

  // All activities: one line per activity played.
  window.activity_box()->setCurrentIndex(0);
  QCOMPARE(window.chart()->lines().size(), size_t(3));
  QCOMPARE(window.words_table()->rowCount(), 3);  // lake 2, hear 1, ride 1

  // Printed to a PDF file: the heading with name and period, the words.
  const QString pdf = folder.file("progress.pdf");
  // The printer is shared by the whole program, so the file is set on it here and its name is
  // taken off again after printing; a later print would otherwise aim at a file in this test's
  // folder.
  current_printer().setOutputFormat(QPrinter::PdfFormat);
  current_printer().setOutputFileName(pdf);
  test::ModalAnswerer answers;
  QTest::mouseClick(window.print_button(), Qt::LeftButton);
  QCOMPARE(answers.answered(), 0);
  current_printer().setOutputFileName(QString());
  const QString text = pdf_text(pdf);
  QVERIFY2(text.contains("Progress of ANNA"), qPrintable(text));
  QVERIFY(text.contains("All Activities"));
  QVERIFY(text.contains(QLocale().toString(QDate(2026, 1, 10), QLocale::ShortFormat)));
  QVERIFY(text.contains(QLocale().toString(QDate(2026, 5, 1), QLocale::ShortFormat)));
  QVERIFY(text.contains("Printed " + QLocale().toString(QDate::currentDate(), QLocale::ShortFormat)));
  QVERIFY(text.contains("Words most often misspelled"));
  QVERIFY(text.contains("lake") && text.contains("hear") && text.contains("ride"));
  QVERIFY2(text.contains("Sentence Complete"), qPrintable(text));  // the chart's legend, drawn as text

  // Nobody signed in.
  window.name_box()->setCurrentIndex(1);
  QCOMPARE(window.chosen_name(), QString());
  QCOMPARE(window.chart()->lines().size(), size_t(1));
  QCOMPARE(window.words_table()->item(0, 0)->text(), QStringLiteral("water"));
}

void ProgressTest::missing_log_says_so() {
  test::ProgramFolderFixture folder;
  run_time().ProgramFolder = folder.path();
  {
    test::ModalAnswerer answers;
    // Not shown on screen: the message must be there as soon as the window is constructed.
    progress_form window;
    QVERIFY(window.status_label()->text().contains("does not exist"));
    QVERIFY(!window.print_button()->isEnabled());
    QCOMPARE(window.name_box()->count(), 0);
    QCOMPARE(answers.answered(), 0);
  }
  folder.write(kDataLogFileName, QByteArray());
  progress_form empty;
  QVERIFY(empty.status_label()->text().contains("is empty"));
}

void ProgressTest::random_bytes_say_how_many_lines_were_unreadable() {
  test::ProgramFolderFixture folder;
  run_time().ProgramFolder = folder.path();
  // 300 lines of 80 random bytes, none of them a line end or a blank.
  QRandomGenerator random(27);
  QByteArray bytes;
  for (int line = 0; line < 300; ++line) {
    for (int i = 0; i < 80; ++i) {
      char c = static_cast<char>(random.bounded(256));
      // A line end among the bytes would change the number of lines; the fixed seed makes the same
      // bytes on each run.
      if (c == '\n' || c == '\r' || c == ' ') c = 'x';
      bytes += c;
    }
    bytes += "\r\n";
  }
  folder.write(kDataLogFileName, bytes);

  test::ModalAnswerer answers;
  progress_form window;
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  QCOMPARE(window.status_label()->text(), QStringLiteral("300 lines of the data log could not be read."));
  QVERIFY(!window.print_button()->isEnabled());
  QCOMPARE(window.name_box()->count(), 0);
  QCOMPARE(window.chart()->title(), QStringLiteral("No results yet"));
  QCOMPARE(answers.answered(), 0);
}

void ProgressTest::long_log_is_drawn_as_averages() {
  test::ProgramFolderFixture folder;
  run_time().ProgramFolder = folder.path();
  // Three years of ANNA's Words, twenty plays a day, scores 100 down to 5 by
  // the play of the day: every day's average is 52.5; and one Join Letters
  // play.
  QString text;
  const QDate start(2023, 1, 2);  // a Monday
  // 1095 days are 156 weeks and 3 days, which makes 157 calendar weeks since the start is a
  // Monday.
  const int days = 3 * 365;
  // Play number p of a day, counted from 0, has p of its 20 words wrong, each of them "lake", so a
  // day holds 0 + 1 + ... + 19 = 190 misspellings.
  for (int day = 0; day < days; ++day)
    for (int play = 0; play < 20; ++play)
      text += logged(start.addDays(day), "ANNA", ActivityKind::Words, 20 - play, 20,
                     QStringList(QList<QString>(play, QStringLiteral("lake"))));
  text += logged(start.addDays(10), "ANNA", ActivityKind::JoinLetters, 1, 1, {});
  folder.write(kDataLogFileName, encode_cp1252(text));

  while (QGuiApplication::overrideCursor() != nullptr) QGuiApplication::restoreOverrideCursor();
  // The constructor reads the log and sets the busy pointer. No events run before the check below,
  // so nothing has been painted yet that could end it.
  progress_form window;
  // Busy from the reading until the chart has painted.
  QVERIFY(QGuiApplication::overrideCursor() != nullptr);
  QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
  window.show();
  QVERIFY(QTest::qWaitForWindowExposed(&window));
  // Painting happens in the event loop, so the pointer's end is waited for.
  QTRY_VERIFY(QGuiApplication::overrideCursor() == nullptr);

  QVERIFY2(window.status_label()->text().startsWith(QStringLiteral("%1 plays from").arg(days * 20 + 1)),
           qPrintable(window.status_label()->text()));
  const std::vector<ChartLine>& lines = window.chart()->lines();
  QCOMPARE(lines.size(), std::size_t(2));
  // Averages per week: 157 weeks, the last one not full.
  const std::vector<ProgressPoint>& words = lines[0].points;
  // The division rounds up, to count the last short week: (1095 + 6) / 7 is 157.
  QCOMPARE(words.size(), std::size_t((days + 6) / 7));
  QVERIFY(words.size() <= std::size_t(kMaxChartPoints));
  // The average date of a Monday to Sunday with equal plays each day is the Thursday, three days
  // after the start.
  QCOMPARE(words.front().date, start.addDays(3));
  QCOMPARE(words.front().percent, 53);  // 52.5 rounded
  QCOMPARE(lines[1].points.size(), std::size_t(1));
  QCOMPARE(window.chart()->points_drawn(), words.size() + 1);
  QCOMPARE(window.words_table()->item(0, 0)->text(), QStringLiteral("lake"));
  // 1095 days of 190 misspellings make 208050.
  QCOMPARE(window.words_table()->item(0, 1)->text(), QString::number(days * (0 + 19) * 20 / 2));

  // Words alone: the same weeks; no busy pointer left behind.
  window.activity_box()->setCurrentIndex(window.activity_box()->findText("Words"));
  QCOMPARE(window.chart()->lines().size(), std::size_t(1));
  QCOMPARE(window.chart()->lines()[0].points.size(), words.size());
  QTRY_VERIFY(QGuiApplication::overrideCursor() == nullptr);
}

QTEST_MAIN(ProgressTest)
#include "tst_progress.moc"
