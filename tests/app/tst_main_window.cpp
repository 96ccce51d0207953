// The main window driven for real: start-up, pictures, hover, launch and
// the settings written when it closes.
#include <QCursor>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QLineEdit>
#include <QtTest>

#include "core/app_settings.h"
#include "core/colour_contrast.h"
#include "core/extra_options.h"
#include "app/main_menu.h"
#include "app/main_window_layout.h"
#include "core/picture_box.h"
#include "core/settings_file.h"
#include "app/spell_form.h"
#include "lists/spelling_list.h"
#include "test_support.h"

using namespace tallamor;
using tallamor::test::ModalAnswerer;
using tallamor::test::ProgramFolderFixture;

namespace {

// A program folder with the delivered pictures, a settings file and a list.
void prepare_folder(const ProgramFolderFixture& folder, const AppSettings& settings, const SpellingList& list) {
  const QDir program(tallamor::test::program_dir());
  for (const QString& name : program.entryList({"mnugra*.svg", "titlepage.svg", "tm_wave.*", "*.WAV"}, QDir::Files))
    QFile::copy(program.filePath(name), folder.file(name));
  AppSettings s = settings;
  s.list_path = folder.file(QStringLiteral("week.spl"));
  folder.write(QStringLiteral("tallamor.set"), write_settings(s, PasswordCodes{}, HallOfFameTable{}));
  folder.write(QStringLiteral("week.spl"), write_spelling_list(list));
}

AppSettings youth_settings() { return tallamor::test::first_start_settings(); }

// Moves the screen's pointer over a widget and lets the window system's
// motion events arrive.
void hover(QWidget* widget, QPoint at) {
  QCursor::setPos(widget->mapToGlobal(at));
  QWidget* top = widget->window();
  QTest::mouseMove(top->windowHandle(), widget->mapTo(top, at));
}

// Shows the main window maximised and waits until its start-up has finished.
bool start(spell_form& window) {
  QSignalSpy started(&window, &spell_form::started);
  window.showMaximized();
  return started.wait(10000);
}

// How an activity label is drawn on the window: the colour of its text, and
// whether a single dark line runs all round its edge.
struct LabelLook {
  bool green = false;
  bool blue = false;
  bool framed = false;
};

LabelLook look_of(const QLabel* label) {
  const QImage image = label->parentWidget()->grab(label->geometry()).toImage().convertToFormat(QImage::Format_RGB32);
  LabelLook look;
  for (int y = 1; y < image.height() - 1; ++y) {
    for (int x = 1; x < image.width() - 1; ++x) {
      const QColor c = image.pixelColor(x, y);
      if (c.green() > 120 && c.red() < 80 && c.blue() < 80) look.green = true;
      if (c.blue() > 200 && c.red() < 80 && c.green() < 80) look.blue = true;
    }
  }
  auto dark = [&](int x, int y) { return qGray(image.pixel(x, y)) < 80; };
  int edge = 0;
  int dark_edge = 0;
  for (int x = 0; x < image.width(); ++x) {
    edge += 2;
    dark_edge += dark(x, 0) + dark(x, image.height() - 1);
  }
  for (int y = 0; y < image.height(); ++y) {
    edge += 2;
    dark_edge += dark(0, y) + dark(image.width() - 1, y);
  }
  // A single line: the ring just inside the edge is not dark as a whole.
  int inner_dark = 0;
  for (int x = 2; x < image.width() - 2; ++x) inner_dark += dark(x, 1) + dark(x, image.height() - 2);
  look.framed = dark_edge == edge && inner_dark < image.width() - 4;
  return look;
}

bool label_highlighted(const QLabel* label) {
  const LabelLook look = look_of(label);
  return look.green && !look.blue && look.framed;
}

// What is wrong with the main window's layout: every picture, caption and
// the stop-sound button is to be shown, whole and clear of the others.
QString layout_problems(const spell_form& window) {
  QStringList faults = tallamor::test::main_window_layout_faults(window);
  for (int i = 0; i < 7; ++i)
    if (!window.activity_picture(i)->isVisible()) faults << QStringLiteral("picture %1 hidden").arg(i);
  for (int i = 0; i < 6; ++i)
    if (!window.activity_label(i)->isVisible()) faults << QStringLiteral("caption %1 hidden").arg(i);
  if (!window.stop_sound_button()->isVisible()) faults << QStringLiteral("Stop Sound hidden");
  return faults.join(QStringLiteral("; "));
}

// A program folder as prepare_folder makes it, with Sound on (so the
// stop-sound button shows) and an empty list.
void prepare_folder_with_sound(const ProgramFolderFixture& folder) {
  AppSettings settings = youth_settings();
  settings.sound = kOn;
  prepare_folder(folder, settings, SpellingList{});
}

bool label_plain(const QLabel* label) {
  const LabelLook look = look_of(label);
  return look.blue && !look.green && !look.framed;
}

}  // namespace

