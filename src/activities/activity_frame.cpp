/*
 * Runs the shared life of an activity window, from first layout to close. The constructor builds
 * the controls hidden and ties the play's signals to the tally; run_first_activation sizes the
 * clock, lets the derived window lay itself out and starts the clock timer. Timer ticks then drive
 * the clock and the help line, while answers lead to the reaction methods. The exits here pass
 * through close_now, which stops the timers and ends the dialog; a finished play first hands its
 * session over by play_finished. The flags started_, finished_ and closing_ tell the event
 * handlers which stage the window is in.
 */
#include "activities/activity_frame.h"

#include <QApplication>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QThread>
#include <QTimer>
#include <QToolButton>
#include <cmath>

#include "activities/answer_reactions.h"
#include "core/app_settings.h"
#include "core/program_folders.h"
#include "core/busy_pointer.h"
#include "core/messages.h"
#include "core/picture_box.h"
#include "core/random.h"
#include "core/twips.h"
#include "lists/word_set.h"
#include "records/activity_end.h"
#include "records/activity_tally.h"
#include "sound/feedback_sounds.h"
#include "sound/sound_player.h"
#include "sound/wave_device.h"
#include "core/widget_style.h"

namespace tallamor {

namespace {

std::int16_t help_blinks = 0;
int beeps = 0;

// The clock's box and its pictures, in twips.
constexpr double kClockFrameWidth = 1935;
constexpr double kClockFrameHeight = 735;
constexpr double kClockPicture = 480;
constexpr double kClockSymbolAt = 120;
// The places stand 360 twips apart while a picture is 480 wide, so neighbours overlap by 120. The
// clock symbol ends at 120 + 480 = 600, where the hundreds begin.
constexpr std::array<double, 3> kClockPlaceLeft = {1320, 960, 600};  // units, tens, hundreds

void fill_background(QWidget* widget, const QColor& colour) {
  set_background(widget, colour);
}

// A tool window is the toolkit's way of keeping a window out of the task bar.
Qt::WindowFlags window_flags_for(ActivityFrame::Border border) {
  if (border == ActivityFrame::Border::None) return Qt::Tool | Qt::FramelessWindowHint;
  // CustomizeWindowHint drops the default decorations, so just the ones named here are asked for,
  // without minimise or maximise boxes.
  return Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
         Qt::WindowCloseButtonHint;
}

}  // namespace

std::int16_t& help_blink_count() { return help_blinks; }

QString program_picture(const QString& name) { return delivered_file(name); }

void wait_seconds(double seconds) {
  QElapsedTimer waited;
  waited.start();
  const auto limit = static_cast<qint64>(std::llround(seconds * 1000));
  // Paint and window-system events come through so that the screen stays
  // drawn; input and timers wait until the pause is over.
  const auto flags = QEventLoop::ExcludeUserInputEvents | QEventLoop::X11ExcludeTimers;
  while (waited.elapsed() < limit) {
    if (QCoreApplication::instance() != nullptr) QCoreApplication::processEvents(flags);
    const qint64 left = limit - waited.elapsed();
    // Short sleeps spare the processor yet return to waiting paint events within about 5 ms. With
    // 3 ms left it sleeps 3, so the pause does not overrun by a full step.
    if (left > 0) QThread::msleep(static_cast<unsigned long>(std::min<qint64>(left, 5)));
  }
}

void system_beep() {
  ++beeps;
  QApplication::beep();
}

int beeps_given() { return beeps; }

bool confirm_exit() { return ask_question(QStringLiteral("Do you really want to exit?")); }

// The session must bring a valid settings pointer, since the body already reads through it. kind_
// is declared before session_ and so is copied before the session is moved from.
ActivityFrame::ActivityFrame(ActivitySession session, const QString& caption_part, QWidget* main_window,
                             Border border)
    : QDialog(main_window, window_flags_for(border)),
      kind_(session.kind),
      session_(std::move(session)),
      clock_frame(new QWidget(this)),
      Image1(new PictureBox(clock_frame)),
      clock_timer(new QTimer(this)),
      help_label(new QLabel(this)),
      help_Timer(new QTimer(this)),
      progress_label(new QLabel(this)),
      face_left(new PictureBox(this)),
      face_right(new PictureBox(this)),
      delay_timer(new QTimer(this)) {
  setModal(true);
  if (main_window != nullptr) setWindowIcon(main_window->windowIcon());
  setWindowTitle(kTitle + caption_part + settings().list_path);
  session_.tally.activity_title = activity_title_of(kind_);

  // The tally follows what the activity reports, here only.
  connect(this, &ActivityFrame::wrong_try, this, [this](int w) { record_wrong_try(w, session_.tally); });
  connect(this, &ActivityFrame::word_completed, this,
          [this](int w, bool first_try) { record_completion(w, first_try, session_.tally); });
  connect(this, &ActivityFrame::hint_taken, this,
          [this](int w, bool first_try) { record_hint(w, first_try, session_.tally); });
  connect(this, &ActivityFrame::search_attempt_made, this, [this] { ++session_.tally.search_attempts; });
  connect(this, &ActivityFrame::search_hint_taken, this, [this] { ++session_.tally.search_hints; });

  clock_frame->setObjectName(QStringLiteral("clock_frame"));
  fill_background(clock_frame, QColor(0, 0, 192));
  clock_frame->hide();
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->set_picture(program_picture(QStringLiteral("clock.svg")));
  for (int i = 0; i < 3; ++i) {
    clock[i] = new PictureBox(clock_frame);
    clock[i]->setObjectName(QStringLiteral("clock_%1").arg(i));
  }
  // These ten hidden boxes are the store of digit pictures: tick_activity_clock takes a picture's
  // path from here and gives it to a clock place. They stay empty until load_digit_pictures runs.
  for (int i = 0; i < 10; ++i) {
    digit[i] = new PictureBox(this);
    digit[i]->setObjectName(QStringLiteral("digit_%1").arg(i));
    digit[i]->hide();
  }

  clock_timer->setObjectName(QStringLiteral("clock_timer"));
  clock_timer->setInterval(1000);
  connect(clock_timer, &QTimer::timeout, this, &ActivityFrame::tick_activity_clock);

  help_label->setObjectName(QStringLiteral("help_label"));
  QFont help_font(QStringLiteral("Arial"), 12);
  help_font.setBold(true);
  help_font.setItalic(true);
  help_label->setFont(help_font);
  help_label->setAlignment(Qt::AlignCenter);
  help_label->hide();
  help_Timer->setObjectName(QStringLiteral("help_Timer"));
  help_Timer->setInterval(1000);
  connect(help_Timer, &QTimer::timeout, this, &ActivityFrame::help_tick);

  progress_label->setObjectName(QStringLiteral("progress_label"));
  QFont progress_font(QStringLiteral("Arial"), 12);
  progress_font.setBold(true);
  progress_label->setFont(progress_font);
  progress_label->setFrameShape(QFrame::Box);
  progress_label->setAlignment(Qt::AlignCenter);
  progress_label->hide();

  face_left->setObjectName(QStringLiteral("face_left"));
  face_right->setObjectName(QStringLiteral("face_right"));
  face_left->set_picture(program_picture(QStringLiteral("face_left.svg")));
  face_right->set_picture(program_picture(QStringLiteral("face_right.svg")));
  face_left->hide();
  face_right->hide();

  delay_timer->setObjectName(QStringLiteral("delay_timer"));
  delay_timer->setSingleShot(true);
  // The setting counts seconds and the timer milliseconds, so a delay of 3 becomes 3000.
  if (settings().flash_word != 0) delay_timer->setInterval(settings().flash_delay * 1000);

  // Exit has to be added before any other button, because the next line and the derived windows'
  // numbering rely on its being but[0].
  add_button(QStringLiteral("&Exit"), QStringLiteral("exit.svg"));
  connect(but[0], &QToolButton::clicked, this, [this] { request_close(); });
}

ActivityFrame::~ActivityFrame() = default;

void ActivityFrame::load_digit_pictures() {
  for (int i = 0; i < 10; ++i) digit[i]->set_picture(program_picture(QStringLiteral("digit%1.svg").arg(i)));
}

// Load the digit pictures before calling this. The first tick turns 000 into 999, so all three
// places change and take their pictures; with none loaded they are cleared, and the hundreds place
// is not set again until the value reaches 899.
void ActivityFrame::reset_activity_clock() {
  activity_clock().reset();
  tick_activity_clock();
}

void ActivityFrame::tick_activity_clock() {
  ActivityClock& c = activity_clock();
  const std::array<bool, 3> changed = c.tick(seconds_since_midnight());
  for (int i = 0; i < 3; ++i) {
    if (!changed[i]) continue;
    const QString& path = digit[c.new_digits[i]]->picture_path();
    if (path.isEmpty()) {
      clock[i]->clear_picture();
    } else {
      clock[i]->set_picture(path);
    }
    // The digit is kept as a property even when its picture is missing, so shown_clock_digit can
    // report it; a place never set has no such property and gives -1.
    clock[i]->setProperty("digit", static_cast<int>(c.new_digits[i]));
  }
}

int ActivityFrame::shown_clock_digit(int place) const {
  const QVariant shown = clock[place]->property("digit");
  return shown.isValid() ? shown.toInt() : -1;
}

void ActivityFrame::shake_faces() {
  ++faces_shaken_;
  auto show_face = [this](PictureBox* shown, PictureBox* hidden) {
    hidden->hide();
    // repaint draws at once, where update would wait for the event loop. The hidden face's area is
    // redrawn first because the two faces overlap.
    repaint(hidden->geometry());
    shown->show();
    shown->raise();
    shown->repaint();
  };
  // Odd steps show the left face and even steps the right one. Step 6 therefore leaves the right
  // face up, and it is the one to hide after the loop.
  for (int step = 1; step <= 6; ++step) {
    if (step % 2 == 1) {
      show_face(face_left, face_right);
    } else {
      show_face(face_right, face_left);
    }
    wait_seconds(0.2);
  }
  face_right->hide();
  repaint(face_right->geometry());
}

void ActivityFrame::react_to_correct() {
  const CorrectReaction reaction = plan_correct_reaction(settings(), random());
  // A negative voice means that the plan chose none; otherwise it is the index of the wave to
  // play.
  if (reaction.voice < 0) return;
  play_wave_if_sound(feedback_sounds().correct_waves[reaction.voice], true);
}

void ActivityFrame::react_to_incorrect() {
  IncorrectReaction reaction = plan_incorrect_reaction(settings(), random());
  if (reaction.voice >= 0) {
    play_wave_if_sound(feedback_sounds().incorrect_waves[reaction.voice], false);
    // The voice is started without waiting, so the device should be playing by now. If it is not,
    // the replacement plan supplies the beep and faces flags read below.
    if (wave_player().mode() != DeviceMode::Playing) reaction = unheard_voice_reaction();
  }
  if (reaction.beep) system_beep();
  if (reaction.faces) shake_faces();
}

void ActivityFrame::replay_word() {
  const int index = current_word();
  // Before the first word next_word_ is 0 and the index -1; the range test keeps such an index
  // away from the entries.
  if (settings().sound_board != 0 && settings().sound != 0 && index >= 0 && index < kListRows) {
    play_word_if_sound(words().entries[index].word, words().entries[index].pronounce, false);
  } else {
    show_refusal(QStringLiteral("Option / Sound turned off!"));
  }
}

void ActivityFrame::begin_tally_of_words() { begin_tally(practised_words(words()), session_.tally); }

bool ActivityFrame::request_close() {
  // A request that arrives while the window is already closing must not ask the question again.
  if (closing_) return true;
  if (!finished_ && !confirm_exit()) return false;
  close_now();
  return true;
}

void ActivityFrame::close_now() {
  still_open_ = false;
  // Set before done(), so that close, resize and state events caused by the closing find the flag
  // up. The result is Accepted even when the play is left early; finished() is what tells the two
  // apart.
  closing_ = true;
  clock_timer->stop();
  help_Timer->stop();
  delay_timer->stop();
  done(QDialog::Accepted);
}

void ActivityFrame::finish_activity(const HallOfFameChoice& table) {
  // The order matters: finished_ lets a close request during the handlers through without a
  // question, and the stopped clock keeps the score fixed. The handlers use session_ by reference,
  // so the window may close only after the emit returns.
  finished_ = true;
  clock_timer->stop();
  show_busy_pointer();
  repaint();
  emit play_finished(session_, activity_clock().value, table);
  close_now();
}

void ActivityFrame::end_without_results() {
  finished_ = true;
  clock_timer->stop();
  close_now();
}

void ActivityFrame::start_help_blinking() {
  help_label->show();
  help_Timer->start();
}

void ActivityFrame::help_tick() {
  // The showing by start_help_blinking is not counted. From a count of 0, odd ticks hide the line
  // and even ticks show it, so the tenth reappearance comes at tick 20, and the timer stops with
  // the line visible.
  if (!help_label->isHidden()) {
    help_label->hide();
    return;
  }
  help_label->show();
  ++help_blink_count();
  if (help_blink_count() >= kHelpBlinks) help_Timer->stop();
}

void ActivityFrame::set_progress(int number, int count) {
  progress_label->setText(QStringLiteral("Word %1 of %2").arg(number).arg(count));
}

QSize ActivityFrame::face_size() const {
  const QSize natural = face_left->picture_size();
  // Without a usable picture the faces still get a 48 x 48 area, so place_faces never works with
  // an empty size.
  return natural.isEmpty() ? QSize(48, 48) : natural;
}

void ActivityFrame::place_faces(double centre_x, double top) {
  const QSize size = face_size();
  const double left = centre_x - size.width() / 2.0;
  face_left->setGeometry(static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)), size.width(),
                         size.height());
  // In a window 1280 pixels wide the shift is 16 pixels: a 48-pixel face centred on 640 has its
  // left edge at 616, the other at 600. The alternation between them looks like shaking.
  face_right->setGeometry(static_cast<int>(std::lround(left - W() * 0.0125)), static_cast<int>(std::lround(top)),
                          size.width(), size.height());
}

