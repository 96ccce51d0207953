// The shuffled word set and the readiness checks with their messages.
#include <QGuiApplication>
#include <QSet>
#include <QtTest>

#include "core/app_settings.h"
#include "core/busy_pointer.h"
#include "core/random.h"
#include "lists/word_set.h"
#include "test_support.h"

using namespace tallamor;
using tallamor::test::ModalAnswerer;

namespace {

ListEntry entry(const QString& word, const QString& sentence = QStringLiteral("A * b."),
                const QString& m1 = QStringLiteral("x"), const QString& m2 = QStringLiteral("y")) {
  return {word, m1, m2, sentence, word + QStringLiteral(".wav")};
}

SpellingList full_list() {
  SpellingList list;
  for (int i = 0; i < kListRows; ++i) list.rows[i] = entry(QStringLiteral("word%1").arg(i));
  return list;
}

WordSet shuffled(const SpellingList& list, int row_limit, std::uint32_t seed) {
  RandomGenerator random;
  random.seed(seed);
  WordSet set;
  shuffle_words(list, row_limit, random, set);
  return set;
}

}  // namespace

class WordSetTest : public QObject {
  Q_OBJECT
 private slots:
  void every_word_once_with_its_own_columns();
  void sparse_rows_are_packed();
  void only_row_zero();
  void short_screen_leaves_rows_26_to_31();
  void row_zero_is_never_drawn_first();
  void same_seed_same_order();
  void readiness_data();
  void readiness();
  void sentence_split_at_first_star();
  void refusal_shows_box_and_normal_pointer();
};

void WordSetTest::every_word_once_with_its_own_columns() {
  SpellingList list = full_list();
  list.rows[3] = {QString(), QStringLiteral("orphan"), {}, QStringLiteral("* gone"), {}};
  for (std::uint32_t seed = 1; seed <= 50; ++seed) {
    const WordSet set = shuffled(list, 31, seed);
    QCOMPARE(set.word_count, 31);
    QSet<QString> seen;
    for (int i = 0; i < set.word_count; ++i) {
      seen.insert(set.word[i]);
      QCOMPARE(set.pronounce[i], set.word[i] + ".wav");
    }
    QCOMPARE(seen.size(), 31);
    QVERIFY(!seen.contains(QString()));
    QVERIFY(set.word[31].isEmpty());
  }
}

void WordSetTest::sparse_rows_are_packed() {
  SpellingList list;
  list.rows[5] = entry(QStringLiteral("five"));
  list.rows[20] = entry(QStringLiteral("twenty"));
  bool seen_each_order[2] = {false, false};
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    const WordSet set = shuffled(list, 31, seed);
    QCOMPARE(set.word_count, 2);
    QCOMPARE(QSet<QString>({set.word[0], set.word[1]}), QSet<QString>({"five", "twenty"}));
    seen_each_order[set.word[0] == QStringLiteral("five") ? 0 : 1] = true;
  }
  QVERIFY(seen_each_order[0] && seen_each_order[1]);
}

void WordSetTest::only_row_zero() {
  SpellingList list;
  list.rows[0] = entry(QStringLiteral("zero"));
  const WordSet set = shuffled(list, 31, 7);
  QCOMPARE(set.word_count, 1);
  QCOMPARE(set.word[0], QStringLiteral("zero"));
}

void WordSetTest::short_screen_leaves_rows_26_to_31() {
  const SpellingList list = full_list();
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    const WordSet set = shuffled(list, 25, seed);
    QCOMPARE(set.word_count, 26);
    for (int i = 0; i < set.word_count; ++i) QVERIFY(set.word[i].mid(4).toInt() <= 25);
  }
}

void WordSetTest::row_zero_is_never_drawn_first() {
  const SpellingList list = full_list();
  int row_zero_last = 0;
  for (std::uint32_t seed = 1; seed <= 300; ++seed) {
    const WordSet set = shuffled(list, 31, seed);
    QVERIFY(set.word[0] != QStringLiteral("word0"));
    if (set.word[31] == QStringLiteral("word0")) ++row_zero_last;
  }
  // Row 0 is only reached by stepping past the last row, so it comes last
  // far more often than 1 time in 32.
  QVERIFY(row_zero_last > 300 / 32 * 2);
}

void WordSetTest::same_seed_same_order() {
  const SpellingList list = full_list();
  QCOMPARE(shuffled(list, 31, 99).word, shuffled(list, 31, 99).word);
  QVERIFY(shuffled(list, 31, 99).word != shuffled(list, 31, 100).word);
}

