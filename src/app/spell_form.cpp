#include "app/spell_form.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QThread>
#include <QWindow>
#include <cmath>

#include "access/sign_in.h"
#include "access/signed_in_name.h"
#include "activities/activity_frame.h"
#include "activities/activity_windows.h"
#include "core/app_settings.h"
#include "core/extra_options.h"
#include "core/file_errors.h"
#include "core/program_folders.h"
#include "app/application.h"
#include "core/busy_pointer.h"
#include "app/flash_delay_panel.h"
#include "app/list_commands.h"
#include "app/main_menu.h"
#include "core/picture_box.h"
#include "core/random.h"
#include "app/titlepage.h"
#include "core/twips.h"
#include "lists/spelling_list.h"
#include "lists/word_set.h"
#include "records/activity_tally.h"
#include "sound/pcm_sound.h"
#include "sound/sound_player.h"
#include "sound/word_speech.h"
#include "core/widget_style.h"

namespace tallamor {

const char* const kSampleRecordings[21] = {
    "ASKED.WAV", "BAKE.WAV",  "BELONG.WAV", "CANADA.WAV", "DARTED.WAV", "HEAR.WAV", "HERE.WAV",
    "HIDE.WAV",  "LAKE.WAV",  "LONG.WAV",   "MUCK.WAV",   "PARTED.WAV", "RAKE.WAV", "RIDE.WAV",
    "SIDE.WAV",  "SONG.WAV",  "STARTED.WAV", "STUCK.WAV", "TRUCK.WAV",  "WALK.WAV", "WATER.WAV"};

namespace {

const QColor kLightGrey(192, 192, 192);

const char* const kLabelCaptions[6] = {" Words ", " Sentence _ ", " Scramble ", " Sentence ? ", " Search ", " Join "};

void style_label(QLabel* label, bool highlighted) {
  label->setStyleSheet(highlighted ? QStringLiteral("QLabel { color: %1; border: 1px solid black; "
                                                    "background: transparent; }")
                                         .arg(QColor(MainWindowColours::pointed_caption).name())
                                   : QStringLiteral("QLabel { color: %1; border: none; "
                                                    "background: transparent; }")
                                         .arg(QColor(MainWindowColours::caption).name()));
}

QString program_file(const QString& name) { return delivered_file(name); }

}  // namespace

spell_form::spell_form(QWidget* parent)
    : QMainWindow(parent),
      Picture1(new QWidget(this)),
      kill_sound_but(new QPushButton(Picture1)),
      flash_word_panel(new FlashDelayPanel(Picture1)) {
  setObjectName(QStringLiteral("spell_form"));
  show_busy_pointer();
  setWindowTitle(kTitle);
  initialise_application();
  save_settings_when_changed();
  seed_random_from_time_of_day();
  first_showing_ = true;

  set_background(this, kLightGrey);
  Picture1->setObjectName(QStringLiteral("Picture1"));
  set_background(Picture1, kLightGrey);
  Picture1->setMouseTracking(true);
  Picture1->installEventFilter(this);
  setCentralWidget(Picture1);

  for (int i = 0; i < 7; ++i) {
    auto* picture = new PictureBox(Picture1);
    picture->setObjectName(QStringLiteral("Image_graphic_%1").arg(i));
    picture->setMouseTracking(true);
    picture->installEventFilter(this);
    picture->setCursor(Qt::PointingHandCursor);
    picture->hide();
    Image_graphic[i] = picture;
  }
  for (int i = 0; i < 6; ++i) {
    auto* label = new QLabel(QString::fromLatin1(kLabelCaptions[i]), Picture1);
    label->setObjectName(QStringLiteral("Label1_%1").arg(i));
    QFont font(QStringLiteral("Arial"));
    font.setBold(true);
    font.setItalic(true);
    label->setFont(font);
    label->setAlignment(Qt::AlignCenter);
    label->setMouseTracking(true);
    label->installEventFilter(this);
    label->setCursor(Qt::PointingHandCursor);
    label->hide();
    Label1[i] = label;
  }
  kill_sound_but->setObjectName(QStringLiteral("kill_sound_but"));
  kill_sound_but->setText(QStringLiteral("Stop Sound"));
  kill_sound_but->hide();
  connect(kill_sound_but, &QPushButton::clicked, this, [] {
    close_wave_player();
    close_music_player();
  });

  // The menu bar, its check marks set from the settings just read.
  menu_ = new MainMenu(this, flash_word_panel);

  // Never so small that a picture or caption is cut; restored (from
  // maximised, or at a start that is not maximised) it stands centred on
  // its screen at a size that shows every picture well.
  Picture1->setMinimumSize(kMinimumDrawingArea);
  if (const QScreen* screen = this->screen()) {
    const QRect available = screen->availableGeometry();
    setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter,
                                    restored_window_size(available.size(), minimumSizeHint()), available));
  }
}

