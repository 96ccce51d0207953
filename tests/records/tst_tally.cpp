// The activity tally: what the activities record and the score and option
// the report card and the data log read from it.
#include <QtTest>

#include "core/app_settings.h"
#include "lists/word_set.h"
#include "records/activity_tally.h"
#include "records_test_support.h"

using namespace tallamor;

// Checks how an activity tally is begun, marked, finished and scored, and how settings flags
// become one reported option. Qt Test runs the private slots as tests; a slot whose name ends in
// _data supplies rows to the slot named without that ending, which runs once per row and reads its
// columns with QFETCH. The tests share no fixture: they build their own tally, word set or
// settings, so they can run in any order. Where a word set is used, practised_words feeds
// begin_tally, and only then are tries recorded or the search finished.
class TallyTest : public QObject {
  Q_OBJECT
 private slots:
  void begin_takes_the_word_set_and_clears_the_marks();
  void first_try_rules();
  void score_data();
  void score();
  void word_search_finish_data();
  void word_search_finish();
  void option_setting_data();
  void option_setting();
  void word_search_is_told_by_title();
};

void TallyTest::begin_takes_the_word_set_and_clears_the_marks() {
  WordSet set;
  set.word_count = 3;
  set.entries[0].word = QStringLiteral("ant");
  set.entries[1].word = QStringLiteral("bee");
  set.entries[2].word = QStringLiteral("cow");
  set.entries[3].word = QStringLiteral("stale");  // beyond the count: not practised
  // Five marks for three new words: if old marks survived, the vectors compared below would be too
  // long or hold true values.
  ActivityTally tally = test::tally_of(QStringLiteral("WORDS "), QStringLiteral("a+* b+* c+* d+* e+*"));
  tally.search_attempts = 7;
  tally.search_hints = 2;
  begin_tally(practised_words(set), tally);
  QCOMPARE(tally.word_count, 3);
  QCOMPARE(tally.words[0], QStringLiteral("ant"));
  QCOMPARE(tally.words[2], QStringLiteral("cow"));
  // Slot 3 is read although the count is 3, to prove the stale fourth entry was not carried over.
  QVERIFY(tally.words[3].isEmpty());
  QCOMPARE(tally.word_correct, std::vector<bool>(3, false));
  QCOMPARE(tally.word_hinted, std::vector<bool>(3, false));
  // Word Search keeps its own counters over the grids of one opening.
  QCOMPARE(tally.search_attempts, 7);
  QCOMPARE(tally.search_hints, 2);
}

// The flag passed to record_hint and record_completion says whether the word is still free of
// wrong tries. The caller supplies it, so it must turn false after record_wrong_try, as for words
// 1 and 2.
void TallyTest::first_try_rules() {
  WordSet set;
  set.word_count = 4;
  for (int i = 0; i < 4; ++i) set.entries[i].word = QStringLiteral("w%1").arg(i);
  ActivityTally tally;
  begin_tally(practised_words(set), tally);

  // Word 0: right at once.
  record_completion(0, true, tally);
  // Word 1: a hint before the first try, then a wrong try, then right.
  record_hint(1, true, tally);
  record_wrong_try(1, tally);
  record_completion(1, false, tally);
  // Word 2: a wrong try, then a hint, then right: the hint leaves no mark.
  record_wrong_try(2, tally);
  record_hint(2, false, tally);
  record_completion(2, false, tally);
  // Word 3: a hint, then right at the first try.
  record_hint(3, true, tally);
  record_completion(3, true, tally);

  QCOMPARE(tally.word_correct, (std::vector<bool>{true, false, false, true}));
  // Word 3 is both correct and hinted: a hint before the first try is noted but does not cost the
  // point. That leaves words 0 and 3 correct, and 2 of 4 scores 50.
  QCOMPARE(tally.word_hinted, (std::vector<bool>{false, true, false, true}));
  QCOMPARE(correct_count(tally), 2);
  QCOMPARE(tally_score(tally), 50);

  // A stray index changes nothing and does not grow the tally.
  record_completion(9, true, tally);
  // Both ends are tried: 9 lies past the four words and -1 lies before them.
  record_wrong_try(-1, tally);
  QCOMPARE(tally.word_correct.size(), std::size_t(4));
}

void TallyTest::score_data() {
  QTest::addColumn<int>("correct");
  QTest::addColumn<int>("count");
  QTest::addColumn<int>("score");
  QTest::newRow("all right") << 8 << 8 << 100;
  QTest::newRow("none right") << 0 << 8 << 0;
  // This row tells rounding halves up from rounding halves to even, which would give 12. The 37.5
  // row cannot, since both ways give 38.
  QTest::newRow("1 of 8 rounds 12.5 up") << 1 << 8 << 13;
  QTest::newRow("1 of 3") << 1 << 3 << 33;
  QTest::newRow("2 of 3") << 2 << 3 << 67;
  QTest::newRow("1 of 2") << 1 << 2 << 50;
  QTest::newRow("3 of 8 rounds 37.5 up") << 3 << 8 << 38;
  QTest::newRow("1 of 20") << 1 << 20 << 5;
  // 96.875 becomes 97, so cutting off the fraction would fail here.
  QTest::newRow("31 of 32") << 31 << 32 << 97;
}

