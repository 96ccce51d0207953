// The menu bar of the real main window: read back against the menu table,
// its commands and refusals, the check marks that follow every change, the
// Flash Delay panel, the password gates, help, about and the web site. One
// window serves every check, started with sign-in on.
#include <QCheckBox>
#include <QCursor>
#include <QDesktopServices>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPrinterInfo>
#include <QProcess>
#include <QRadioButton>
#include <QComboBox>
#include <QPrinter>
#include <QPushButton>
#include <QTextBrowser>
#include <QToolButton>
#include <QtTest>
#include <functional>
#include <optional>

#include "access/environment_form.h"
#include "access/options_password.h"
#include "access/password_form.h"
#include "access/sign_in.h"
#include "access/signed_in_name.h"
#include "app/about_box.h"
#include "core/app_settings.h"
#include "app/flash_delay_panel.h"
#include "core/help_window.h"
#include "app/main_menu.h"
#include "core/option_rules.h"
#include "core/printer_setup.h"
#include "core/printer_setup_dialog.h"
#include "core/picture_box.h"
#include "core/settings_file.h"
#include "app/spell_form.h"
#include "lists/edit_form.h"
#include "lists/spelling_list.h"
#include "records/activity_tally.h"
#include "records/hall_of_fame_form.h"
#include "sound/sound_player.h"
#include "sound/wave_device.h"
#include "sound/wave_list_form.h"
#include "test_support.h"

using namespace tallamor;
using tallamor::test::ModalAnswerer;
using tallamor::test::ProgramFolderFixture;

namespace {

// Runs `act` on the first modal window of type T that becomes active, while
// it lives; `seen` tells whether it came.
template <typename T>
class WhenModal {
 public:
  // A modal window holds up the code that opened it, so the action has to be in place beforehand.
  // The timer ticks in the window's own event loop, looks every 20 ms and acts from there. The
  // timer is a member, so the watch ends with this object.
  explicit WhenModal(std::function<void(T&)> act) : act_(std::move(act)) {
    poll_.setInterval(20);
    QObject::connect(&poll_, &QTimer::timeout, [this] {
      auto* window = qobject_cast<T*>(QApplication::activeModalWidget());
      // The cast gives null for a window of another type; the timer then keeps running and waits
      // for the right one.
      if (!window || !window->isVisible()) return;
      // Stopped before acting, because the action may run an event loop of its own, and another
      // tick there would start the action a second time.
      poll_.stop();
      seen_ = true;
      act_(*window);
    });
    poll_.start();
  }
  // Read after the triggering call has returned; false then means that no such window was met,
  // which some checks expect.
  bool seen() const { return seen_; }

 private:
  std::function<void(T&)> act_;
  QTimer poll_;
  bool seen_ = false;
};

// Return hands in the entry. With an empty text only Return is pressed, which is how the password
// is removed in password_gates().
void type_password(password_form& form, const QString& text) {
  QTest::keyClicks(form.entry(), text);
  QTest::keyClick(form.entry(), Qt::Key_Return);
}

// One line per menu entry: separators as "-", submenus with " >" and their
// entries indented below, check marks as [x] / [ ], hidden entries and
// disabled visible ones marked.
void dump(const QMenu* menu, int depth, QStringList& out) {
  // Two spaces for each level: the entries of Show Hall of Fame are at depth 3 and so start with
  // six spaces.
  const QString indent(2 * depth, QLatin1Char(' '));
  for (const QAction* a : menu->actions()) {
    QString line = indent;
    // Hidden wins over disabled, so an entry that is both is marked as hidden only.
    if (!a->isVisible()) line += QStringLiteral("(hidden) ");
    else if (!a->isEnabled()) line += QStringLiteral("(disabled) ");
    // A separator has neither text nor mark, but a hidden one still shows as "(hidden) -".
    if (a->isSeparator()) {
      out << line + QLatin1Char('-');
      continue;
    }
    line += a->text();
    if (a->menu()) line += QStringLiteral(" >");
    if (a->isCheckable()) line += a->isChecked() ? QStringLiteral(" [x]") : QStringLiteral(" [ ]");
    out << line;
    // The submenu's entries follow their parent's line directly, one level deeper, so the list
    // reads in the order of the menus.
    if (a->menu()) dump(a->menu(), depth + 1, out);
  }
}

// Top-level captions carry no indent and no marks. Each of them must have a menu, since its
// entries are read without a check.
QStringList dump(const QMenuBar* bar) {
  QStringList out;
  for (const QAction* a : bar->actions()) {
    out << a->text();
    dump(a->menu(), 1, out);
  }
  return out;
}

// The table of the menu bar with the check marks of the starting settings:
// Flash Word with a delay of 5, Sound and Sound Board on, Default pictures,
// Upper Case, sign-in on, Youth Mode.
const QStringList kExpectedMenu = {
    "&File",
    "  -",
    "  &Open Spelling List",
    "  &Review Spelling List",
    "  Pro&gress...",
    "  -",
    "  &Print Spelling List",
    "  &Printer Setup",
    "  -",
    "  &Exit",
    "  -",
    "&Edit",
    "  -",
    "  &Current Spelling List",
    "  &New Spelling List",
    "  -",
    "&Activity",
    "  -",
    "  &Join Letters",
    "  &Sentence >",
    "    Co&mplete",
    "    Co&rrect",
    "  &Words",
    "  Word S&cramble",
    "  Word S&earch",
    "  -",
    "&Options",
    "  -",
    "  &Flash Word -  5 [x]",
    "  Word &Preview [ ]",
    "  &Word View [ ]",
    "  &Voice Only [ ]",
    "  -",
    "  Flash &Delay",
    "  -",
    "  -",
    "  Activity &Graphics >",
    "    &Default [x]",
    "    Din&osaur [ ]",
    "    &Nature's Creatures [ ]",
    "  -",
    "  &Alphabet Display >",
    "    &Upper Case [x]",
    "    &Lower Case [ ]",
    "    &Both [ ]",
    "  -",
    "  (hidden) -",
    "  (hidden) &Data Log",
    "  Enable Sign-&In [x]",
    "  Enable Sign-In &Sound [ ]",
    "  -",
    "  &Hall of Fame >",
    "    &Show Hall of Fame >",
    "      &Join Letters",
    "      &Sentence >",
    "        Sentence Co&mplete",
    "        Sentence Co&rrect",
    "      &Words",
    "      Word S&cramble",
    "      Word S&earch",
    "    &Reset Hall of Fame",
    "  -",
    "  &Match Case [ ]",
    "  -",
    "  Password / Allow &Options >",
    "    &Options To Password / Allow",
    "    &Set Password",
    "  -",
    "  &Sound [x]",
    "  (hidden) Sound &Board [x]",
    "  Stop &Current Sound",
    "  Wa&ve File Usage",
    "  Speak Words Without &Recordings [x]",
    "  -",
    "  Ad&ult Mode [ ]",
    "  &Youth Mode [x]",
    "  -",
    "&Help",
    "  -",
    "  &Contents",
    "  -",
    "  &About",
    "  &Visit Web Site",
    "  -",
};

// Goes by title and visibility, so a help window that has been closed no longer counts, even if
// its object still exists.
QList<QWidget*> help_windows() {
  QList<QWidget*> found;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->isVisible() && w->windowTitle() == kHelpTitle) found << w;
  return found;
}

}  // namespace