spell_form::~spell_form() { stop_saving_settings_when_changed(); }

bool spell_form::event(QEvent* e) {
  return first_show_.event(e, [&] { return QMainWindow::event(e); });
}

void spell_form::first_showing() {
  show_busy_pointer();

  titlepage splash(program_file(QStringLiteral("titlepage.svg")));
  QElapsedTimer shown;
  shown.start();
  splash.show();
  // Let the window system map the splash so it is really painted.
  QElapsedTimer mapping;
  mapping.start();
  while (mapping.elapsed() < 500 &&
         !(splash.windowHandle() && splash.windowHandle()->isExposed())) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 10);
  }
  splash.repaint();
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);

  // The Wave Files folder and fresh copies of the sample recordings.
  const RunTimeValues& rt = run_time();
  create_wave_directory();
  for (const char* name : kSampleRecordings) {
    const QString source = program_file(QString::fromLatin1(name));
    const QString target = QDir(rt.WaveFilesFolder).filePath(QString::fromLatin1(name));
    if (!QFile::exists(source)) continue;
    QFile::remove(target);
    copy_whole_file(source, target, kSoundFileBound);
  }

  // The sound output is opened once while the splash is up, so that the
  // first sound of the session starts at once.
  if (app_settings().sound != 0) prepare_sound_output();

  // The speech for words without recordings loads in the background while
  // the splash is up.
  if (extra_options().speak_words_without_recordings) prepare_word_speech();

  // The splash stays up for 1.4 s at the least; nothing else runs meanwhile.
  while (shown.elapsed() < kSplashMilliseconds) QThread::msleep(std::max<qint64>(1, kSplashMilliseconds - shown.elapsed()));
  splash.close();

  if (load_spelling_list(app_settings().list_path, nullptr))
    setWindowTitle(caption_for_list(app_settings().list_path));
  // The labels, hidden until now, take their colours before they are
  // measured. They are transparent through their style sheet: a
  // translucent-background label would not draw the style sheet's border.
  for (QLabel* label : Label1) style_label(label, false);
  lay_out();
  first_showing_ = false;
  get_list_editor_length();
  run_sign_in(this);

  show_normal_pointer();
  set_background(Picture1, QColor(MainWindowColours::pictures_background));
  for (QLabel* label : Label1) label->show();
  show_activity_pictures();
  const AppSettings& settings = app_settings();
  if (settings.sign_in_sound != 0 && settings.sound_board != 0 && settings.adult_mode == 0)
    play_wave_if_sound(program_file(QStringLiteral("introwav.wav")), false);
  kill_sound_but->setVisible(settings.sound != 0);
  update();
  emit started();
}

MainWindowLayout spell_form::layout_for(int theme) {
  // Each caption is measured as its label draws it, at the size asked.
  const CaptionMeasure measure = [this](int index, double points) {
    QFont font = Label1[index]->font();
    font.setPointSizeF(points);
    Label1[index]->setFont(font);
    return Label1[index]->sizeHint();
  };
  return main_window_layout(Picture1->size(), theme, twips_per_pixel(this), measure, kill_sound_but->sizeHint());
}