void TallyTest::score() {
  QFETCH(int, correct);
  QFETCH(int, count);
  QFETCH(int, score);
  QString marked;
  // Marks the first words right and the rest wrong: 1 of 3 gives "w0+ w1- w2- ".
  for (int i = 0; i < count; ++i) marked += QStringLiteral("w%1%2 ").arg(i).arg(i < correct ? '+' : '-');
  const ActivityTally tally = test::tally_of(QStringLiteral("WORDS "), marked);
  QCOMPARE(tally_score(tally), score);
}

void TallyTest::word_search_finish_data() {
  QTest::addColumn<int>("words");
  QTest::addColumn<QList<int>>("wrong_pairs_per_grid");
  QTest::addColumn<QList<int>>("hints_per_grid");
  QTest::addColumn<int>("attempts");
  QTest::addColumn<int>("hints");
  QTest::newRow("one grid") << 10 << QList<int>{4} << QList<int>{2} << 14 << 2;
  // Expected attempts are the wrong pairs of all grids plus the word count added once: 4 + 4 + 10
  // = 18, not 28. Hints are a plain sum, 2 + 2 = 4.
  QTest::newRow("New, then a second grid") << 10 << QList<int>{4, 4} << QList<int>{2, 2} << 18 << 4;
  QTest::newRow("clean finish") << 5 << QList<int>{0} << QList<int>{0} << 5 << 0;
}

void TallyTest::word_search_finish() {
  QFETCH(int, words);
  QFETCH(QList<int>, wrong_pairs_per_grid);
  QFETCH(QList<int>, hints_per_grid);
  QFETCH(int, attempts);
  QFETCH(int, hints);
  WordSet set;
  set.word_count = words;
  for (int i = 0; i < words; ++i) set.entries[i].word = QStringLiteral("w%1").arg(i);
  ActivityTally tally;
  tally.activity_title = QStringLiteral("WORD SEARCH ");
  // The window zeroes its counters when it loads, then counts over every grid.
  tally.search_attempts = 0;
  tally.search_hints = 0;
  begin_tally(practised_words(set), tally);
  for (int grid = 0; grid < wrong_pairs_per_grid.size(); ++grid) {
    tally.search_attempts += wrong_pairs_per_grid[grid];
    tally.search_hints += hints_per_grid[grid];
  }
  // No completion was recorded for any word, so finishing must itself mark them all correct. Wrong
  // pairs raise the attempts but leave the score at 100.
  finish_word_search(tally);
  QCOMPARE(tally.search_attempts, attempts);
  QCOMPARE(tally.search_hints, hints);
  QCOMPARE(tally.word_correct, std::vector<bool>(words, true));
  QCOMPARE(tally_score(tally), 100);
}

void TallyTest::option_setting_data() {
  QTest::addColumn<int>("voice_only");
  QTest::addColumn<int>("flash_word");
  QTest::addColumn<int>("word_preview");
  QTest::addColumn<int>("word_view");
  QTest::addColumn<int>("kind");
  QTest::addColumn<int>("delay");
  using K = OptionSetting::Kind;
  // Flags use -1 for on and 0 for off. Each following row switches off the winner of the row
  // before, which fixes the order: voice only, flash word, word preview, word view.
  QTest::newRow("voice only wins over all") << -1 << -1 << -1 << -1 << int(K::VoiceOnly) << 0;
  QTest::newRow("flash word with its delay") << 0 << -1 << -1 << 0 << int(K::FlashWord) << 12;
  QTest::newRow("word preview") << 0 << 0 << -1 << -1 << int(K::WordPreview) << 0;
  QTest::newRow("word view") << 0 << 0 << 0 << -1 << int(K::WordView) << 0;
  QTest::newRow("all off reads as word view") << 0 << 0 << 0 << 0 << int(K::WordView) << 0;
}

void TallyTest::option_setting() {
  QFETCH(int, voice_only);
  QFETCH(int, flash_word);
  QFETCH(int, word_preview);
  QFETCH(int, word_view);
  QFETCH(int, kind);
  QFETCH(int, delay);
  AppSettings settings;
  settings.voice_only = Flag(voice_only);
  settings.flash_word = Flag(flash_word);
  settings.word_preview = Flag(word_preview);
  settings.word_view = Flag(word_view);
  settings.flash_delay = 12;
  // The namespace is spelled out because the plain name would find this test slot instead of the
  // function under test.
  const OptionSetting option = tallamor::option_setting(settings);
  QCOMPARE(int(option.kind), kind);
  // The settings hold a delay of 12 in every row, but it is compared only for flash word; the 0 in
  // the other rows is never checked.
  if (option.kind == OptionSetting::Kind::FlashWord) QCOMPARE(option.flash_delay, delay);
}

void TallyTest::word_search_is_told_by_title() {
  ActivityTally tally;
  // Kind and title disagree on purpose, here and in the reverse case below, so the result shows
  // which one decides. The title must match down to its trailing blank.
  tally.activity_kind = ActivityKind::WordSearch;
  tally.activity_title = QStringLiteral("WORD SEARCH");  // no trailing blank
  QVERIFY(!is_word_search(tally));
  tally.activity_title = activity_title_of(ActivityKind::WordSearch);
  tally.activity_kind = ActivityKind::Words;
  QVERIFY(is_word_search(tally));
  QCOMPARE(activity_title_of(ActivityKind::SentenceComplete), QStringLiteral("SENTENCE COMPLETE "));
  QCOMPARE(activity_title_of(ActivityKind::JoinLetters), QStringLiteral("JOIN LETTERS "));
}

// Runs the tests without a GUI application, so no display is needed. The moc include after it is
// required because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TallyTest)
#include "tst_tally.moc"