void WordSetTest::readiness_data() {
  QTest::addColumn<QList<ListEntry>>("rows");
  QTest::addColumn<int>("kind");  // ActivityKind
  QTest::addColumn<QString>("message");  // empty: ready

  const QString pb = QStringLiteral("\r\n\r\n");
  const QString insufficient = "Insufficient Data In Spelling List" + pb + "Use List Editor To Correct" + pb;
  const QString too_long = "Word Too Long" + pb +
                           "Spelling list words must be 17 characters or less for this activity." + pb +
                           "Use  List Editor To Correct - \"";
  const QString too_short = "Word Too Short" + pb +
                            "Spelling list words must be greater than 1 character to use Word Search." + pb +
                            "Use  List Editor To Correct - \"";
  const QString w17 = QStringLiteral("abcdefghijklmnopq");
  const QString w18 = w17 + "r";

  for (int kind = 0; kind < 6; ++kind)
    QTest::addRow("empty list, kind %d", kind) << QList<ListEntry>{entry({}, {}, {}, {})} << kind
                                               << insufficient + "Add Words To List!";
  QTest::newRow("words only suit Words") << QList<ListEntry>{entry("cat", "")} << 0 << "";
  QTest::newRow("empty sentence") << QList<ListEntry>{entry("cat", "")} << 1
                                  << insufficient + "Sentence Does Not Contain * Blank Word Marker!" + pb;
  QTest::newRow("sentence without marker")
      << QList<ListEntry>{entry("cat", "The cat sat.")} << 1
      << insufficient + "Sentence Does Not Contain * Blank Word Marker!" + pb + "The cat sat.";
  QTest::newRow("marked sentences suit Sentence Complete")
      << QList<ListEntry>{entry("cat", "*", "", "")} << 1 << "";
  QTest::newRow("second misspelling missing")
      << QList<ListEntry>{entry("cat"), entry("dog", "A *.", "dgo", "")} << 3
      << insufficient + "Misspelled Word Missing!";
  QTest::newRow("Sentence Correct ready") << QList<ListEntry>{entry("cat"), entry("dog")} << 3 << "";
  QTest::newRow("17 letters join") << QList<ListEntry>{entry(w17)} << 5 << "";
  QTest::newRow("18 letters refused by Join") << QList<ListEntry>{entry(w18)} << 5 << too_long + w18 + "\"";
  QTest::newRow("18 letters refused by Search") << QList<ListEntry>{entry(w18)} << 4 << too_long + w18 + "\"";
  QTest::newRow("one letter and 18: only too short")
      << QList<ListEntry>{entry(w18), entry("a")} << 4 << too_short + "a\"";
  QTest::newRow("one letter is fine for Join") << QList<ListEntry>{entry("a")} << 5 << "";
}

void WordSetTest::readiness() {
  QFETCH(QList<ListEntry>, rows);
  QFETCH(int, kind);
  QFETCH(QString, message);
  SpellingList list;
  for (int i = 0; i < rows.size(); ++i) list.rows[i] = rows[i];
  WordSet set = shuffled(list, 31, 3);

  std::optional<QString> problem;
  switch (static_cast<ActivityKind>(kind)) {
    case ActivityKind::Words:
    case ActivityKind::WordScramble:
      problem = list_ready_detail(set, ListNeed::Words);
      break;
    case ActivityKind::SentenceComplete:
      problem = list_ready_detail(set, ListNeed::WordsAndSentences);
      break;
    case ActivityKind::SentenceCorrect:
      problem = list_ready_detail(set, ListNeed::WordsSentencesAndMisspellings);
      break;
    case ActivityKind::WordSearch:
      problem = list_ready_detail(set, ListNeed::Words);
      if (!problem) {
        problem = search_words_problem(set);
        if (problem) problem = "!" + *problem;
      }
      break;
    case ActivityKind::JoinLetters:
      problem = list_ready_detail(set, ListNeed::Words);
      if (!problem) {
        problem = join_words_problem(set);
        if (problem) problem = "!" + *problem;
      }
      break;
  }
  QString got;
  if (problem) got = problem->startsWith('!') ? problem->mid(1) : list_not_ready_message(*problem);
  QCOMPARE(got, message);
}

void WordSetTest::sentence_split_at_first_star() {
  SpellingList list;
  list.rows[1] = entry("one", "*");
  list.rows[2] = entry("two", "I * like * stars.");
  WordSet set = shuffled(list, 31, 5);
  QVERIFY(!list_ready_detail(set, ListNeed::WordsAndSentences));
  for (int i = 0; i < 2; ++i) {
    if (set.word[i] == QStringLiteral("one")) {
      QCOMPARE(set.sentence_head[i], QString());
      QCOMPARE(set.sentence_tail[i], QString());
    } else {
      QCOMPARE(set.sentence_head[i], QStringLiteral("I "));
      QCOMPARE(set.sentence_tail[i], QStringLiteral(" like * stars."));
    }
  }
}

void WordSetTest::refusal_shows_box_and_normal_pointer() {
  word_set() = WordSet{};
  show_busy_pointer();
  ModalAnswerer answers;
  QVERIFY(!check_list_ready(ListNeed::Words));
  QCOMPARE(answers.answered(), 1);
  QCOMPARE(answers.titles()[0], QStringLiteral("Tallamor "));
  QVERIFY(answers.texts()[0].endsWith("Add Words To List!"));
  QVERIFY(QGuiApplication::overrideCursor() == nullptr);

  word_set().word_count = 1;
  word_set().word[0] = QStringLiteral("ok");
  QVERIFY(check_list_ready(ListNeed::Words));
  QVERIFY(check_search_words());
  QVERIFY(check_join_words());
  QCOMPARE(answers.answered(), 1);
}

QTEST_MAIN(WordSetTest)
#include "tst_word_set.moc"
