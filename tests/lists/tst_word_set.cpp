// The shuffled word set and the readiness checks with their messages.
#include <QSet>
#include <QtTest>

#include "core/app_settings.h"
#include "core/random.h"
#include "lists/word_set.h"
#include "test_support.h"

using namespace tallamor;

namespace {

// Tests how a spelling list becomes a shuffled word set, and whether that set suits an activity.
// Small builders make lists whose words show where they came from, and each shuffle runs on its
// own seeded generator, so results repeat and no program-wide state is used. The readiness checks
// return no value when the set is ready and otherwise the message to show. They leave the sentence
// halves alone; fill_sentence_halves sets those in a separate step. Entries come out in shuffled
// order, so tests look them up by word.
ListEntry entry(const QString& word, const QString& sentence = QStringLiteral("A * b."),
                const QString& m1 = QStringLiteral("x"), const QString& m2 = QStringLiteral("y")) {
  return {word, m1, m2, sentence, word + QStringLiteral(".wav")};
}

// Each word carries its row number, "word0" to "word31", so a test can tell from a shuffled entry
// which row it was drawn from.
SpellingList full_list() {
  SpellingList list;
  for (int i = 0; i < kListRows; ++i) list.rows[i] = entry(QStringLiteral("word%1").arg(i));
  return list;
}

// Builds a new generator and set on each call, so the result depends on nothing but the three
// arguments. The limit is the highest row index that may be drawn.
WordSet shuffled(const SpellingList& list, int row_limit, std::uint32_t seed) {
  RandomGenerator random;
  random.seed(seed);
  WordSet set;
  shuffle_words(list, row_limit, random, set);
  return set;
}

// The word column of all 32 entries, in order.
QStringList words_of(const WordSet& set) {
  QStringList words;
  for (const WordEntry& e : set.entries) words << e.word;
  return words;
}

// Places the given rows from row 0 on and shuffles them with a fixed seed. At most 32 rows fit.
WordSet set_of(const QList<ListEntry>& rows) {
  SpellingList list;
  for (int i = 0; i < rows.size(); ++i) list.rows[i] = rows[i];
  return shuffled(list, 31, 3);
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
  void ready_detail_per_need_data();
  void ready_detail_per_need();
  void sentence_split_at_first_star();
  void sentence_halves_data();
  void sentence_halves();
};

// Tries 50 seeds, since one order could hide a word drawn twice or left out. Row 3 has a
// misspelling and a sentence but no word, so 31 of the 32 rows count.
void WordSetTest::every_word_once_with_its_own_columns() {
  SpellingList list = full_list();
  list.rows[3] = {QString(), QStringLiteral("orphan"), {}, QStringLiteral("* gone"), {}};
  for (std::uint32_t seed = 1; seed <= 50; ++seed) {
    const WordSet set = shuffled(list, 31, seed);
    QCOMPARE(set.word_count, 31);
    QSet<QString> seen;
    for (int i = 0; i < set.word_count; ++i) {
      seen.insert(set.entries[i].word);
      // Recording names are made from the words, so a mismatch would show that a word was parted
      // from its other columns.
      QCOMPARE(set.entries[i].pronounce, set.entries[i].word + ".wav");
    }
    // 31 different words in 31 entries rule out duplicates and omissions together.
    QCOMPARE(seen.size(), 31);
    QVERIFY(!seen.contains(QString()));
    // Entries past word_count stay empty.
    QVERIFY(set.entries[31].word.isEmpty());
  }
}

// Words from scattered rows land in entries 0 and 1 with no gap between them.
void WordSetTest::sparse_rows_are_packed() {
  SpellingList list;
  list.rows[5] = entry(QStringLiteral("five"));
  list.rows[20] = entry(QStringLiteral("twenty"));
  bool seen_each_order[2] = {false, false};
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    const WordSet set = shuffled(list, 31, seed);
    QCOMPARE(set.word_count, 2);
    QCOMPARE(QSet<QString>({set.entries[0].word, set.entries[1].word}), QSet<QString>({"five", "twenty"}));
    // Slot 0 notes that "five" came first, slot 1 that "twenty" did. Over 40 seeds both must
    // occur, or the order would not be random.
    seen_each_order[set.entries[0].word == QStringLiteral("five") ? 0 : 1] = true;
  }
  QVERIFY(seen_each_order[0] && seen_each_order[1]);
}

// Row 0 is not drawn directly, so a list with nothing else shows that the shuffle still finds it
// and ends.
void WordSetTest::only_row_zero() {
  SpellingList list;
  list.rows[0] = entry(QStringLiteral("zero"));
  const WordSet set = shuffled(list, 31, 7);
  QCOMPARE(set.word_count, 1);
  QCOMPARE(set.entries[0].word, QStringLiteral("zero"));
}