// Qt Test runs the private slots in the order declared here, and settings changed by one test are
// still changed in the next. The comparison with the menu table needs the starting settings, so it
// comes before the tests that change them; the help test deletes the help pages and comes last.
class MainMenuTest : public QObject {
  Q_OBJECT
 public slots:
  // Called by name through QDesktopServices. It is a public slot because Qt Test would run a
  // private one as a test.
  void open_url(const QUrl& url) { opened_urls_ << url; }

 private slots:
  void initTestCase();
  void cleanupTestCase();
  void signed_in_at_start_up();
  void menu_bar_matches_the_table();
  void every_menu_has_its_own_access_keys_data();
  void every_menu_has_its_own_access_keys();
  void marks_follow_presentation_and_sound();
  void switches_radio_groups_and_pictures();
  void chosen_with_the_mouse();
  void flash_delay_panel();
  void password_gates();
  void stop_current_sound();
  void hall_of_fame_entries();
  void printer_setup();
  void printer_setup_browses_for_the_pdf_file();
  void about_box();
  void visit_web_site();
  void help_window_once_and_missing_help();

 private:
  // Calling trigger() on the entry does what choosing it does, without opening a menu, and flips a
  // check mark before the program's own code runs. A refused command therefore has to put its mark
  // back.
  QAction* entry(const char* name) const { return window_->main_menu()->entry(QString::fromLatin1(name)); }
  bool checked(const char* name) const { return entry(name)->isChecked(); }

  ProgramFolderFixture* folder_ = nullptr;
  spell_form* window_ = nullptr;
  // Noted while the sign-in window is open and checked later in signed_in_at_start_up().
  bool sign_in_before_start_ = false;
  QList<QUrl> opened_urls_;
};

// The pictures, sounds, help pages, settings and list are all on disk before the window is
// created, so that it starts as it would in a real program folder.
void MainMenuTest::initTestCase() {
  folder_ = new ProgramFolderFixture;
  const QDir program(tallamor::test::program_dir());
  for (const QString& name : program.entryList({"*.svg", "tm_wave.*", "*.WAV", "signin.wav"}, QDir::Files))
    QFile::copy(program.filePath(name), folder_->file(name));
  // The help folder sits beside the pictures, because the pages refer to them as
  // "../titlepage.svg".
  QDir().mkpath(folder_->file("help"));
  for (const QString& name : QDir(program.filePath("help")).entryList(QDir::Files))
    QFile::copy(program.filePath("help/" + name), folder_->file("help/" + name));

  // These values are the ones behind the marks in kExpectedMenu; the delay of 5, for example,
  // appears there as "&Flash Word -  5". A change here needs the same change in the table.
  AppSettings s;
  s.flash_word = kOn;
  s.flash_delay = 5;
  s.sound = kOn;
  s.sound_board = kOn;
  s.scramble_speed = 50;
  s.search_level = 1;
  s.default_feedback = kOn;
  s.sign_in_enabled = kOn;
  s.list_path = folder_->file("week.spl");
  folder_->write("tallamor.set", write_settings(s, PasswordCodes{}, HallOfFameTable{}));
  SpellingList list;
  // One word is enough for the tests; the remaining rows stay empty.
  list.rows[0] = {"cat", "kat", "catt", "The * sat.", "cat.wav"};
  folder_->write("week.spl", write_spelling_list(list));

  window_ = new spell_form;
  // The spy is connected before the window is shown, so the sign-in handler can tell from it
  // whether start-up had already been reported.
  QSignalSpy started(window_, &spell_form::started);
  WhenModal<sign_in> signer([&](sign_in& w) {
    sign_in_before_start_ = started.isEmpty();
    // The blanks around the name are there on purpose: the signed-in name is later expected to be
    // "Ada" without them.
    QTest::keyClicks(w.name_box(), QStringLiteral("  Ada  "));
    QTest::keyClick(w.name_box(), Qt::Key_Return);
  });
  window_->showMaximized();
  // wait() counts only a signal sent after it is called, so start-up has to finish from the event
  // loop and not inside showMaximized(). The 20 seconds include the sign-in.
  QVERIFY(started.wait(20000));
  QVERIFY(signer.seen());
}

