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

#include <limits>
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
// What the monitor may miss of a whole word: its resampling smears the first
// and the last 5 ms block.
constexpr int kEdgeMilliseconds = 15;

// The audible length of a word as the monitor can count it: the least over
// every placement of the word on the 5 ms blocks. A spoken word has quiet
// stretches whose edges fall on one side of a block boundary or the other,
// which alone changes the count by up to 20 ms.
int audible_ms(const PcmSound& sound) {
  const size_t step = static_cast<size_t>(std::max(1, sound.channels));
  const size_t block = static_cast<size_t>(std::max(1, sound.sample_rate / 200)) * step;
  int least = std::numeric_limits<int>::max();
  for (size_t shift = 0; shift < block; shift += step) {
    std::vector<std::int16_t> placed(shift, 0);
    placed.insert(placed.end(), sound.samples.begin(), sound.samples.end());
    least = std::min(least, audible_ms_of(placed, sound.channels, sound.sample_rate));
  }
  return least;
}

std::unique_ptr<ActivityFrame> open_kind(ActivityKind kind) {
  switch (kind) {
    case ActivityKind::WordScramble:
      return open_activity_window<scramble>(nullptr);
    case ActivityKind::WordSearch:
      return open_activity_window<word_search>(nullptr);
    case ActivityKind::JoinLetters:
      return open_activity_window<join_form>(nullptr);
    default:
      return open_activity_window<spell_word_form>(kind, nullptr);
  }
}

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
  AppSettings& s = app_settings();
  s.sound = kOn;
  s.sound_board = kOn;
  extra_options() = ExtraOptions{};
  extra_options().speak_words_without_recordings = !recorded;
  fill_hall_of_fame();
  use_words({entry(word, QStringLiteral("A * here."), word + QStringLiteral("x"), word + QStringLiteral("y"))});

  int whole = 0;
  if (recorded) {
    const PcmSound recording = tone(kRecordingMilliseconds, 22050, 1, 660.0);
    QVERIFY(write_sound_file(folder.file(QStringLiteral("Wave Files/") + word.toUpper() + QStringLiteral(".WAV")),
                             recording, SF_FORMAT_WAV | SF_FORMAT_PCM_16));
    whole = audible_ms(recording);
  } else {
    const std::optional<PcmSound> spoken = speak_word(word);
    QVERIFY(spoken.has_value());
    whole = audible_ms(*spoken);
  }
  QVERIFY(whole >= 150);

  MonitorCapture monitor;
  QVERIFY(monitor.ready());
  for (int opening = 1; opening <= kOpenings; ++opening) {
    close_wave_player();
    QTest::qWait(100);
    monitor.clear();
    std::unique_ptr<ActivityFrame> window = open_kind(activity);
    QVERIFY(window->started());
    if (activity == ActivityKind::WordSearch) QTest::mouseClick(window->button(5), Qt::LeftButton);
    // Stops listening as soon as the whole word has been heard.
    (void)QTest::qWaitFor([&monitor, whole] { return monitor.audible_ms() >= whole - kEdgeMilliseconds; }, whole + 3000);
    const int heard = monitor.audible_ms();
    QVERIFY2(heard >= whole - kEdgeMilliseconds,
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