void WordSetTest::short_screen_leaves_rows_26_to_31() {
  const SpellingList list = full_list();
  for (std::uint32_t seed = 1; seed <= 20; ++seed) {
    const WordSet set = shuffled(list, 25, seed);
    QCOMPARE(set.word_count, 26);
    // Drops the four letters of "word" to get the row number. With a limit of 25, rows 0 to 25
    // remain, which makes 26 words.
    for (int i = 0; i < set.word_count; ++i) QVERIFY(set.entries[i].word.mid(4).toInt() <= 25);
  }
}

// Pins down a lasting bias of the shuffle: row 0 never opens the set and tends to close it. A
// shuffle with even chances would fail this test.
void WordSetTest::row_zero_is_never_drawn_first() {
  const SpellingList list = full_list();
  int row_zero_last = 0;
  for (std::uint32_t seed = 1; seed <= 300; ++seed) {
    const WordSet set = shuffled(list, 31, seed);
    QVERIFY(set.entries[0].word != QStringLiteral("word0"));
    if (set.entries[31].word == QStringLiteral("word0")) ++row_zero_last;
  }
  // Row 0 is only reached by stepping past the last row, so it comes last
  // far more often than 1 time in 32.
  QVERIFY(row_zero_last > 300 / 32 * 2);
}

// Seeds 99 and 100 are fixed, so the check that their orders differ gives the same answer on every
// run.
void WordSetTest::same_seed_same_order() {
  const SpellingList list = full_list();
  QCOMPARE(words_of(shuffled(list, 31, 99)), words_of(shuffled(list, 31, 99)));
  QVERIFY(words_of(shuffled(list, 31, 99)) != words_of(shuffled(list, 31, 100)));
}

// Each row gives a list, an activity number and the full message expected, where an empty message
// means ready. The texts are compared whole, including line breaks and the double space in "Use
// List Editor".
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

  // The empty entry still has the recording name ".wav", so this also shows that a recording alone
  // is no word. All six kinds give the same message.
  for (int kind = 0; kind < 6; ++kind)
    QTest::addRow("empty list, kind %d", kind) << QList<ListEntry>{entry({}, {}, {}, {})} << kind
                                               << insufficient + "Add Words To List!";
  QTest::newRow("words only suit Words") << QList<ListEntry>{entry("cat", "")} << 0 << "";
  // The offending sentence is added after the blank line; as it is empty here, the message ends
  // with the line break.
  QTest::newRow("empty sentence") << QList<ListEntry>{entry("cat", "")} << 1
                                  << insufficient + "Sentence Does Not Contain * Blank Word Marker!" + pb;
  QTest::newRow("sentence without marker")
      << QList<ListEntry>{entry("cat", "The cat sat.")} << 1
      << insufficient + "Sentence Does Not Contain * Blank Word Marker!" + pb + "The cat sat.";
  QTest::newRow("marked sentences suit Sentence Complete")
      << QList<ListEntry>{entry("cat", "*", "", "")} << 1 << "";
  // "cat" is complete and "dog" lacks one misspelling: a single incomplete word is enough to
  // refuse the list.
  QTest::newRow("second misspelling missing")
      << QList<ListEntry>{entry("cat"), entry("dog", "A *.", "dgo", "")} << 3
      << insufficient + "Misspelled Word Missing!";
  QTest::newRow("Sentence Correct ready") << QList<ListEntry>{entry("cat"), entry("dog")} << 3 << "";
  // 17 letters are the longest allowed and 18 the first refused, so the pair marks both sides of
  // the limit.
  QTest::newRow("17 letters join") << QList<ListEntry>{entry(w17)} << 5 << "";
  QTest::newRow("18 letters refused by Join") << QList<ListEntry>{entry(w18)} << 5 << too_long + w18 + "\"";
  QTest::newRow("18 letters refused by Search") << QList<ListEntry>{entry(w18)} << 4 << too_long + w18 + "\"";
  // With both faults in one list, the short word is the one reported and the long one goes
  // unmentioned.
  QTest::newRow("one letter and 18: only too short")
      << QList<ListEntry>{entry(w18), entry("a")} << 4 << too_short + "a\"";
  QTest::newRow("one letter is fine for Join") << QList<ListEntry>{entry("a")} << 5 << "";
}

void WordSetTest::readiness() {
  QFETCH(QList<ListEntry>, rows);
  QFETCH(int, kind);
  QFETCH(QString, message);
  const WordSet set = set_of(rows);
  // The number from the table is cast straight to ActivityKind, so reordering that enum would
  // change what the rows test.
  const std::optional<QString> problem = activity_list_problem(set, static_cast<ActivityKind>(kind));
  QCOMPARE(problem.value_or(QString()), message);
}

