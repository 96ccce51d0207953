// The sign-in window: blanks refused, the name kept without its blanks, no
// way out without a name, the greeting only in Youth Mode, nothing at all
// when sign-in is off.
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>

#include "access/sign_in.h"
#include "access/signed_in_name.h"
#include "core/app_settings.h"
#include "core/colour_contrast.h"
#include "core/picture_box.h"
#include "core/twips.h"
#include "sound/sound_player.h"
#include "sound/wave_device.h"
#include "test_support.h"

using namespace tallamor;
using tallamor::test::DrawnColours;
using tallamor::test::drawn_colours;
using tallamor::test::ProgramFolderFixture;
using tallamor::test::unreadable_texts;

class SignInTest : public QObject {
  Q_OBJECT
 private slots:
  void init();
  void cleanup();
  void blanks_are_refused_and_the_name_is_trimmed();
  void no_way_out_without_a_name();
  void window_layout();
  void greeting_data();
  void greeting();
  void disabled_shows_nothing();

 private:
  // Owned by the test object: made in init and deleted in cleanup, so each test and each greeting
  // row gets a folder of its own.
  ProgramFolderFixture* folder_ = nullptr;
};

void SignInTest::init() {
  folder_ = new ProgramFolderFixture;
  // The program folder has to point at the copy before a sign_in is built, since the window's
  // constructor may already start the greeting.
  run_time().ProgramFolder = folder_->path();
  const QDir program(tallamor::test::program_dir());
  for (const QString& name : {"signin.wav", "signin1.svg", "signin2.svg", "exit2.svg"})
    QFile::copy(program.filePath(name), folder_->file(name));
  app_settings() = AppSettings{};
  app_settings().sign_in_enabled = kOn;
  signed_in_name().clear();
}

// The order matters: the player may still have the greeting in this folder open, so it is closed
// before the folder goes.
void SignInTest::cleanup() {
  close_wave_player();
  delete folder_;
  folder_ = nullptr;
}

void SignInTest::blanks_are_refused_and_the_name_is_trimmed() {
  sign_in window;
  QCOMPARE(window.windowTitle(), QStringLiteral("Tallamor  -  Sign-In"));
  window.show();
  // Waiting for an active window, not merely an exposed one, is needed because the test checks the
  // keyboard focus further down.
  QVERIFY(QTest::qWaitForWindowActive(&window));
  QCOMPARE(window.name_box()->maxLength(), 25);

  // Four blanks are trimmed to nothing and count as no name. Return and the OK button must both
  // refuse them and keep the window open.
  QTest::keyClicks(window.name_box(), QStringLiteral("    "));
  QTest::keyClick(window.name_box(), Qt::Key_Return);
  QVERIFY(window.isVisible());
  QVERIFY(signed_in_name().isEmpty());
  QTest::mouseClick(window.ok_button(), Qt::LeftButton);
  QVERIFY(window.isVisible());
  // The focus may come back only after pending events have run, so the check is retried instead of
  // made once.
  QTRY_VERIFY(window.name_box()->hasFocus());

  window.name_box()->clear();
  // The two blanks in front and the three behind are removed, while the one between the names
  // stays.
  QTest::keyClicks(window.name_box(), QStringLiteral("  Ada Lovelace   "));
  QTest::keyClick(window.name_box(), Qt::Key_Return);
  QVERIFY(!window.isVisible());
  QCOMPARE(signed_in_name(), QStringLiteral("Ada Lovelace"));
}

void SignInTest::no_way_out_without_a_name() {
  sign_in window;
  QVERIFY(!(window.windowFlags() & Qt::WindowCloseButtonHint));
  window.show();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  // Escape and close() are both refused as long as there is no name; the same window then closes
  // normally once "Sam" is entered.
  QTest::keyClick(&window, Qt::Key_Escape);
  window.close();
  QVERIFY(window.isVisible());
  QTest::keyClicks(window.name_box(), QStringLiteral("Sam"));
  QTest::mouseClick(window.ok_button(), Qt::LeftButton);
  QVERIFY(!window.isVisible());
  QCOMPARE(signed_in_name(), QStringLiteral("Sam"));
}