void MainMenuTest::cleanupTestCase() {
  // The window is null if the set-up failed early. It goes before the folder, so its files are
  // there for as long as it lives.
  if (window_) window_->close();
  delete window_;
  delete folder_;
}

void MainMenuTest::signed_in_at_start_up() {
  QVERIFY(sign_in_before_start_);
  QCOMPARE(signed_in_name(), QStringLiteral("Ada"));
}

void MainMenuTest::menu_bar_matches_the_table() {
  const QStringList actual = dump(window_->menuBar());
  // Line by line first, so that a failure names the entry that differs; the sizes are compared
  // afterwards to catch entries missing or added at the end.
  for (int i = 0; i < std::min(actual.size(), kExpectedMenu.size()); ++i)
    QCOMPARE(actual[i], kExpectedMenu[i]);
  QCOMPARE(actual.size(), kExpectedMenu.size());
  // Entries carry their names.
  QCOMPARE(entry("mainmnu_options_hall_of_fame_show3")->text(), QStringLiteral("Sentence Co&rrect"));
  // The picture sets are numbered from 0, with Default as 0, so 1 is the second entry.
  QCOMPARE(entry("mainmnu_options_graphics_option_1")->text(), QStringLiteral("Din&osaur"));
}

// One row for the bar itself, with an empty name, and one for each menu below it, submenus
// included. The test finds a menu again by its object name, so a name used twice would check the
// first menu twice.
void MainMenuTest::every_menu_has_its_own_access_keys_data() {
  QTest::addColumn<QString>("menu");
  QTest::newRow("menu bar") << QString();
  for (const QMenu* menu : window_->menuBar()->findChildren<QMenu*>())
    QTest::addRow("%s", qPrintable(menu->objectName())) << menu->objectName();
}

void MainMenuTest::every_menu_has_its_own_access_keys() {
  QFETCH(QString, menu);
  const QList<QAction*> actions = menu.isEmpty() ? window_->menuBar()->actions()
                                                 : window_->menuBar()->findChild<QMenu*>(menu)->actions();
  // Captions users know from the program's first versions that share a key.
  const QList<QSet<QString>> shared = {{"&Print Spelling List", "&Printer Setup"},
                                       {"Enable Sign-In &Sound", "&Sound"},
                                       {"&Voice Only", "Wa&ve File Usage"}};
  QHash<QChar, QString> taken;
  int entries = 0;
  for (const QAction* a : actions) {
    // A hidden entry cannot be chosen by key, so it may share one: the hidden "&Data Log" does not
    // clash with "Flash &Delay".
    if (a->isSeparator() || !a->isVisible()) continue;
    ++entries;
    const QKeySequence key = QKeySequence::mnemonic(a->text());
    QVERIFY2(!key.isEmpty(), qPrintable(a->text() + " has no access key"));
    // Upper case on both sides makes the comparison ignore case: "Wa&ve File Usage" and "&Voice
    // Only" both give V.
    const QChar letter = a->text().at(a->text().indexOf(QLatin1Char('&')) + 1).toUpper();
    if (taken.contains(letter)) {
      const QSet<QString> pair{taken[letter], a->text()};
      QVERIFY2(shared.contains(pair), qPrintable(a->text() + " shares its key with " + taken[letter]));
    }
    // The later caption replaces the earlier one, so a third entry on the same key would be
    // compared with the second.
    taken.insert(letter, a->text());
  }
  // A menu that came up empty would pass the loop without a single check.
  QVERIFY(entries >= 2);
}

// The presentation modes exclude one another, and Voice Only needs sound. The test walks through
// both refusals and counts the boxes, so that a box at the wrong moment also shows up.
void MainMenuTest::marks_follow_presentation_and_sound() {
  ModalAnswerer answers;
  entry("mainmnu_options_voice")->trigger();
  QVERIFY(checked("mainmnu_options_voice") && !checked("mainmnu_options_flashword"));
  QCOMPARE(app_settings().voice_only, kOn);
  QCOMPARE(app_settings().flash_word, kOff);

  // Sound cannot go while Voice Only is on; its mark stays.
  entry("mainmnu_options_sound")->trigger();
  // value() gives an empty string when no box came, so the comparison fails instead of reading
  // past the end of the list.
  QCOMPARE(answers.texts().value(0), kUncheckVoiceOnly);
  QCOMPARE(answers.titles().value(0), QStringLiteral("Tallamor "));
  QVERIFY(checked("mainmnu_options_sound"));
  QCOMPARE(app_settings().sound, kOn);

  // Word View takes the place of Voice Only, and with that sound may be turned off; the count
  // stays at one box.
  entry("mainmnu_options_wordsee")->trigger();
  entry("mainmnu_options_sound")->trigger();
  QCOMPARE(answers.answered(), 1);
  QVERIFY(!checked("mainmnu_options_sound"));
  QCOMPARE(app_settings().sound, kOff);
  QVERIFY(!window_->stop_sound_button()->isVisible());

  // Without sound, Voice Only is refused and its mark does not stick.
  entry("mainmnu_options_voice")->trigger();
  QCOMPARE(answers.texts().value(1), kSoundTurnedOff);
  // Triggering had already set this mark, so the refusal must clear it and leave Word View as the
  // marked mode.
  QVERIFY(!checked("mainmnu_options_voice"));
  QVERIFY(checked("mainmnu_options_wordsee"));
  QCOMPARE(app_settings().voice_only, kOff);

  // Sound comes back on here and stays on for the tests that follow.
  entry("mainmnu_options_sound")->trigger();
  QVERIFY(checked("mainmnu_options_sound"));
  QVERIFY(window_->stop_sound_button()->isVisible());

  entry("mainmnu_options_word")->trigger();
  QVERIFY(checked("mainmnu_options_word") && !checked("mainmnu_options_wordsee"));
  // Choosing the mode that is already on keeps its mark.
  entry("mainmnu_options_word")->trigger();
  QVERIFY(checked("mainmnu_options_word"));
  QCOMPARE(app_settings().word_preview, kOn);
  // The two boxes are the two refusals; none of the accepted choices shows one.
  QCOMPARE(answers.answered(), 2);
}