void spell_form::lay_out() {
  const double tpp = twips_per_pixel(this);
  const double W = frameGeometry().width() * tpp;
  const double H = frameGeometry().height() * tpp;
  auto px = [tpp](double twips) { return static_cast<int>(std::lround(twips / tpp)); };
  flash_word_panel->move(px((W / 2 - flash_word_panel->width() * tpp) / 2), px(std::floor(0.1 * H)));

  const int theme = app_settings().graphics_theme;
  const MainWindowLayout layout = layout_for(theme);
  for (int i = 0; i < 6; ++i) Label1[i]->setGeometry(layout.captions[i]);
  for (int i = 0; i < 7; ++i) Image_graphic[i]->setGeometry(layout.pictures[i]);
  kill_sound_but->setGeometry(layout.stop_button);

  load_picture_files(theme);
  for (QLabel* label : Label1) label->raise();
  kill_sound_but->raise();
  flash_word_panel->raise();
}

void spell_form::load_pictures(int ofset) {
  load_picture_files(ofset);
  // The Scramble column's pictures follow the theme being loaded.
  const MainWindowLayout layout = layout_for(ofset);
  Image_graphic[2]->setGeometry(layout.pictures[2]);
  Image_graphic[6]->setGeometry(layout.pictures[6]);
}

void spell_form::load_picture_files(int ofset) {
  for (int i = 0; i < 6; ++i)
    Image_graphic[i]->set_picture(program_file(QStringLiteral("mnugra%1.svg").arg(i + 6 * ofset)));
  if (ofset != 0) {
    Image_graphic[6]->hide();
    Image_graphic[6]->clear_picture();
  } else {
    Image_graphic[6]->set_picture(program_file(QStringLiteral("mnugra_h.svg")));
    if (!first_showing_ && app_settings().adult_mode == 0) Image_graphic[6]->show();
  }
}

void spell_form::show_activity_pictures() {
  const bool youth = app_settings().adult_mode == 0;
  for (int i = 0; i < 6; ++i) Image_graphic[i]->setVisible(youth);
  Image_graphic[6]->setVisible(youth && app_settings().graphics_theme == 0);
}

void spell_form::set_highlight(int index) {
  for (int i = 0; i < 6; ++i) style_label(Label1[i], i == index);
  hover_ = index >= 0;
}

void spell_form::get_list_editor_length() {
  // A 640 x 480 screen gives the shorter list.
  const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
  const int width = screen ? screen->geometry().width() : 800;
  run_time().row_limit = width <= 640 ? 25 : 31;
}

int spell_form::index_of(QObject* object) const {
  for (int i = 0; i < 6; ++i)
    if (object == Label1[i]) return i;
  for (int i = 0; i < 7; ++i)
    if (object == Image_graphic[i]) return i == 6 ? 2 : i;
  return -1;
}

bool spell_form::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::MouseMove) {
    const int index = index_of(watched);
    if (index >= 0) {
      set_highlight(index);
      // Taken here, so the move does not reach the drawing area beneath.
      return true;
    }
    if (watched == Picture1 && hover_) set_highlight(-1);
  } else if (e->type() == QEvent::MouseButtonRelease) {
    const auto* mouse = static_cast<QMouseEvent*>(e);
    const int index = index_of(watched);
    auto* widget = qobject_cast<QWidget*>(watched);
    if (index >= 0 && mouse->button() == Qt::LeftButton && widget && widget->rect().contains(mouse->position().toPoint())) {
      launch_activity(static_cast<ActivityKind>(index));
      return true;
    }
  }
  return QMainWindow::eventFilter(watched, e);
}

void spell_form::launch_activity(ActivityKind kind) {
  show_busy_pointer();
  // The play's words: the current list shuffled by the program's generator.
  WordSet words;
  shuffle_words(current_list(), run_time().row_limit, random_generator(), words);
  activity_tally().activity_kind = kind;
  help_blink_count() = 0;

  if (!check_list_ready(kind, words)) return;
  if (auto played = run_activity_window(
          make_activity_session(kind, words, app_settings(), random_generator(), signed_in_name()), this))
    last_play_ = std::move(played);
  show_normal_pointer();
}

void spell_form::resizeEvent(QResizeEvent* event) {
  QMainWindow::resizeEvent(event);
  // After start-up the pictures follow the window when it is resized.
  if (!first_showing_) lay_out();
}

void spell_form::closeEvent(QCloseEvent* event) {
  show_busy_pointer();
  close_wave_player();
  close_music_player();
  stop_saving_settings_when_changed();
  save_settings();
  show_normal_pointer();
  event->accept();
}

}  // namespace tallamor