class MainWindowTest : public QObject {
  Q_OBJECT
 private slots:
  void start_up_runs_once_and_shows_pictures();
  void adult_mode_shows_labels_only();
  void theme_switch_and_hover();
  void launch_refuses_an_unready_list();
  void settings_written_at_close();
  void settings_saved_as_they_change();
  void speak_words_option_survives_a_restart();
  void damaged_options_file_falls_back_silently_data();
  void damaged_options_file_falls_back_silently();
  void special_files_never_hold_up_the_start_data();
  void special_files_never_hold_up_the_start();
  void restored_window_shows_everything_data();
  void restored_window_shows_everything();
  void captions_clear_at_each_screen_size_data();
  void captions_clear_at_each_screen_size();
};

void MainWindowTest::start_up_runs_once_and_shows_pictures() {
  ProgramFolderFixture folder;
  SpellingList list;
  list.rows[0] = {"cat", "kat", "catt", "The * sat.", "cat.wav"};
  prepare_folder(folder, youth_settings(), list);
  ModalAnswerer answers;

  spell_form window;
  QSignalSpy started(&window, &spell_form::started);
  QElapsedTimer clock;
  clock.start();
  window.showMaximized();
  QVERIFY(started.wait(10000));
  QVERIFY2(clock.elapsed() >= spell_form::kSplashMilliseconds, "the splash stays up for 1.4 s");
  QCOMPARE(answers.answered(), 0);
  QCOMPARE(window.windowTitle(), "Tallamor  -  " + folder.file("week.spl"));
  QCOMPARE(current_list().rows[0].word, QStringLiteral("cat"));
  QVERIFY(window.isMaximized());
  QCOMPARE(run_time().row_limit, 31);  // the test screen is 1280 pixels wide
  for (int i = 0; i < 6; ++i) {
    QVERIFY(window.activity_label(i)->isVisible());
    QVERIFY(window.activity_picture(i)->isVisible());
    QVERIFY(window.activity_picture(i)->has_picture());
    QVERIFY(window.activity_picture(i)->width() > 50);
  }
  QVERIFY(window.activity_picture(6)->isVisible());
  QVERIFY(QDir(folder.file("Wave Files")).exists());

  // Becoming active again neither shows the splash nor reloads the list.
  current_list().rows[0].word = QStringLiteral("changed");
  QWidget other;
  other.show();
  other.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&other));
  window.activateWindow();
  QVERIFY(QTest::qWaitForWindowActive(&window));
  QTest::qWait(200);
  QCOMPARE(started.count(), 1);
  QCOMPARE(current_list().rows[0].word, QStringLiteral("changed"));
  window.close();
}

void MainWindowTest::adult_mode_shows_labels_only() {
  ProgramFolderFixture folder;
  AppSettings s = youth_settings();
  s.adult_mode = kOn;
  prepare_folder(folder, s, SpellingList{});
  ModalAnswerer answers;
  spell_form window;
  QVERIFY(start(window));
  for (int i = 0; i < 7; ++i) QVERIFY(!window.activity_picture(i)->isVisible());
  for (int i = 0; i < 6; ++i) QVERIFY(window.activity_label(i)->isVisible());

  // A label still starts its activity: the empty list is refused.
  QTest::mouseClick(window.activity_label(0), Qt::LeftButton);
  QCOMPARE(answers.answered(), 1);
  QVERIFY(answers.texts()[0].endsWith("Add Words To List!"));
  window.close();
}