void MainMenuTest::switches_radio_groups_and_pictures() {
  ModalAnswerer answers;
  entry("mainmnu_options_match_case")->trigger();
  QVERIFY(checked("mainmnu_options_match_case"));
  QCOMPARE(app_settings().match_case, kOn);
  entry("mainmnu_options_sign_in_sound")->trigger();
  QCOMPARE(app_settings().sign_in_sound, kOn);
  // Sign-in was on from the start, so one trigger turns it off, and it stays off from here on.
  entry("mainmnu_options_sign_in")->trigger();
  QVERIFY(!checked("mainmnu_options_sign_in"));
  QCOMPARE(app_settings().sign_in_enabled, kOff);

  entry("mainmnu_options_alpha_case_2")->trigger();
  QCOMPARE(app_settings().alphabet_case, std::int16_t(2));
  QVERIFY(!checked("mainmnu_options_alpha_case_0") && checked("mainmnu_options_alpha_case_2"));
  // Choosing the marked entry again keeps it marked.
  entry("mainmnu_options_alpha_case_2")->trigger();
  QVERIFY(checked("mainmnu_options_alpha_case_2"));

  // Remembered before the change of pictures, to show that going back to Default also brings back
  // the old size.
  const QSize default_scramble = window_->activity_picture(2)->size();
  entry("mainmnu_options_graphics_option_1")->trigger();
  QCOMPARE(app_settings().graphics_theme, std::int16_t(1));
  QVERIFY(checked("mainmnu_options_graphics_option_1") && !checked("mainmnu_options_graphics_option_0"));
  QVERIFY(window_->activity_picture(0)->picture_path().endsWith("mnugra6.svg"));
  // This set has no picture in the last place, so that box is hidden, and it has to return with
  // Default.
  QVERIFY(!window_->activity_picture(6)->isVisible());
  entry("mainmnu_options_graphics_option_0")->trigger();
  QVERIFY(window_->activity_picture(0)->picture_path().endsWith("mnugra0.svg"));
  QVERIFY(window_->activity_picture(6)->isVisible());
  QCOMPARE(window_->activity_picture(2)->size(), default_scramble);

  entry("mainmnu_options_mode_adult")->trigger();
  QCOMPARE(app_settings().adult_mode, kOn);
  QVERIFY(checked("mainmnu_options_mode_adult") && !checked("mainmnu_options_mode_child"));
  // Adult Mode hides all seven pictures but keeps the six labels.
  for (int i = 0; i < 7; ++i) QVERIFY(!window_->activity_picture(i)->isVisible());
  for (int i = 0; i < 6; ++i) QVERIFY(window_->activity_label(i)->isVisible());
  entry("mainmnu_options_mode_child")->trigger();
  QCOMPARE(app_settings().adult_mode, kOff);
  QVERIFY(!checked("mainmnu_options_mode_adult") && checked("mainmnu_options_mode_child"));
  for (int i = 0; i < 7; ++i) QVERIFY(window_->activity_picture(i)->isVisible());

  // The Activity entries launch: an empty list is refused by the Words check.
  const SpellingList saved = current_list();
  current_list() = SpellingList{};
  entry("mainmnu_activity_words")->trigger();
  // Restored before anything is checked: a failing check leaves the function at once and would
  // hand the empty list to the next tests.
  current_list() = saved;
  QCOMPARE(answers.answered(), 1);
  QVERIFY(answers.texts()[0].endsWith("Add Words To List!"));
  // The kind is expected to be set although the activity itself was refused.
  QCOMPARE(activity_tally().activity_kind, ActivityKind::Words);
}

void MainMenuTest::chosen_with_the_mouse() {
  // Options > Match Case through the real menu bar and its drop-down menu.
  const bool before = checked("mainmnu_options_match_case");
  QMenuBar* bar = window_->menuBar();
  QAction* options = entry("mainmnu_options");
  // The action's rectangle is in the coordinates of the bar, as the click needs it; the same holds
  // for the menu below.
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(options).center());
  QMenu* menu = options->menu();
  // The menu opens and closes through events, so both states are waited for rather than read once.
  QTRY_VERIFY(menu->isVisible());
  QAction* match = entry("mainmnu_options_match_case");
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(match).center());
  QTRY_VERIFY(!menu->isVisible());
  // Compared with the state read at the start, because an earlier test may have left the mark
  // either way.
  QCOMPARE(checked("mainmnu_options_match_case"), !before);
  QCOMPARE(app_settings().match_case != 0, !before);
}

