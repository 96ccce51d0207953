// The Word button speaks a word without a recording whole, a two-word entry
// too, every time it is pressed: the null sink's monitor is recorded while the
// button is pressed again and again in the open activity.
#include <QFile>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>
#include <sndfile.h>

#include <memory>

#include "activities/join_form.h"
#include "activities/scramble.h"
#include "activities/spell_word_form.h"
#include "activities/word_search.h"
#include "activity_test_support.h"
#include "core/app_settings.h"
#include "core/extra_options.h"
#include "sound/sound_player.h"
#include "sound/wave_device.h"
#include "sound/word_speech.h"
#include "sound_fixtures.h"

using namespace tallamor;
using namespace tallamor::test;

// Compares what reaches the audio monitor with the full length of the word, once for each press.
// Each row opens one kind of activity on a list of one word. The expected length is measured from
// speech made by speak_word, so it follows the voice in use. initTestCase ends the run when there
// is no audio server to record.
class WordButtonTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void word_button_speaks_the_whole_word_data();
  void word_button_speaks_the_whole_word();
};

void WordButtonTest::initTestCase() {
  QVERIFY2(audio_server_running(), "the test needs the audio server that scripts/test.sh starts");
}

void WordButtonTest::word_button_speaks_the_whole_word_data() {
  QTest::addColumn<int>("kind");
  // The number is the button's place in its own window: 3 in Word Scramble, 5 in the other two
  // kinds.
  QTest::addColumn<int>("word_button");
  QTest::addColumn<QString>("word");
  QTest::newRow("Words, two words") << int(ActivityKind::Words) << 5 << QStringLiteral("ice cream");
  QTest::newRow("Sentence Correct, two words") << int(ActivityKind::SentenceCorrect) << 5
                                               << QStringLiteral("ice cream");
  QTest::newRow("Word Scramble, two words") << int(ActivityKind::WordScramble) << 3 << QStringLiteral("ice cream");
  QTest::newRow("Words, long word") << int(ActivityKind::Words) << 5 << QStringLiteral("butterfly");
}

void WordButtonTest::word_button_speaks_the_whole_word() {
  QFETCH(int, kind);
  QFETCH(int, word_button);
  QFETCH(QString, word);
  constexpr int kPresses = 6;

  ActivityFolder folder;
  use_sound(true);
  fill_hall_of_fame();
  use_words({entry(word, QStringLiteral("A * here."), word + QStringLiteral("x"), word + QStringLiteral("y"))});
  const std::optional<PcmSound> spoken = speak_word(word);
  QVERIFY(spoken.has_value());
  const int whole = whole_audible_ms(*spoken);
  // A very short word could lose its end within the allowance made for the edges of the recording.
  QVERIFY(whole >= 400);

  MonitorCapture monitor;
  QVERIFY(monitor.ready());
  std::unique_ptr<ActivityFrame> window = open_activity_of_kind(static_cast<ActivityKind>(kind));
  QVERIFY(window->started());
  // The word as the window opens, then the button, again and again.
  (void)monitor.listen_for(whole, 1, whole + 3000);
  for (int press = 1; press <= kPresses; ++press) {
    // The order matters: the last sound must be over and its tail recorded before clear empties
    // the monitor, so that what is heard next belongs to this press alone.
    QTRY_VERIFY(wave_player().mode() != DeviceMode::Playing);
    QTest::qWait(300);
    monitor.clear();
    QTest::mouseClick(window->button(word_button), Qt::LeftButton);
    const int heard = monitor.listen_for(whole, 1, whole + 3000);
    QVERIFY2(heard >= whole - kMonitorEdgeMilliseconds,
             qPrintable(QStringLiteral("press %1: heard %2 of %3 ms").arg(press).arg(heard).arg(whole)));
  }
  close_wave_player();
  extra_options() = ExtraOptions{};
  // Button 0 asks before it closes the window, and the click does not return until that is
  // answered, so the answerer has to stand ready first.
  ModalAnswerer yes({QStringLiteral("Yes")});
  window->button(0)->click();
  QTRY_VERIFY(!window->isVisible());
}

QTEST_MAIN(WordButtonTest)
#include "tst_word_button.moc"