void MainWindowTest::theme_switch_and_hover() {
  ProgramFolderFixture folder;
  prepare_folder(folder, youth_settings(), SpellingList{});
  spell_form window;
  QVERIFY(start(window));
  const QSize default_scramble = window.activity_picture(2)->size();

  app_settings().graphics_theme = 1;
  window.load_pictures(1);
  QVERIFY(!window.activity_picture(6)->isVisible());
  QVERIFY(window.activity_picture(0)->picture_path().endsWith("mnugra6.svg"));
  QVERIFY(window.activity_picture(5)->picture_path().endsWith("mnugra11.svg"));
  QVERIFY(window.activity_picture(2)->width() > default_scramble.width());

  app_settings().graphics_theme = 0;
  window.load_pictures(0);
  QVERIFY(window.activity_picture(6)->isVisible());
  QCOMPARE(window.activity_picture(2)->size(), default_scramble);

  // Hovering a picture lights its label, green with a single-line border, as
  // drawn on the window; the others stay light blue without border; the bare
  // area clears it.
  for (int i = 0; i < 6; ++i) QVERIFY2(label_plain(window.activity_label(i)), qPrintable(QString::number(i)));
  hover(window.activity_picture(6), window.activity_picture(6)->rect().center());
  QTRY_VERIFY(label_highlighted(window.activity_label(2)));
  QVERIFY(label_plain(window.activity_label(0)));
  // Both captions can be read on the white: the lit one inside its border.
  for (int i : {2, 0}) {
    const QLabel* label = window.activity_label(i);
    const auto drawn = tallamor::test::drawn_colours(*label, label->rect().adjusted(2, 2, -2, -2));
    QCOMPARE(drawn.background, QColor(Qt::white));
    QVERIFY2(contrast_ratio(drawn.text, drawn.background) >= 4.5,
             qPrintable(QStringLiteral("%1: %2").arg(i).arg(contrast_ratio(drawn.text, drawn.background))));
  }
  hover(window.activity_label(4), window.activity_label(4)->rect().center());
  QTRY_VERIFY(label_highlighted(window.activity_label(4)));
  QVERIFY(label_plain(window.activity_label(2)));
  QWidget* area = window.centralWidget();
  hover(area, QPoint(area->width() / 2, area->height() - 3));
  QTRY_VERIFY(label_plain(window.activity_label(4)));
  window.close();
}

void MainWindowTest::launch_refuses_an_unready_list() {
  ProgramFolderFixture folder;
  SpellingList list;
  list.rows[2] = {"a", "b", "c", "no marker", "a.wav"};
  prepare_folder(folder, youth_settings(), list);
  spell_form window;
  QVERIFY(start(window));
  ModalAnswerer answers;
  QTest::mouseClick(window.activity_picture(1), Qt::LeftButton, {}, window.activity_picture(1)->rect().center());
  QTest::mouseClick(window.activity_picture(4), Qt::LeftButton, {}, window.activity_picture(4)->rect().center());
  QCOMPARE(answers.answered(), 2);
  QVERIFY(answers.texts()[0].endsWith("Sentence Does Not Contain * Blank Word Marker!\r\n\r\nno marker"));
  QVERIFY(answers.texts()[1].startsWith("Word Too Short"));
  QVERIFY(QGuiApplication::overrideCursor() == nullptr);
  window.close();
}

void MainWindowTest::settings_written_at_close() {
  ProgramFolderFixture folder;
  prepare_folder(folder, youth_settings(), SpellingList{});
  {
    spell_form window;
    QVERIFY(start(window));
    app_settings().match_case = kOn;
    hall_of_fame().of(ActivityKind::JoinLetters)[0] = {"ADA", 812, "9 Words"};
    window.close();
  }
  AppSettings s;
  PasswordCodes codes{};
  HallOfFameTable hof;
  QCOMPARE(read_settings(folder.read("tallamor.set"), {&s, &codes, &hof}), 0);
  QCOMPARE(s.match_case, kOn);
  QCOMPARE(s.list_path, folder.file("week.spl"));
  QCOMPARE(hof.of(ActivityKind::JoinLetters)[0].player_name, QStringLiteral("ADA"));
  QCOMPARE(hof.of(ActivityKind::JoinLetters)[0].score, std::int16_t(812));
}