// The needs build on one another: 0 asks for words, 1 also for a marker in each sentence, 2 also
// for both misspellings. The detail is the bare reason, without the heading that the activity
// messages put before it.
void WordSetTest::ready_detail_per_need_data() {
  QTest::addColumn<QList<ListEntry>>("rows");
  QTest::addColumn<int>("need");  // ListNeed
  QTest::addColumn<QString>("detail");  // empty: ready
  const QString no_marker = QStringLiteral("Sentence Does Not Contain * Blank Word Marker!\r\n\r\n");
  // "dog" has neither marker nor misspellings. Under need 2 the marker is what gets reported, so
  // sentences are checked before misspellings.
  const QList<ListEntry> unmarked{entry("cat"), entry("dog", "No marker.", "", "")};
  const QList<ListEntry> unmisspelt{entry("cat"), entry("dog", "A *.", "dgo", "")};
  for (int need = 0; need < 3; ++need)
    QTest::addRow("no words, need %d", need) << QList<ListEntry>{} << need << "Add Words To List!";
  QTest::newRow("unmarked sentence, words only") << unmarked << 0 << "";
  QTest::newRow("unmarked sentence, sentences") << unmarked << 1 << no_marker + "No marker.";
  QTest::newRow("unmarked sentence, misspellings") << unmarked << 2 << no_marker + "No marker.";
  QTest::newRow("misspelling missing, sentences") << unmisspelt << 1 << "";
  QTest::newRow("misspelling missing, misspellings") << unmisspelt << 2 << "Misspelled Word Missing!";
  QTest::newRow("first misspelling missing")
      << QList<ListEntry>{entry("cat", "A *.", "", "cta")} << 2 << "Misspelled Word Missing!";
  QTest::newRow("everything there") << QList<ListEntry>{entry("cat"), entry("dog")} << 2 << "";
}

// The number is cast to ListNeed, so the table depends on that enum's order. No detail and an
// empty text compare as equal.
void WordSetTest::ready_detail_per_need() {
  QFETCH(QList<ListEntry>, rows);
  QFETCH(int, need);
  QFETCH(QString, detail);
  const WordSet set = set_of(rows);
  QCOMPARE(list_ready_detail(set, static_cast<ListNeed>(need)).value_or(QString()), detail);
  // The query leaves the sentence halves to fill_sentence_halves.
  for (const WordEntry& e : set.entries) QVERIFY(e.sentence_head.isEmpty() && e.sentence_tail.isEmpty());
}

void WordSetTest::sentence_split_at_first_star() {
  SpellingList list;
  list.rows[1] = entry("one", "*");
  list.rows[2] = entry("two", "I * like * stars.");
  WordSet set = shuffled(list, 31, 5);
  // No detail means the list is ready for sentences, which both rows are.
  QVERIFY(!list_ready_detail(set, ListNeed::WordsAndSentences));
  // Splits at the first star and drops it: "I * like * stars." becomes "I " and " like * stars.",
  // with the spaces and the second star kept. A lone star leaves both halves empty.
  fill_sentence_halves(set);
  for (int i = 0; i < 2; ++i) {
    if (set.entries[i].word == QStringLiteral("one")) {
      QCOMPARE(set.entries[i].sentence_head, QString());
      QCOMPARE(set.entries[i].sentence_tail, QString());
    } else {
      QCOMPARE(set.entries[i].sentence_head, QStringLiteral("I "));
      QCOMPARE(set.entries[i].sentence_tail, QStringLiteral(" like * stars."));
    }
  }
}

// Covers the star's possible places. A sentence without one gives two empty halves instead of
// landing whole in one of them.
void WordSetTest::sentence_halves_data() {
  QTest::addColumn<QString>("sentence");
  QTest::addColumn<QString>("head");
  QTest::addColumn<QString>("tail");
  QTest::newRow("marker alone") << "*" << "" << "";
  QTest::newRow("marker inside") << "The * sat." << "The " << " sat.";
  QTest::newRow("first of two markers") << "I * like * stars." << "I " << " like * stars.";
  QTest::newRow("marker at the end") << "Spell *" << "Spell " << "";
  QTest::newRow("no marker") << "No marker." << "" << "";
}

void WordSetTest::sentence_halves() {
  QFETCH(QString, sentence);
  QFETCH(QString, head);
  QFETCH(QString, tail);
  // The second entry has a star in every case, so it shows that an unmarked sentence beside it
  // does not stop the others from being split.
  WordSet set = set_of({entry("cat", sentence), entry("dog", "Stale *")});
  // Old text is put in all halves first. Without it, an entry that was skipped would look the same
  // as one set to empty.
  for (WordEntry& e : set.entries) e.sentence_head = e.sentence_tail = QStringLiteral("stale");
  fill_sentence_halves(set);
  // The shuffle may put either word first, so the entry is picked by its word.
  const WordEntry& cat = set.entries[set.entries[0].word == QStringLiteral("cat") ? 0 : 1];
  QCOMPARE(cat.sentence_head, head);
  QCOMPARE(cat.sentence_tail, tail);
  const WordEntry& dog = set.entries[set.entries[0].word == QStringLiteral("dog") ? 0 : 1];
  QCOMPARE(dog.sentence_head, QStringLiteral("Stale "));
  QCOMPARE(dog.sentence_tail, QString());
}

QTEST_MAIN(WordSetTest)
#include "tst_word_set.moc"