void MainMenuTest::flash_delay_panel() {
  FlashDelayPanel* panel = window_->flash_panel();
  QVERIFY(!panel->isVisible());
  entry("mainmnu_options_flashdelay")->trigger();
  QVERIFY(panel->isVisible());
  QCOMPARE(panel->delay_label()->text(), QStringLiteral("5 Second(s)"));
  // Not modal: the main window goes on taking commands.
  QVERIFY(QApplication::activeModalWidget() == nullptr);
  const int W = window_->frameGeometry().width();
  // The panel sits in the middle of the left half of the window. With a window 1000 wide and a
  // panel 200 wide that is (500 - 200) / 2 = 150; one pixel either way allows for rounding.
  QVERIFY(std::abs(panel->x() - (W / 2 - panel->width()) / 2) <= 1);

  // Four clicks take the delay from 5 to 1. The fifth must change nothing, as 1 is the lowest
  // value.
  for (int i = 0; i < 4; ++i) QTest::mouseClick(panel->down_arrow(), Qt::LeftButton);
  QCOMPARE(app_settings().flash_delay, std::int16_t(1));
  QTest::mouseClick(panel->down_arrow(), Qt::LeftButton);
  QCOMPARE(app_settings().flash_delay, std::int16_t(1));
  QCOMPARE(panel->delay_label()->text(), QStringLiteral("1 Second(s)"));
  // The menu caption shows the delay even while another presentation mode is the marked one.
  QCOMPARE(entry("mainmnu_options_flashword")->text(), QStringLiteral("&Flash Word -  1"));
  // Three steps up from 1 give 4. Each click reaches the settings and the caption at once; OK just
  // hides the panel.
  for (int i = 0; i < 3; ++i) QTest::mouseClick(panel->up_arrow(), Qt::LeftButton);
  QCOMPARE(panel->delay_label()->text(), QStringLiteral("4 Second(s)"));
  QCOMPARE(entry("mainmnu_options_flashword")->text(), QStringLiteral("&Flash Word -  4"));
  QTest::mouseClick(panel->ok_button(), Qt::LeftButton);
  QVERIFY(!panel->isVisible());
  QCOMPARE(app_settings().flash_delay, std::int16_t(4));
}

void MainMenuTest::password_gates() {
  // A reference to the live settings: the protections are switched here directly, without going
  // through the options window.
  AppSettings& s = app_settings();
  ModalAnswerer answers;

  // No password: the options window opens straight away.
  {
    // Each watcher lives in a block of its own. One that was never used would otherwise keep
    // looking and act on a window meant for a later step.
    WhenModal<environment_form> options([](environment_form& f) { QTest::mouseClick(f.ok_button(), Qt::LeftButton); });
    entry("mainmnu_options_environ")->trigger();
    QVERIFY(options.seen());
  }
  // Unprotected Wave File Usage without Sound Board asks nothing and refuses.
  s.protect_wave_usage = 0;
  s.sound_board = kOff;
  entry("mainmnu_options_wave")->trigger();
  QCOMPARE(answers.texts(), QStringList{kSoundBoardNotChecked});

  set_options_password(QStringLiteral("Lion"));
  // Protected, the password is asked first; accepted, Sound Board still refuses.
  s.protect_wave_usage = 1;
  {
    // The password was set as "Lion"; this spelling and the two used further down show that case
    // does not count.
    WhenModal<password_form> gate([](password_form& f) { type_password(f, QStringLiteral("LiOn")); });
    entry("mainmnu_options_wave")->trigger();
    QVERIFY(gate.seen());
  }
  QCOMPARE(answers.texts().value(1), kSoundBoardNotChecked);
  s.sound_board = kOn;

  // The options window always asks: a wrong password keeps it shut.
  {
    WhenModal<password_form> gate([](password_form& f) { type_password(f, QStringLiteral("tiger")); });
    // Expected not to act. If the window did open, it would be closed, so the test would fail and
    // not hang.
    WhenModal<environment_form> options([](environment_form& f) { f.close(); });
    entry("mainmnu_options_environ")->trigger();
    QVERIFY(gate.seen());
    QVERIFY(!options.seen());
  }
  QCOMPARE(answers.texts().value(2), QStringLiteral("INVALID PASSWORD!"));
  {
    WhenModal<password_form> gate([](password_form& f) { type_password(f, QStringLiteral("lion")); });
    WhenModal<environment_form> options([](environment_form& f) { QTest::mouseClick(f.ok_button(), Qt::LeftButton); });
    entry("mainmnu_options_environ")->trigger();
    QVERIFY(gate.seen());
    QVERIFY(options.seen());
  }

  // Open Spelling List asks only when its protection is on.
  s.protect_open_list = 0;
  {
    WhenModal<password_form> gate([](password_form& f) { QTest::mouseClick(f.cancel_button(), Qt::LeftButton); });
    // Rejecting the file dialog leaves the current list as it is; what is tested is whether the
    // question for the password comes before it.
    WhenModal<QFileDialog> files([](QFileDialog& d) { d.reject(); });
    entry("mainmnu_select")->trigger();
    QVERIFY(!gate.seen());
    QVERIFY(files.seen());
  }
  s.protect_open_list = 1;
  {
    WhenModal<password_form> gate([](password_form& f) { QTest::mouseClick(f.cancel_button(), Qt::LeftButton); });
    WhenModal<QFileDialog> files([](QFileDialog& d) { d.reject(); });
    entry("mainmnu_select")->trigger();
    QVERIFY(gate.seen());
    QVERIFY(!files.seen());
  }
  s.protect_open_list = 0;

  // The list editor entries set the start file, then ask when protected.
  s.protect_list_editor = 1;
  {
    // Cancelling keeps the editor shut, yet the start path is expected to be set, which shows that
    // it is set before the password is asked for.
    WhenModal<password_form> gate([](password_form& f) { QTest::mouseClick(f.cancel_button(), Qt::LeftButton); });
    entry("mainmnu_current")->trigger();
    QVERIFY(gate.seen());
  }
  QCOMPARE(editor_start_path(), s.list_path);
  s.protect_list_editor = 0;
  {
    WhenModal<password_form> gate([](password_form& f) { QTest::mouseClick(f.cancel_button(), Qt::LeftButton); });
    // New Spelling List starts the editor with no file, so the start path must be empty
    // afterwards.
    WhenModal<edit_form> editor([](edit_form& f) { f.close(); });
    entry("mainmnu_new")->trigger();
    QVERIFY(!gate.seen());
    QVERIFY(editor.seen());
  }
  QVERIFY(editor_start_path().isEmpty());

  // Set Password asks for the current one first; the right one then an
  // empty entry removes it.
  {
    // Both entries go into the same window: the right password moves it on to the next stage,
    // where an empty entry means no password.
    WhenModal<password_form> form([](password_form& f) {
      QCOMPARE(f.entry_stage(), 0);
      type_password(f, QStringLiteral("LION"));
      type_password(f, QString());
    });
    entry("mainmnu_editor_password")->trigger();
    QVERIFY(form.seen());
  }
  QCOMPARE(answers.texts().value(3), QStringLiteral("Password Removed\r\n\r\nNo Password In Effect!"));
  QVERIFY(!options_password_set());
  // Four boxes so far: Sound Board refused twice, one invalid password and the removal.
  QCOMPARE(answers.answered(), 4);
  s.protect_wave_usage = 0;

  // With Sound Board on, Wave File Usage opens the Wave Files window.
  {
    WhenModal<Wave_list_form> wave([](Wave_list_form& f) { QTest::keyClick(&f, Qt::Key_Escape); });
    entry("mainmnu_options_wave")->trigger();
    QVERIFY(wave.seen());
  }
  QCOMPARE(answers.answered(), 4);
}

