// A whole play carried by its session alone: the session is built here from
// its own settings, words, random source and player, nothing of the program's
// word set, tally or signed-in name is filled, and the play runs through the
// real Words window with typed answers and clicks. The window reports what
// happened, the tally follows, and the data log line is on disk before the
// report card shows the same tally.
#include <QSignalSpy>
#include <QLineEdit>
#include <QToolButton>
#include <QtTest>

#include "access/signed_in_name.h"
#include "activities/activity_session.h"
#include "activities/spell_word_form.h"
#include "activity_test_support.h"
#include "core/app_settings.h"
#include "core/cp1252.h"
#include "core/random.h"
#include "records/activity_tally.h"
#include "records/data_log.h"
#include "records/results_form.h"

using namespace tallamor;
using namespace tallamor::test;

class ActivitySessionTest : public QObject {
  Q_OBJECT
 private slots:
  void whole_play_from_a_session_alone();
};

namespace {

void type_and_check(spell_word_form& window, const QString& text) {
  window.answer_box()->clear();
  QTest::keyClicks(window.answer_box(), text);
  QTest::mouseClick(window.button(1), Qt::LeftButton);
}

}  // namespace

void ActivitySessionTest::whole_play_from_a_session_alone() {
  ActivityFolder folder;
  fill_hall_of_fame();  // no Hall of Fame place: the card follows at once
  // The program's own state says otherwise, so that a window reaching for it
  // would show: no log, another list, nobody signed in, an empty tally.
  AppSettings session_settings = app_settings();
  session_settings.list_path = folder.file(QStringLiteral("session list.spl"));
  session_settings.data_log_disabled = kOff;
  app_settings().data_log_disabled = kOn;
  app_settings().list_path = folder.file(QStringLiteral("program list.spl"));
  signed_in_name().clear();
  activity_tally() = ActivityTally{};
  play_words() = WordSet{};

  SpellingList list;
  list.rows[0] = entry(QStringLiteral("cat"));
  list.rows[1] = entry(QStringLiteral("house"));
  RandomGenerator random;
  random.seed(7);
  WordSet words;
  shuffle_words(list, run_time().row_limit, random, words);
  fill_sentence_halves(words);
  const QString player = QStringLiteral("Kim");

  spell_word_form window(make_activity_session(ActivityKind::Words, words, session_settings, random, player), nullptr);
  QSignalSpy wrong(&window, &ActivityFrame::wrong_try);
  QSignalSpy completed(&window, &ActivityFrame::word_completed);
  int handed_back = 0;
  connect(&window, &ActivityFrame::play_finished, this,
          [&](ActivitySession& session, int, const HallOfFameChoice&) {
            // Handed back complete: the last word already counts.
            if (session.tally.word_correct == std::vector<bool>{false, true}) ++handed_back;
          });
  show_activity_window(window);
  QVERIFY(window.started());
  QVERIFY(window.windowTitle().endsWith(session_settings.list_path));

  // Word 1: a wrong try, then right; word 2: right at once.
  const QString first = current_word(window);
  const QString second = words.entries[1].word;
  QCOMPARE(first, words.entries[0].word);
  type_and_check(window, QStringLiteral("zzz"));
  QCOMPARE(wrong.size(), 1);
  QCOMPARE(wrong[0][0].toInt(), 0);
  QCOMPARE(window.session().tally.word_correct, (std::vector<bool>{false, false}));
  type_and_check(window, first);
  QCOMPARE(completed.size(), 1);
  QCOMPARE(completed[0][1].toBool(), false);
  QCOMPARE(current_word(window), second);

  QByteArray log_at_card;
  ReportCard shown_card;
  ModalAnswerer leave({QStringLiteral("Yes")});
  ModalSteps steps;
  steps.on(QStringLiteral("results_form"), [&](QWidget* w) {
    auto* card = static_cast<results_form*>(w);
    if (!card->card_shown()) return false;
    log_at_card = QFile::exists(data_log_path()) ? folder.read(kDataLogFileName) : QByteArray("no log");
    shown_card = card->card();
    QTest::mouseClick(card->exit_button(), Qt::LeftButton);
    return true;
  });
  type_and_check(window, second);
  QTRY_VERIFY(!window.isVisible());
  QCOMPARE(steps.remaining(), 0);
  QCOMPARE(steps.seen(), QStringList{QStringLiteral("results_form")});
  QCOMPARE(completed.size(), 2);
  QCOMPARE(handed_back, 1);

  // The tally kept from the window's reports.
  const ActivityTally& tally = window.session().tally;
  QCOMPARE(tally.activity_title, QStringLiteral("WORDS "));
  QCOMPARE(tally.word_count, 2);
  QCOMPARE(tally.words[0], first);
  QCOMPARE(tally.words[1], second);
  QCOMPARE(tally.word_correct, (std::vector<bool>{false, true}));
  QCOMPARE(tally_score(tally), 50);

  // The log line was written before the card showed, and is the line of the
  // session's tally, settings and player.
  const QString expected = data_log_line(tally, session_settings, player, QDate::currentDate());
  QCOMPARE(log_at_card, encode_cp1252(expected));
  QVERIFY(expected.contains(QStringLiteral("Kim")));
  QVERIFY(expected.contains(session_settings.list_path));
  QVERIFY(expected.endsWith(QStringLiteral("  ") + first + QStringLiteral("\r\n")));
  // The card shows that same play.
  QCOMPARE(shown_card.name, player);
  QCOMPARE(shown_card.list_path, session_settings.list_path);
  QCOMPARE(shown_card.tally.word_correct, tally.word_correct);

  // Nothing of the program's own was written by the play.
  QVERIFY(signed_in_name().isEmpty());
  QCOMPARE(activity_tally().word_count, 0);
  QVERIFY(activity_tally().activity_title.isEmpty());
  QCOMPARE(play_words().word_count, 0);
}

QTEST_MAIN(ActivitySessionTest)
#include "tst_activity_session.moc"