QToolButton* ActivityFrame::add_button(const QString& caption, const QString& picture) {
  auto* b = new QToolButton(this);
  b->setObjectName(QStringLiteral("but_%1").arg(but.size()));
  b->setText(caption);
  b->setIcon(QIcon(program_picture(picture)));
  b->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
  // Without focus, a click on the button leaves the keyboard with whatever had it before.
  b->setFocusPolicy(Qt::NoFocus);
  // place_button sets only size and position, so the derived window has to show the button itself.
  b->hide();
  but.push_back(b);
  return b;
}

void ActivityFrame::place_button(int index, double left, double top, double width, double height) {
  QToolButton* b = but[index];
  b->setGeometry(static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)),
                 static_cast<int>(std::lround(width)), static_cast<int>(std::lround(height)));
  // The caption's size value follows the window width: round(W x 0.0012346).
  const double size = std::round(to_twips(static_cast<int>(W()), this) * 0.0012346);
  // A width of 1280 pixels at 15 twips each is 19200 twips; times 0.0012346 that is 23.7, rounded
  // to 24 points. Narrow windows stop at 8.
  set_font_points(b, std::max(8.0, size));
  // The icon takes 45 % of the shorter side, leaving room for the caption beneath: a button of 80
  // x 50 gets 22 pixels.
  const int icon = static_cast<int>(std::min(width, height) * 0.45);
  b->setIconSize(QSize(icon, icon));
}