void MainMenuTest::stop_current_sound() {
  play_wave(folder_->file("ASKED.WAV"), false);
  // Without this check the test would also pass if the sound had never started.
  QVERIFY(wave_player().mode() != DeviceMode::NotOpen);
  entry("mainmnu_options_stop_current_sound")->trigger();
  QCOMPARE(wave_player().mode(), DeviceMode::NotOpen);
}

void MainMenuTest::hall_of_fame_entries() {
  // The number at the end of a name does not follow the order of the menu: Join Letters comes
  // first and is 5, Words is 0.
  const std::pair<const char*, ActivityKind> entries[] = {
      {"mainmnu_options_hall_of_fame_show5", ActivityKind::JoinLetters},
      {"mainmnu_options_hall_of_fame_show1", ActivityKind::SentenceComplete},
      {"mainmnu_options_hall_of_fame_show3", ActivityKind::SentenceCorrect},
      {"mainmnu_options_hall_of_fame_show0", ActivityKind::Words},
      {"mainmnu_options_hall_of_fame_show2", ActivityKind::WordScramble},
      {"mainmnu_options_hall_of_fame_show4", ActivityKind::WordSearch}};
  for (const auto& [name, kind] : entries) {
    // Empty until the window has been seen, so a window that never came cannot pass for one of the
    // kinds.
    std::optional<ActivityKind> shown;
    WhenModal<hall_of_fame_form> fame([&](hall_of_fame_form& w) {
      shown = w.kind();
      QTest::mouseClick(w.ok_button(), Qt::LeftButton);
    });
    entry(name)->trigger();
    QVERIFY2(fame.seen(), name);
    QCOMPARE(shown, std::optional<ActivityKind>(kind));
    QCOMPARE(activity_tally().activity_kind, kind);
  }

  // Reset asks twice; a No keeps the tables, Yes twice empties them all.
  hall_of_fame().of(ActivityKind::WordSearch)[0] = {"ADA", 700, "9 Words"};
  {
    // The answers are given in this order, one for each box: Yes to the first question, No to the
    // second.
    ModalAnswerer answers({"Yes", "No"});
    entry("mainmnu_options_hall_of_fame_reset")->trigger();
    QCOMPARE(answers.answered(), 2);
    QCOMPARE(answers.titles().value(0), QStringLiteral("Reset Hall of Fame"));
  }
  QCOMPARE(hall_of_fame().of(ActivityKind::WordSearch)[0].player_name, QStringLiteral("ADA"));
  {
    ModalAnswerer answers({"Yes", "Yes"});
    entry("mainmnu_options_hall_of_fame_reset")->trigger();
    QCOMPARE(answers.answered(), 2);
  }
  QVERIFY(hall_of_fame().of(ActivityKind::WordSearch)[0].empty());
}