namespace {

// Chooses an entry of a menu of the menu bar with the mouse: the menu's title
// on the bar, then the entry in the menu that opens.
void click_menu_entry(spell_form& window, const QString& menu_name, const QString& entry_name) {
  QMenuBar* bar = window.menuBar();
  QMenu* menu = bar->findChild<QMenu*>(menu_name);
  QAction* entry = window.main_menu()->entry(entry_name);
  QVERIFY(menu != nullptr && entry != nullptr);
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
  QTRY_VERIFY(menu->isVisible());
  QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(entry).center());
}

// Runs `act` on the first visible modal window of type T, from the event
// loop, while it lives.
template <typename T>
class OnModal {
 public:
  explicit OnModal(std::function<void(T&)> act) {
    poll_.setInterval(20);
    QObject::connect(&poll_, &QTimer::timeout, [this, act] {
      auto* window = qobject_cast<T*>(QApplication::activeModalWidget());
      if (window == nullptr || !window->isVisible()) return;
      poll_.stop();
      act(*window);
    });
    poll_.start();
  }

 private:
  QTimer poll_;
};

// The settings as the file on disk holds them now.
AppSettings settings_on_disk(const ProgramFolderFixture& folder) {
  AppSettings s;
  PasswordCodes codes{};
  HallOfFameTable hof;
  read_settings(folder.read("tallamor.set"), {&s, &codes, &hof});
  return s;
}

}  // namespace

void MainWindowTest::settings_saved_as_they_change() {
  // A run that ends without closing (a crash, a power cut) keeps what was
  // chosen: each change is on disk while the window is still open.
  ProgramFolderFixture folder;
  AppSettings start_settings = youth_settings();
  start_settings.sound = kOn;
  start_settings.sound_board = kOn;
  prepare_folder(folder, start_settings, SpellingList{});
  SpellingList other;
  other.rows[0] = {"dog", "", "", "", ""};
  folder.write(QStringLiteral("other.spl"), write_spelling_list(other));
  ModalAnswerer answers;
  spell_form window;
  QVERIFY(start(window));
  QCOMPARE(settings_on_disk(folder).match_case, kOff);

  // A menu option.
  click_menu_entry(window, QStringLiteral("mainmnu_options"), QStringLiteral("mainmnu_options_match_case"));
  QCOMPARE(app_settings().match_case, kOn);
  QTRY_COMPARE(settings_on_disk(folder).match_case, kOn);

  // An option of the options file: speaking words without recordings.
  QVERIFY(extra_options().speak_words_without_recordings);
  click_menu_entry(window, QStringLiteral("mainmnu_options"), QStringLiteral("mainmnu_options_speak_words"));
  QVERIFY(!extra_options().speak_words_without_recordings);
  QTRY_VERIFY(read_extra_options(folder.read(kExtraOptionsFileName)) == extra_options());

  // A list opened.
  {
    OnModal<QFileDialog> choose([&folder](QFileDialog& dialog) {
      dialog.selectFile(folder.file(QStringLiteral("other.spl")));
      // Typed into the name box as well: a selected file is ignored while the
      // dialog's folder is still being read.
      if (auto* name_box = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit")))
        name_box->setText(folder.file(QStringLiteral("other.spl")));
      static_cast<QDialog&>(dialog).accept();
    });
    click_menu_entry(window, QStringLiteral("mainmnu_exit"), QStringLiteral("mainmnu_select"));
  }
  QCOMPARE(app_settings().list_path, folder.file(QStringLiteral("other.spl")));
  QTRY_COMPARE(settings_on_disk(folder).list_path, folder.file(QStringLiteral("other.spl")));

  // The feedback voices chosen in the Wave File Usage window: the user's own.
  QCOMPARE(settings_on_disk(folder).default_feedback, kOn);
  {
    OnModal<QDialog> choose([](QDialog& dialog) {
      QTest::mouseClick(dialog.findChild<QRadioButton*>(QStringLiteral("SSOption2")), Qt::LeftButton);
      QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("but_0")), Qt::LeftButton);
    });
    click_menu_entry(window, QStringLiteral("mainmnu_options"), QStringLiteral("mainmnu_options_wave"));
  }
  QCOMPARE(app_settings().default_feedback, kOff);
  QTRY_COMPARE(settings_on_disk(folder).default_feedback, kOff);

  // Nothing is written while nothing changes, and nothing was told.
  const QDateTime written = QFileInfo(folder.file(QStringLiteral("tallamor.set"))).lastModified();
  QTest::qWait(300);
  QCOMPARE(QFileInfo(folder.file(QStringLiteral("tallamor.set"))).lastModified(), written);
  QCOMPARE(answers.answered(), 0);
  window.close();
}