void ActivityFrame::set_window_colour(const QColor& colour) { fill_background(this, colour); }

double ActivityFrame::W() const { return frameGeometry().width(); }
double ActivityFrame::H() const { return frameGeometry().height(); }
double ActivityFrame::SW() const { return width(); }
double ActivityFrame::SH() const { return height(); }
double ActivityFrame::px(double twips) const { return twips / twips_per_pixel(this); }

double ActivityFrame::screen_width_twips() const {
  // With no screen at all a width of 1024 pixels is assumed, so sizes derived from it do not
  // become zero.
  const QScreen* s = screen() ? screen() : QGuiApplication::primaryScreen();
  return to_twips(s ? s->geometry().width() : 1024, this);
}

void ActivityFrame::set_font_points(QWidget* widget, double points) {
  QFont font = widget->font();
  font.setPointSizeF(std::max(1.0, points));
  widget->setFont(font);
}

bool ActivityFrame::event(QEvent* e) {
  return first_show_.event(e, [&] { return QDialog::event(e); });
}

void ActivityFrame::run_first_activation() {
  // The clock's box and its pictures have fixed sizes in twips.
  clock_frame->resize(static_cast<int>(std::lround(px(kClockFrameWidth))),
                      static_cast<int>(std::lround(px(kClockFrameHeight))));
  const int picture = static_cast<int>(std::lround(px(kClockPicture)));
  Image1->setGeometry(static_cast<int>(std::lround(px(kClockSymbolAt))),
                      static_cast<int>(std::lround(px(kClockSymbolAt))), picture, picture);
  for (int i = 0; i < 3; ++i)
    clock[i]->setGeometry(static_cast<int>(std::lround(px(kClockPlaceLeft[i]))),
                          static_cast<int>(std::lround(px(kClockSymbolAt))), picture, picture);
  first_activation();
  // Raised only after the first layout: until then resizeEvent must not call place_controls on
  // controls that have no layout yet.
  started_ = true;
  show_normal_pointer();
  // first_activation may already have ended the activity through end_without_results; starting the
  // timer then would set the stopped clock running again.
  if (!finished_) clock_timer->start();
  emit activity_started();
}