void MainMenuTest::printer_setup() {
  // The printer is shared with the rest of the program. Its file name and layout are saved here
  // and put back at the end, so that later tests find it unchanged.
  QPrinter& printer = current_printer();
  const QString before = printer.outputFileName();
  const QPageLayout before_layout = printer.pageLayout();
  // A set-up dialog: it chooses, it prints nothing, and it says OK.
  {
    WhenModal<printer_setup_dialog> dialog([](printer_setup_dialog& d) {
      QCOMPARE(d.windowTitle(), QStringLiteral("Printer Setup"));
      QCOMPARE(d.ok_button()->text(), QStringLiteral("OK"));
      QCOMPARE(d.cancel_button()->text(), QStringLiteral("Cancel"));
      for (const QAbstractButton* button : d.findChildren<QAbstractButton*>())
        QVERIFY2(!button->text().remove(QLatin1Char('&')).startsWith(QLatin1String("Print")), qPrintable(button->text()));
      // Every printer of the system, then the PDF file.
      const QStringList printers = QPrinterInfo::availablePrinterNames();
      // With two printers, for example, the list has three entries and the PDF file is at index 2.
      QCOMPARE(d.printer_choice()->count(), printers.size() + 1);
      QCOMPARE(d.printer_choice()->itemText(printers.size()), printer_setup_dialog::pdf_entry());
      if (printers.isEmpty()) QCOMPARE(d.printer_choice()->currentText(), printer_setup_dialog::pdf_entry());
      QVERIFY(d.paper_choice()->count() > 0);
      // Cancelling forgets what was chosen.
      d.printer_choice()->setCurrentIndex(d.printer_choice()->count() - 1);
      // Name and orientation are changed before Cancel, so that the comparisons after the dialog
      // have something to catch.
      d.file_box()->setText(QStringLiteral("never.pdf"));
      QTest::mouseClick(d.landscape_button(), Qt::LeftButton);
      QTest::mouseClick(d.cancel_button(), Qt::LeftButton);
    });
    entry("mainmnu_option_printer_setup")->trigger();
    QVERIFY(dialog.seen());
  }
  QCOMPARE(printer.outputFileName(), before);
  QCOMPARE(printer.pageLayout().orientation(), before_layout.orientation());

  // A PDF file, A5 landscape, chosen and kept with OK, serves the printouts
  // that follow.
  const QString pdf = folder_->file("setup.pdf");
  {
    WhenModal<printer_setup_dialog> dialog([&](printer_setup_dialog& d) {
      d.printer_choice()->setCurrentIndex(d.printer_choice()->findText(printer_setup_dialog::pdf_entry()));
      QVERIFY(d.file_box()->isEnabled());
      d.file_box()->setText(pdf);
      // The entries carry the page size number as their data, so the paper is found without
      // relying on its displayed name.
      const int a5 = d.paper_choice()->findData(static_cast<int>(QPageSize::A5));
      QVERIFY(a5 >= 0);
      d.paper_choice()->setCurrentIndex(a5);
      QTest::mouseClick(d.landscape_button(), Qt::LeftButton);
      QTest::mouseClick(d.ok_button(), Qt::LeftButton);
    });
    entry("mainmnu_option_printer_setup")->trigger();
    QVERIFY(dialog.seen());
  }
  QCOMPARE(printer.outputFileName(), pdf);
  QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Landscape);
  QCOMPARE(printer.pageLayout().pageSize().id(), QPageSize::A5);
  // The file name chosen in the dialog wins: the name passed here is a suggestion and is not used
  // while one is set.
  QVERIFY(prepare_printout(window_, QStringLiteral("list.pdf")));
  QCOMPARE(printer.outputFormat(), QPrinter::PdfFormat);
  QCOMPARE(printer.outputFileName(), pdf);
  {
    QPainter painter;
    QVERIFY(painter.begin(&printer));
    painter.drawText(QPointF(200, 400), QStringLiteral("Printer set up"));
    painter.end();
  }
  finish_printout();
  QProcess info;
  info.start(QStringLiteral("pdfinfo"), {pdf});
  QVERIFY(info.waitForFinished(10000));
  // A5 is 148 x 210 mm; at 72 points to 25.4 mm that is 419.5 x 595.3, so the pattern accepts 419
  // or 420 for the short side, with or without decimals.
  const QString facts = QString::fromLocal8Bit(info.readAllStandardOutput());
  // A5 across: 595 x 420 points.
  QVERIFY2(facts.contains(QRegularExpression(QStringLiteral("Page size:\\s+595(\\.\\d+)? x 4(19|20)(\\.\\d+)? pts"))), qPrintable(facts));
  QProcess text;
  // The dash sends the text to standard output. Finding the painted words there shows that the
  // page really went into the chosen file.
  text.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
  QVERIFY(text.waitForFinished(10000));
  QVERIFY(QString::fromLocal8Bit(text.readAllStandardOutput()).contains(QStringLiteral("Printer set up")));

  // The PDF file chosen without a name is asked for at the printout.
  {
    WhenModal<printer_setup_dialog> dialog([&](printer_setup_dialog& d) {
      // Opened again, the dialog must show what was last accepted, not its first defaults.
      QCOMPARE(d.printer_choice()->currentText(), printer_setup_dialog::pdf_entry());
      QCOMPARE(d.file_box()->text(), pdf);
      QVERIFY(d.landscape_button()->isChecked());
      d.file_box()->clear();
      QTest::mouseClick(d.portrait_button(), Qt::LeftButton);
      QTest::mouseClick(d.ok_button(), Qt::LeftButton);
    });
    entry("mainmnu_option_printer_setup")->trigger();
    QVERIFY(dialog.seen());
  }
  // With the file name empty, this flag is what still tells that a PDF file was chosen.
  QVERIFY(pdf_output_chosen());
  QCOMPARE(printer.outputFileName(), QString());
  QCOMPARE(printer.pageLayout().orientation(), QPageLayout::Portrait);
  {
    WhenModal<QFileDialog> ask([](QFileDialog& d) { d.reject(); });
    // Now there is no name, so the printout asks for one; rejecting that dialog has to make the
    // call fail.
    QVERIFY(!prepare_printout(window_, QStringLiteral("list.pdf")));
    QVERIFY(ask.seen());
  }
  printer.setOutputFileName(before);
  printer.setPageLayout(before_layout);
  // The choice is kept apart from the printer object, so restoring the printer alone would leave
  // it set.
  set_pdf_output_chosen(false);
}