namespace {
QAction* speak_words_entry(spell_form& window) {
  return window.main_menu()->entry(QStringLiteral("mainmnu_options_speak_words"));
}
}  // namespace

void MainWindowTest::speak_words_option_survives_a_restart() {
  ProgramFolderFixture folder;
  prepare_folder(folder, youth_settings(), SpellingList{});
  QVERIFY(!QFile::exists(folder.file(kExtraOptionsFileName)));
  ModalAnswerer answers;
  // Three runs: the first turns the option off, the second finds it off and
  // turns it on again, the third finds it on.
  const bool expected_at_start[3] = {true, false, true};
  for (int run = 0; run < 3; ++run) {
    spell_form window;
    QVERIFY(start(window));
    QAction* speak = speak_words_entry(window);
    QVERIFY(speak != nullptr && speak->isCheckable() && speak->isVisible());
    QCOMPARE(speak->text(), QStringLiteral("Speak Words Without &Recordings"));
    QCOMPARE(speak->isChecked(), expected_at_start[run]);
    QCOMPARE(extra_options().speak_words_without_recordings, expected_at_start[run]);
    if (run < 2) {
      speak->trigger();
      QCOMPARE(speak->isChecked(), !expected_at_start[run]);
      QCOMPARE(extra_options().speak_words_without_recordings, !expected_at_start[run]);
    }
    window.close();
    // The classic settings file keeps its 62 lines; the option has a file
    // of its own.
    QCOMPARE(folder.read("tallamor.set").count("\r\n"), 62);
    QVERIFY(QFile::exists(folder.file(kExtraOptionsFileName)));
  }
  QCOMPARE(answers.answered(), 0);
}

void MainWindowTest::damaged_options_file_falls_back_silently_data() {
  QTest::addColumn<QByteArray>("bytes");
  QTest::newRow("binary") << QByteArray("\x00\xff\xfe\x01speak_words_without_recordings=0", 36);
  QTest::newRow("not UTF-8") << QByteArray("speak_words_without_recordings=0\n\xc3\x28\n");
  QTest::newRow("value unknown") << QByteArray("speak_words_without_recordings=sometimes\n");
  QTest::newRow("cut short") << QByteArray("speak_words_without_recor");
}

void MainWindowTest::damaged_options_file_falls_back_silently() {
  QFETCH(QByteArray, bytes);
  ProgramFolderFixture folder;
  prepare_folder(folder, youth_settings(), SpellingList{});
  folder.write(kExtraOptionsFileName, bytes);
  extra_options().speak_words_without_recordings = false;
  ModalAnswerer answers;
  {
    spell_form window;
    QVERIFY(start(window));
    QVERIFY(speak_words_entry(window)->isChecked());
    QVERIFY(extra_options().speak_words_without_recordings);
    window.close();
  }
  QCOMPARE(answers.answered(), 0);
  // The file written at the end is whole again.
  QCOMPARE(read_extra_options(folder.read(kExtraOptionsFileName)), ExtraOptions{});
}

void MainWindowTest::special_files_never_hold_up_the_start_data() {
  QTest::addColumn<QString>("file");     // the file of the program folder that is a FIFO
  QTest::addColumn<QString>("message");  // the message about it ("%1" for its path); empty: none
  const QString why =
      QStringLiteral("This is not a regular file (it is a device, a pipe or a socket), so it cannot be read.");
  QTest::newRow("list named in the settings")
      << "week.spl" << "Incompatible File Format / Read Error  75\r\n\r\n%1\r\n\r\n" + why;
  QTest::newRow("settings file") << "tallamor.set" << "Settings File Read Error  75\r\n\r\n" + why;
  QTest::newRow("wave settings file") << "tm_wave.set" << "Wave Settings File Write Error  75\r\n\r\n" + why;
  QTest::newRow("options file") << kExtraOptionsFileName << "";
}

