// The first word of every activity is heard whole, recorded or spoken, each
// time the activity opens: the null sink's monitor is recorded from the moment
// the window is opened, twenty openings in a row per activity. Word Search
// speaks no word as it opens; its first word is the first one the List button
// reads, pressed as soon as the grid is up.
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

namespace {

constexpr int kOpenings = 20;
// The recording of a recorded word: short, so that twenty openings stay quick.
constexpr int kRecordingMilliseconds = 300;
}  // namespace

class FirstWordTest : public QObject {
  Q_OBJECT
 private slots:
  void initTestCase();
  void first_word_is_heard_whole_data();
  void first_word_is_heard_whole();
};

void FirstWordTest::initTestCase() {
  QVERIFY2(audio_server_running(), "the test needs the audio server that scripts/test.sh starts");
}

void FirstWordTest::first_word_is_heard_whole_data() {
  QTest::addColumn<int>("kind");
  QTest::addColumn<QString>("word");
  QTest::addColumn<bool>("recorded");
  QTest::newRow("Words, recorded") << int(ActivityKind::Words) << QStringLiteral("bake") << true;
  QTest::newRow("Words, spoken") << int(ActivityKind::Words) << QStringLiteral("cat") << false;
  QTest::newRow("Sentence Complete, spoken") << int(ActivityKind::SentenceComplete) << QStringLiteral("dog") << false;
  QTest::newRow("Sentence Correct, recorded") << int(ActivityKind::SentenceCorrect) << QStringLiteral("ride")
                                              << true;
  QTest::newRow("Word Scramble, spoken") << int(ActivityKind::WordScramble) << QStringLiteral("sun") << false;
  QTest::newRow("Word Scramble, recorded") << int(ActivityKind::WordScramble) << QStringLiteral("hide") << true;
  QTest::newRow("Word Search, recorded") << int(ActivityKind::WordSearch) << QStringLiteral("lake") << true;
  QTest::newRow("Join Letters, spoken") << int(ActivityKind::JoinLetters) << QStringLiteral("pig") << false;
}

void FirstWordTest::first_word_is_heard_whole() {
  QFETCH(int, kind);
  QFETCH(QString, word);
  QFETCH(bool, recorded);
  const auto activity = static_cast<ActivityKind>(kind);

  ActivityFolder folder;
  use_sound(!recorded);
  fill_hall_of_fame();
  use_words({entry(word, QStringLiteral("A * here."), word + QStringLiteral("x"), word + QStringLiteral("y"))});

  int whole = 0;
  if (recorded) {
    const PcmSound recording = tone(kRecordingMilliseconds, 22050, 1, 660.0);
    QVERIFY(write_sound_file(folder.file(QStringLiteral("Wave Files/") + word.toUpper() + QStringLiteral(".WAV")),
                             recording, SF_FORMAT_WAV | SF_FORMAT_PCM_16));
    whole = whole_audible_ms(recording);
  } else {
    const std::optional<PcmSound> spoken = speak_word(word);
    QVERIFY(spoken.has_value());
    whole = whole_audible_ms(*spoken);
  }
  QVERIFY(whole >= 150);

  MonitorCapture monitor;
  QVERIFY(monitor.ready());
  for (int opening = 1; opening <= kOpenings; ++opening) {
    close_wave_player();
    QTest::qWait(100);
    monitor.clear();
    std::unique_ptr<ActivityFrame> window = open_activity_of_kind(activity);
    QVERIFY(window->started());
    if (activity == ActivityKind::WordSearch) QTest::mouseClick(window->button(5), Qt::LeftButton);
    // Stops listening as soon as the whole word has been heard.
    const int heard = monitor.listen_for(whole, 1, whole + 3000);
    QVERIFY2(heard >= whole - kMonitorEdgeMilliseconds,
             qPrintable(QStringLiteral("opening %1: heard %2 of %3 ms").arg(opening).arg(heard).arg(whole)));
    ModalAnswerer yes({QStringLiteral("Yes")});
    window->button(0)->click();
    QTRY_VERIFY(!window->isVisible());
  }
  close_wave_player();
  extra_options() = ExtraOptions{};
}

QTEST_MAIN(FirstWordTest)
#include "tst_first_word.moc"