void MainMenuTest::printer_setup_browses_for_the_pdf_file() {
  // Browse asks with the printout's own dialog, opened in the program folder;
  // the file chosen there fills the file box.
  const QString chosen = folder_->file("browsed.pdf");
  // Filled while the dialogs are open and compared after both have closed, so a failed comparison
  // cannot leave a window waiting.
  QString title, opened_in, file_box;
  bool asked = false;
  WhenModal<printer_setup_dialog> dialog([&](printer_setup_dialog& d) {
    d.printer_choice()->setCurrentIndex(d.printer_choice()->findText(printer_setup_dialog::pdf_entry()));
    auto* browse = d.findChild<QPushButton*>(QStringLiteral("browse_button"));
    if (browse != nullptr && browse->isEnabled()) {
      // A watcher inside a watcher: the outer one has already stopped, and this one acts while the
      // click on Browse is held up by the file dialog.
      WhenModal<QFileDialog> ask([&](QFileDialog& f) {
        title = f.windowTitle();
        // Resolved to the real path on both sides, since the test folder may be reached through a
        // symbolic link.
        opened_in = f.directory().canonicalPath();
        // Typed into the name box: a file selected with selectFile() is
        // ignored while the dialog's folder is still being read.
        auto* name_box = f.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        if (name_box != nullptr) name_box->setText(chosen);
        // accept() is protected in QFileDialog, so it is called by name through the meta-object.
        QMetaObject::invokeMethod(&f, "accept");
        // A dialog that did not take the file fails the test, not hangs it.
        if (f.isVisible()) f.reject();
      });
      QTest::mouseClick(browse, Qt::LeftButton);
      asked = ask.seen();
    }
    // Read before Cancel, while the dialog still holds the name.
    file_box = d.file_box()->text();
    QTest::mouseClick(d.cancel_button(), Qt::LeftButton);
  });
  entry("mainmnu_option_printer_setup")->trigger();
  QVERIFY(dialog.seen());
  QVERIFY(asked);
  QCOMPARE(title, QStringLiteral("Print to PDF File"));
  QCOMPARE(opened_in, QDir(folder_->path()).canonicalPath());
  QCOMPARE(file_box, chosen);
}

void MainMenuTest::about_box() {
  QString info, version, title;
  WhenModal<helpAbout> about([&](helpAbout& box) {
    info = box.info_label()->text();
    version = box.version_label()->text();
    title = box.windowTitle();
    QTest::keyClick(&box, Qt::Key_Escape);  // no control box: Escape does not close it
    QVERIFY(box.isVisible());
    QTest::mouseClick(box.ok_button(), Qt::LeftButton);
  });
  entry("mainmnu_help_about")->trigger();
  QVERIFY(about.seen());
  QCOMPARE(title, QStringLiteral("About Tallamor "));
  // If the name were empty, an empty label would pass the next comparison.
  QVERIFY(!run_time().windows_name.isEmpty());
  QCOMPARE(info, run_time().windows_name);
  QVERIFY(version.startsWith(QStringLiteral("Tallamor 2.0 \r\n")));
  QVERIFY(version.endsWith(maker_line()));
}

void MainMenuTest::visit_web_site() {
  const QUrl site(QStringLiteral(TALLAMOR_WEB_SITE));
  // While this handler is set, an address of that scheme goes to open_url() and no browser starts.
  QDesktopServices::setUrlHandler(site.scheme(), this, "open_url");
  entry("mainmnu_help_web")->trigger();
  // Removed before the check, so that a failure does not leave the handler in place.
  QDesktopServices::unsetUrlHandler(site.scheme());
  // The whole list is compared, so opening the site twice would fail as well.
  QCOMPARE(opened_urls_, QList<QUrl>{site});
}

void MainMenuTest::help_window_once_and_missing_help() {
  ModalAnswerer answers;
  entry("mainmnu_help_doc")->trigger();
  QTRY_COMPARE(help_windows().size(), 1);
  auto* help = qobject_cast<help_window*>(help_windows().constFirst());
  QVERIFY(help);
  // Help is not modal, so the rest of the program stays usable beside it.
  QVERIFY(QApplication::activeModalWidget() == nullptr);
  QTextBrowser* browser = help->browser();
  QVERIFY(browser->source().toLocalFile().endsWith("help/index.html"));
  QVERIFY(browser->toPlainText().contains("Contents"));
  // The pictures of the pages resolve from the program folder.
  const QVariant picture = browser->document()->resource(QTextDocument::ImageResource, QUrl("../titlepage.svg"));
  QVERIFY(picture.isValid());

  // Links, back and forward, and the contents page.
  QVERIFY(!help->back_button()->isEnabled());
  // The name is relative and is resolved against the page on show, in the way a link on that page
  // would be.
  browser->setSource(QUrl("lists.html"));
  QVERIFY(browser->source().toString().endsWith("lists.html"));
  QVERIFY(help->back_button()->isEnabled());
  QTest::mouseClick(help->back_button(), Qt::LeftButton);
  QVERIFY(browser->source().toString().endsWith("index.html"));
  QTest::mouseClick(help->forward_button(), Qt::LeftButton);
  QVERIFY(browser->source().toString().endsWith("lists.html"));
  QTest::mouseClick(help->contents_button(), Qt::LeftButton);
  QVERIFY(browser->source().toString().endsWith("index.html"));

  // Contents again brings the open window forward instead of a second one.
  window_->activateWindow();
  // The main window must really be in front first, or the help window could be active without
  // having been brought forward.
  QVERIFY(QTest::qWaitForWindowActive(window_));
  entry("mainmnu_help_doc")->trigger();
  QTRY_VERIFY(help->isActiveWindow());
  QCOMPARE(help_windows().size(), 1);
  QCOMPARE(answers.answered(), 0);
  help->close();
  // Waits until the window is gone, so that the count of none after the missing-page message is
  // not about this one.
  QTRY_COMPARE(help_windows().size(), 0);

  // Without the help pages a message says so and the program goes on.
  QDir(folder_->file("help")).removeRecursively();
  entry("mainmnu_help_doc")->trigger();
  QCOMPARE(answers.answered(), 1);
  // The message carries the same number, 53, as the one for a missing spelling list, followed by
  // the full path of the page.
  QCOMPARE(answers.texts()[0], "Help File Not Found  53\r\n\r\n" + folder_->file("help/index.html"));
  QCOMPARE(help_windows().size(), 0);
  QVERIFY(window_->isVisible());
}

// Creates the QApplication the widgets need, then runs the tests of the class.
QTEST_MAIN(MainMenuTest)
#include "tst_main_menu.moc"
