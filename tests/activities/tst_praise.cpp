// A right answer's praise is heard whole before the next word sounds, and the
// next word is heard too, also when the output begins to sound late (a device
// waking from sleep as the answer is given). The praise and the words are
// tones of their own pitch, told apart on the null sink's monitor.
#include <QToolButton>
#include <QtTest>
#include <sndfile.h>

#include <chrono>
#include <memory>
#include <optional>
#include <thread>

#include "activities/spell_word_form.h"
#include "activity_test_support.h"
#include "core/extra_options.h"
#include "sound/feedback_sounds.h"
#include "sound/sound_player.h"
#include "sound_fixtures.h"

using namespace tallamor;
using namespace tallamor::test;

namespace {
constexpr int kPraiseMilliseconds = 700;
constexpr double kPraisePitch = 1320.0;
constexpr int kWordMilliseconds = 300;
constexpr double kWordPitch = 440.0;
// Turns block counts into milliseconds, so it has to equal the length of the blocks that
// tone_blocks reports.
constexpr int kBlockMilliseconds = 10;

// Counts the set blocks of a, or with `both` those set in a and b at the same index, up to the end
// of the shorter. With a = 1,1,0 and b = 0,1,1 it gives 2, and 1 with `both`.
int blocks_where(const std::vector<bool>& a, const std::vector<bool>& b, bool both) {
  int count = 0;
  for (size_t i = 0; i < a.size() && i < b.size(); ++i)
    if (a[i] && (!both || b[i])) ++count;
  return count;
}
}  // namespace

class PraiseTest : public QObject {
  Q_OBJECT
 private slots:
  // Qt Test runs this before the tests, and a failure here keeps them all from running.
  void initTestCase();
  void praise_is_heard_whole_before_the_next_word_data();
  void praise_is_heard_whole_before_the_next_word();
};

void PraiseTest::initTestCase() {
  QVERIFY2(audio_server_running(), "the test needs the audio server that scripts/test.sh starts");
}

void PraiseTest::praise_is_heard_whole_before_the_next_word_data() {
  QTest::addColumn<int>("kind");
  QTest::addColumn<bool>("sleeping");
  // Two rows for each kind, six in all; the kind travels as an int and is cast back when the
  // window is opened.
  for (const auto& [kind, name] : {std::pair{ActivityKind::Words, "Words"},
                                   std::pair{ActivityKind::SentenceComplete, "Sentence Complete"},
                                   std::pair{ActivityKind::SentenceCorrect, "Sentence Correct"}}) {
    QTest::addRow("%s, device awake", name) << int(kind) << false;
    QTest::addRow("%s, device waking", name) << int(kind) << true;
  }
}

void PraiseTest::praise_is_heard_whole_before_the_next_word() {
  QFETCH(int, kind);
  QFETCH(bool, sleeping);

  ActivityFolder folder;
  use_sound(false);
  fill_hall_of_fame();
  use_words({entry(QStringLiteral("bake")), entry(QStringLiteral("ride")), entry(QStringLiteral("lake"))});
  const PcmSound word = tone(kWordMilliseconds, MonitorCapture::kRate, 1, kWordPitch);
  // The three words share one tone, so the measurement holds whichever of them comes next.
  for (const char* name : {"BAKE", "RIDE", "LAKE"})
    QVERIFY(write_sound_file(folder.file(QStringLiteral("Wave Files/%1.WAV").arg(QLatin1String(name))), word,
                             SF_FORMAT_WAV | SF_FORMAT_PCM_16));
  const QString praise = folder.file(QStringLiteral("Wave Files/PRAISE.WAV"));
  QVERIFY(write_sound_file(praise, tone(kPraiseMilliseconds, MonitorCapture::kRate, 1, kPraisePitch),
                           SF_FORMAT_WAV | SF_FORMAT_PCM_16));
  // Whichever praise is picked, it has the pitch and length measured below.
  for (QString& voice : feedback_sounds().correct_waves) voice = praise;

  MonitorCapture monitor;
  QVERIFY(monitor.ready());
  std::unique_ptr<spell_word_form> window = open_activity(static_cast<ActivityKind>(kind));
  QVERIFY(window->started());
  // The first word is heard, and then all is quiet.
  QVERIFY(monitor.listen_for(kWordMilliseconds, 1, 3000) >= kWordMilliseconds - kMonitorEdgeMilliseconds);
  QTest::qWait(300);
  // What was captured of the first word has the same pitch as the next one and would be counted as
  // part of it.
  monitor.clear();

  {
    // Declared outside the `if` and before the thread, because the thread uses the sink by
    // reference until it is joined.
    std::optional<SleepingSink> sink;
    std::thread waker;
    if (sleeping) {
      sink.emplace();
      QVERIFY(sink->asleep());
      waker = std::thread([&sink] {
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
        sink->wake();
      });
    }
    answer(*window, current_word(*window));
    // Destroying a thread that is still joinable ends the program. In the awake rows no thread was
    // started, so there is nothing to join.
    if (waker.joinable()) waker.join();
  }
  monitor.listen_for(kPraiseMilliseconds + kWordMilliseconds, 2, 5000);
  QTest::qWait(200);

  // Both searches run over the same samples, so an index means the same stretch of time in both
  // lists and they can be compared block by block.
  const std::vector<bool> praise_heard = tone_blocks(monitor.samples(), MonitorCapture::kRate, kPraisePitch);
  const std::vector<bool> word_heard = tone_blocks(monitor.samples(), MonitorCapture::kRate, kWordPitch);
  const int praise_ms = blocks_where(praise_heard, word_heard, false) * kBlockMilliseconds;
  const int word_ms = blocks_where(word_heard, praise_heard, false) * kBlockMilliseconds;
  const int together_ms = blocks_where(praise_heard, word_heard, true) * kBlockMilliseconds;
  qInfo("praise heard %d ms, next word %d ms, both at once %d ms", praise_ms, word_ms, together_ms);
  // A block where one sound hands over to the other may hold both.
  QVERIFY2(together_ms <= kBlockMilliseconds, qPrintable(QStringLiteral("%1 ms of praise and word at once")
                                                             .arg(together_ms)));
  // A tone may begin and end partway through a block, so one block is allowed for each end: at
  // least 680 of 700 ms, or 68 blocks.
  QVERIFY2(praise_ms >= kPraiseMilliseconds - 2 * kBlockMilliseconds,
           qPrintable(QStringLiteral("praise heard %1 of %2 ms").arg(praise_ms).arg(kPraiseMilliseconds)));
  QVERIFY2(word_ms >= kWordMilliseconds - 2 * kBlockMilliseconds,
           qPrintable(QStringLiteral("next word heard %1 of %2 ms").arg(word_ms).arg(kWordMilliseconds)));

  // Must exist before the click, which brings up the exit question.
  ModalAnswerer yes({QStringLiteral("Yes")});
  window->button(0)->click();
  QTRY_VERIFY(!window->isVisible());
  close_wave_player();
  // The options outlive the window, so they are reset for the next row.
  extra_options() = ExtraOptions{};
}

QTEST_MAIN(PraiseTest)
#include "tst_praise.moc"