void MainWindowTest::special_files_never_hold_up_the_start() {
  QFETCH(QString, file);
  QFETCH(QString, message);
  ProgramFolderFixture folder;
  AppSettings settings = youth_settings();
  settings.default_feedback = kOff;
  prepare_folder(folder, settings, SpellingList{});
  QFile::remove(folder.file(file));
  const tallamor::test::BlockingFifo fifo(folder.file(file));
  QVERIFY(fifo.made());
  ModalAnswerer answers;
  {
    spell_form window;
    QVERIFY(start(window));
    window.close();
  }
  QVERIFY2(!fifo.released(), "the start waited for a writer");
  if (message.isEmpty())
    QCOMPARE(answers.answered(), 0);
  else
    QVERIFY2(answers.texts().contains(QString(message).replace(QStringLiteral("%1"), folder.file(file))),
             qPrintable(answers.texts().join(QStringLiteral(" | "))));
}

void MainWindowTest::restored_window_shows_everything_data() {
  QTest::addColumn<bool>("maximised_first");
  QTest::newRow("first start shown normal") << false;
  QTest::newRow("restored from maximised") << true;
}

void MainWindowTest::restored_window_shows_everything() {
  QFETCH(bool, maximised_first);
  ProgramFolderFixture folder;
  prepare_folder_with_sound(folder);
  ModalAnswerer answers;
  spell_form window;
  if (maximised_first) {
    QVERIFY(start(window));
    const QSize maximised = window.size();
    window.showNormal();
    QTRY_VERIFY(!window.isMaximized() && window.size() != maximised);
  } else {
    QSignalSpy started(&window, &spell_form::started);
    window.show();
    QVERIFY(started.wait(10000));
  }
  // Three quarters of the screen, centred on it.
  const QRect available = window.screen()->availableGeometry();
  const QSize expected = restored_window_size(available.size(), window.minimumSizeHint());
  QTRY_COMPARE(window.size(), expected);
  QVERIFY(std::abs(window.geometry().center().x() - available.center().x()) <= 2);
  QVERIFY2(layout_problems(window).isEmpty(), qPrintable(layout_problems(window)));

  // Made as small as it goes, it keeps its minimum, and everything shows.
  window.resize(200, 100);
  QTRY_VERIFY(window.centralWidget()->size() == kMinimumDrawingArea);
  QTest::qWait(100);
  QCOMPARE(window.centralWidget()->size(), kMinimumDrawingArea);
  QVERIFY2(layout_problems(window).isEmpty(), qPrintable(layout_problems(window)));
  QCOMPARE(answers.answered(), 0);
  window.close();
}

void MainWindowTest::captions_clear_at_each_screen_size_data() {
  QTest::addColumn<QSize>("screen");
  QTest::newRow("800x600") << QSize(800, 600);
  QTest::newRow("1024x768") << QSize(1024, 768);
  QTest::newRow("1280x1024") << QSize(1280, 1024);
  QTest::newRow("1920x1080") << QSize(1920, 1080);
}

void MainWindowTest::captions_clear_at_each_screen_size() {
  // The window, frame and all, as large as the screen given: as it stands
  // maximised on that screen.
  QFETCH(QSize, screen);
  ProgramFolderFixture folder;
  prepare_folder_with_sound(folder);
  ModalAnswerer answers;
  spell_form window;
  QVERIFY(start(window));
  window.showNormal();
  QTRY_VERIFY(!window.isMaximized());
  const QSize frame = window.frameGeometry().size() - window.size();
  window.resize(screen - frame);
  QTRY_COMPARE(window.frameGeometry().size(), screen);
  QVERIFY2(layout_problems(window).isEmpty(), qPrintable(layout_problems(window)));
  QCOMPARE(answers.answered(), 0);
  window.close();
}

QTEST_MAIN(MainWindowTest)
#include "tst_main_window.moc"
