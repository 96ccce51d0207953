// An activity played while the audio server is away, from the start or from
// the middle of the play, and after it has come back: a wrong answer always
// shows the faces, the user is told once (without a box that stops the play)
// that sound is unavailable, and once the server is back the program plays
// through it again without a restart. The test runs an audio server of its
// own, so that stopping it disturbs no other test.
#include <QApplication>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

#include "activities/activity_frame.h"
#include "activities/spell_word_form.h"
#include "activity_test_support.h"
#include "core/app_settings.h"
#include "sound/sound_player.h"
#include "sound/wave_device.h"
#include "sound_fixtures.h"

using namespace tallamor;
using namespace tallamor::test;

namespace {

// Counts the times widgets of one object name are shown, anywhere in the
// program.
class ShowCounter : public QObject {
 public:
  explicit ShowCounter(QString name) : name_(std::move(name)) { qApp->installEventFilter(this); }
  ~ShowCounter() override { qApp->removeEventFilter(this); }
  int shown = 0;

 protected:
  bool eventFilter(QObject* watched, QEvent* e) override {
    if (e->type() == QEvent::Show && watched->objectName() == name_) ++shown;
    return false;
  }

 private:
  QString name_;
};

const QString kNoteName = QStringLiteral("sound_unavailable_note");

// The note that says sound is unavailable, when it is on screen.
QMessageBox* shown_note() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->objectName() == kNoteName && w->isVisible()) return qobject_cast<QMessageBox*>(w);
  return nullptr;
}

// A wrong answer typed and entered with real keys.
void answer_wrong(spell_word_form& window) {
  window.answer_box()->clear();
  QTest::keyClicks(window.answer_box(), QStringLiteral("zzz"));
  QTest::keyClick(window.answer_box(), Qt::Key_Return);
}

}  // namespace

class SoundUnavailableTest : public QObject {
  Q_OBJECT
 private slots:
  void play_goes_on_while_the_server_is_away();

 private:
  // Made before anything in the process uses sound: the process's server.
  PrivateAudioServer server_;
};

void SoundUnavailableTest::play_goes_on_while_the_server_is_away() {
  ActivityFolder folder(true);
  AppSettings& s = app_settings();
  s.sound_board = kOn;
  s.sound = kOn;
  s.adult_mode = kOn;
  use_words({entry(QStringLiteral("house")), entry(QStringLiteral("lake"))});
  ShowCounter notes(kNoteName);
  ShowCounter left_face(QStringLiteral("face_left"));
  ShowCounter right_face(QStringLiteral("face_right"));

  // No server when the program first wants sound. The first word cannot be
  // spoken: the user is told, in a note that leaves the play going.
  QVERIFY(!audio_server_running());
  auto window = open_activity(ActivityKind::Words);
  QVERIFY(window->started());
  QTRY_COMPARE(notes.shown, 1);
  QMessageBox* note = shown_note();
  QVERIFY(note != nullptr);
  QCOMPARE(note->text(),
           QStringLiteral("Sound cannot be played just now. The program goes on without it, and uses it again "
                          "as soon as it is back."));
  QVERIFY(!note->isModal());
  QCOMPARE(QApplication::activeModalWidget(), window.get());
  QTRY_COMPARE(QApplication::activeWindow(), window.get());

  // A wrong answer shows the faces, as with Sound off; the note is not
  // repeated.
  answer_wrong(*window);
  QCOMPARE(window->faces_shaken(), 1);
  QCOMPARE(left_face.shown, 3);
  QCOMPARE(right_face.shown, 3);
  QVERIFY(!window->first_try());
  {
    // The Word button does what it can: no refusal, no second note.
    ModalAnswerer none;
    QTest::mouseClick(window->button(5), Qt::LeftButton);
    QTest::qWait(200);
    QCOMPARE(none.answered(), 0);
  }
  QCOMPARE(notes.shown, 1);

  // The Word button plays the word, heard on the server's sink.
  const auto word_button_is_heard = [&window] {
    MonitorCapture monitor;
    QVERIFY(monitor.ready());
    QSignalSpy done(&wave_player(), &WaveDevice::done);
    QTest::mouseClick(window->button(5), Qt::LeftButton);
    QCOMPARE(wave_player().mode(), DeviceMode::Playing);
    QVERIFY(done.wait(5000));
    QTest::qWait(100);
    QVERIFY2(monitor.audible_ms() >= 150, qPrintable(QString::number(monitor.audible_ms())));
  };

  // The server comes: the Word button is heard, and a wrong answer gets its
  // voice (and no faces), without a restart.
  QVERIFY(server_.start());
  word_button_is_heard();
  if (QTest::currentTestFailed()) return;
  answer_wrong(*window);
  QCOMPARE(window->faces_shaken(), 1);
  QCOMPARE(wave_player().mode(), DeviceMode::Playing);
  QVERIFY(QFileInfo(wave_player().file_name()).fileName().startsWith(QLatin1String("WRNG")));

  // The server stops in the middle of the play, while that voice sounds.
  server_.stop();
  // Long enough for the audio engine's own retry (three seconds after the
  // loss) to find no server and give up.
  QTest::qWait(4000);
  answer_wrong(*window);
  QCOMPARE(window->faces_shaken(), 2);
  QCOMPARE(left_face.shown, 6);
  // Sound came back and went again: one more note, no more.
  QTRY_COMPARE(notes.shown, 2);
  answer_wrong(*window);
  QCOMPARE(window->faces_shaken(), 3);
  QTest::qWait(200);
  QCOMPARE(notes.shown, 2);

  // And back once more: the word is heard again.
  QVERIFY(server_.start());
  word_button_is_heard();
  if (QTest::currentTestFailed()) return;

  close_wave_player();
  s.sound = kOff;
  ModalAnswerer yes({QStringLiteral("Yes")});
  window->button(0)->click();
}

QTEST_MAIN(SoundUnavailableTest)
#include "tst_sound_unavailable.moc"