void ActivityFrame::resizeEvent(QResizeEvent* e) {
  QDialog::resizeEvent(e);
  if (started_ && !closing_) place_controls();
}

void ActivityFrame::changeEvent(QEvent* e) {
  QDialog::changeEvent(e);
  if (e->type() != QEvent::WindowStateChange || closing_ || !isVisible()) return;
  const Qt::WindowStates state = windowState();
  if ((state & Qt::WindowMinimized) || !(state & Qt::WindowMaximized)) {
    // The change is put off until the current event has been handled, instead of altering the
    // state from within its own notification. The window may close in between, hence the second
    // test.
    QTimer::singleShot(0, this, [this] {
      if (!closing_ && isVisible()) setWindowState(Qt::WindowMaximized);
    });
  }
}

void ActivityFrame::closeEvent(QCloseEvent* e) {
  // Once close_now has begun, a close event passes without asking.
  if (closing_) {
    e->accept();
    return;
  }
  // The close box asks like the Exit button; a Yes has closed the window.
  e->ignore();
  request_close();
}

void connect_end_of_play(ActivityFrame& window) {
  // The window is also the connection's context, so the connection ends with it and the captured
  // reference cannot outlive it. Call this once per window: a second call would run end_play
  // twice.
  QObject::connect(&window, &ActivityFrame::play_finished, &window,
                   [&window](ActivitySession& session, int clock_left, const HallOfFameChoice& table) {
                     end_play(session, clock_left, table, &window);
                   });
}

}  // namespace tallamor