void SignInTest::window_layout() {
  sign_in window;
  // Every control stays hidden until the window has laid them out.
  QVERIFY(window.name_box()->isHidden());
  QVERIFY(window.picture(0)->isHidden());
  window.show();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  QVERIFY(window.name_box()->isVisible());
  QVERIFY(window.ok_button()->isVisible());
  QVERIFY(window.picture(0)->has_picture());
  QVERIFY(window.picture(1)->has_picture());
  // The two bordered pictures stand in the top corners; the rest is centred
  // across.
  const QRect left = window.picture(0)->parentWidget()->geometry();
  // The parents are measured, not the pictures, because each picture sits inside a bordered widget
  // and it is this border that stands in the corner.
  const QRect right = window.picture(1)->parentWidget()->geometry();
  QVERIFY(window.picture(0)->isVisible());
  // A twip is 1/1440 inch, so at 96 dots per inch the margin is 240 / 1440 * 96 = 16 pixels from
  // the left and the top.
  QCOMPARE(left.topLeft(), QPoint(to_pixels(240, &window), to_pixels(240, &window)));
  QCOMPARE(left.top(), right.top());
  // QRect::right() is the last pixel inside the rectangle, hence the extra 1. In a window 800
  // wide, a frame ending at pixel 783 leaves 800 - 783 - 1 = 16 pixels, the same as on the left.
  QCOMPARE(left.left(), window.width() - right.right() - 1);
  // One pixel of play is allowed, because whole-number centres can be off by one when a width is
  // odd.
  for (QWidget* w : std::initializer_list<QWidget*>{window.name_box(), window.ok_button(), window.heading()})
    QVERIFY(std::abs(w->geometry().center().x() - window.width() / 2) <= 1);
  QVERIFY(window.heading()->y() < window.name_box()->y());
  QVERIFY(window.name_box()->y() < window.ok_button()->y());
  // Centred across the screen, top at 15 % of its height.
  const QRect screen = window.screen()->geometry();
  // The frame with its title bar is measured, and the position is rounded down: a screen 768 high
  // gives 115.2, so the top is at 115.
  QCOMPARE(window.frameGeometry().top(), static_cast<int>(std::floor(screen.height() * 0.15)));
  QVERIFY(std::abs(window.frameGeometry().center().x() - screen.center().x()) <= 2);
  // The magenta heading, as drawn, stands out from the white.
  QVERIFY2(unreadable_texts(window).isEmpty(), qPrintable(unreadable_texts(window).join(QStringLiteral(", "))));
  const DrawnColours drawn = drawn_colours(*window.heading());
  QCOMPARE(drawn.background, QColor(Qt::white));
  QCOMPARE(drawn.text.hslHue(), 300);
  QVERIFY2(contrast_ratio(drawn.text, drawn.background) >= 4.5,
           qPrintable(QString::number(contrast_ratio(drawn.text, drawn.background))));
  // The window refuses to close without a name, so the test signs in to end it properly.
  QTest::keyClicks(window.name_box(), QStringLiteral("Sam"));
  QTest::keyClick(window.name_box(), Qt::Key_Return);
}

// The first row has everything needed for the greeting; each later row changes one flag from it,
// so a failure points to the condition that was missed. adult_mode works the other way round from
// the rest: on means silence.
void SignInTest::greeting_data() {
  QTest::addColumn<Flag>("adult_mode");
  QTest::addColumn<Flag>("sign_in_sound");
  QTest::addColumn<Flag>("sound_board");
  QTest::addColumn<Flag>("sound");
  QTest::addColumn<bool>("greets");
  QTest::newRow("youth, all on") << kOff << kOn << kOn << kOn << true;
  QTest::newRow("adult mode") << kOn << kOn << kOn << kOn << false;
  QTest::newRow("sign-in sound off") << kOff << kOff << kOn << kOn << false;
  QTest::newRow("sound board off") << kOff << kOn << kOff << kOn << false;
  QTest::newRow("sound off") << kOff << kOn << kOn << kOff << false;
}

void SignInTest::greeting() {
  QFETCH(Flag, adult_mode);
  QFETCH(Flag, sign_in_sound);
  QFETCH(Flag, sound_board);
  QFETCH(Flag, sound);
  QFETCH(bool, greets);
  AppSettings& s = app_settings();
  s.adult_mode = adult_mode;
  s.sign_in_sound = sign_in_sound;
  s.sound_board = sound_board;
  s.sound = sound;
  // A greeting left open by anything earlier would look like a new one, so the player starts out
  // closed.
  close_wave_player();
  // The window is never shown: the greeting starts while it is being constructed, and the settings
  // therefore have to be in place before this line.
  sign_in window;
  const bool playing_greeting = wave_player().mode() != DeviceMode::NotOpen &&
                                wave_player().file_name().endsWith(QStringLiteral("signin.wav"));
  QCOMPARE(playing_greeting, greets);
}

void SignInTest::disabled_shows_nothing() {
  app_settings().sign_in_enabled = kOff;
  bool window_seen = false;
  QTimer poll;
  // A modal window would hold up run_sign_in, but the timer would still tick in that window's
  // event loop and record it.
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (QApplication::activeModalWidget()) window_seen = true;
  });
  poll.start(10);
  QWidget main_window;
  QElapsedTimer clock;
  clock.start();
  run_sign_in(&main_window);
  QVERIFY(clock.elapsed() < 500);
  // Ticks need a running event loop, and run_sign_in should have returned without one. This wait
  // gives the 10 ms timer several chances to catch a window that comes up late.
  QTest::qWait(50);
  QVERIFY(!window_seen);
  QVERIFY(signed_in_name().isEmpty());

  // Enabled, it waits for a name.
  app_settings().sign_in_enabled = kOn;
  // The answer is scheduled before the call because run_sign_in now blocks until a name is given.
  // The 200 ms leave the window time to become the active modal one.
  QTimer::singleShot(200, [] {
    auto* window = qobject_cast<sign_in*>(QApplication::activeModalWidget());
    if (!window) return;
    QTest::keyClicks(window->name_box(), QStringLiteral(" Kim "));
    QTest::keyClick(window->name_box(), Qt::Key_Return);
  });
  run_sign_in(&main_window);
  QCOMPARE(signed_in_name(), QStringLiteral("Kim"));
}

QTEST_MAIN(SignInTest)
#include "tst_sign_in.moc"
