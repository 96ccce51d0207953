#pragma once
// What every activity window shares: the countdown clock with its digit
// pictures, the blinking help line, the progress line, the two faces and their
// "wrong" animation, the reactions to a right and a wrong answer, the Word
// button, the exit question, and how an activity window opens, ends and is
// left early. Each activity window derives from ActivityFrame and places
// these controls where its own layout wants them.
#include <QColor>
#include <QDialog>
#include <array>
#include <cstdint>
#include <vector>

#include "activities/activity_clock.h"
#include "activities/activity_session.h"
#include "core/activity_kind.h"
#include "core/first_show.h"

class QLabel;
class QTimer;
class QToolButton;

namespace tallamor {

class PictureBox;

// How often the help line has reappeared in the running activity; the main
// window sets it to 0 each time it launches an activity. The line stops
// blinking after its tenth reappearance.
std::int16_t& help_blink_count();
inline constexpr int kHelpBlinks = 10;

// A picture file of the program folder (icons, faces, clock digits).
QString program_picture(const QString& name);

// Returns once `seconds` have passed. The window system still repaints the
// screen meanwhile, but neither user input nor any timer is handled: the
// activity's clock loses that time.
void wait_seconds(double seconds);
// One system beep. beeps_given() counts the beeps of the run, so that a
// refused key or letter can be told from an accepted one.
void system_beep();
int beeps_given();

// "Do you really want to exit?" with Yes and No; true on Yes.
bool confirm_exit();

class ActivityFrame : public QDialog {
  Q_OBJECT
 public:
  // How the window stands on the desktop: with a caption bar and a close box,
  // or without border and caption bar and kept out of the task bar.
  enum class Border { Caption, None };

  // `session` is the play: its kind, settings, words, random source, player
  // and tally. `caption_part` follows "Tallamor " in the caption
  // ("- Words  "), then the list's path. The window copies the main window's
  // icon.
  ActivityFrame(ActivitySession session, const QString& caption_part, QWidget* main_window,
                Border border = Border::Caption);
  ~ActivityFrame() override;

  ActivityKind kind() const { return kind_; }
  // The play as it stands: the tally follows the signals below.
  const ActivitySession& session() const { return session_; }
  const WordSet& words() const { return session_.words; }
  // The word being practised: the word set's position next-word index - 1.
  int current_word() const { return next_word_ - 1; }
  int next_word_index() const { return next_word_; }
  bool finished() const { return finished_; }
  bool first_try() const { return first_try_; }
  bool still_open() const { return still_open_; }
  // True once the window has been laid out and its first word shown.
  bool started() const { return started_; }

  // The program's clock as this window shows it.
  void reset_activity_clock();
  void tick_activity_clock();
  void load_digit_pictures();
  // Which digit picture each clock place shows (-1: none yet).
  int shown_clock_digit(int place) const;

  // The wrong-answer animation: 1.2 s, blocking; both faces end hidden.
  void shake_faces();
  // The correct-answer voice, played to its end (blocking).
  void react_to_correct();
  // The incorrect-answer voice, or a beep and the faces, or the faces.
  void react_to_incorrect();
  // The Word button: the current word again without waiting when Sound Board
  // and Sound are on; otherwise "Option / Sound turned off!".
  void replay_word();
  // A close request (the Exit button, the close box): at once when the
  // activity has finished, else only after Yes to the exit question. Returns
  // true when the window closes.
  bool request_close();

  // Controls every activity window carries.
  QWidget* clock_frame_widget() const { return clock_frame; }
  PictureBox* clock_digit(int place) const { return clock[place]; }
  QLabel* help_line() const { return help_label; }
  QLabel* progress_line() const { return progress_label; }
  PictureBox* left_face() const { return face_left; }
  PictureBox* right_face() const { return face_right; }
  QToolButton* button(int index) const { return but[index]; }
  QTimer* activity_clock_timer() const { return clock_timer; }
  QTimer* help_timer() const { return help_Timer; }
  // How many face animations this window has run.
  int faces_shaken() const { return faces_shaken_; }

 signals:
  // The first word is shown and the clock runs.
  void activity_started();

  // What happened in the play; the frame keeps the session's tally from
  // these, in one place.
  // A wrong try on word `word`.
  void wrong_try(int word);
  // Word `word` is done (`first_try`: without a wrong try before).
  void word_completed(int word, bool first_try);
  // The hint window for word `word` has closed.
  void hint_taken(int word, bool first_try);
  // Word Search: a word marked that is not in the list; a hint asked for.
  void search_attempt_made();
  void search_hint_taken();

  // The last word is done and the clock has stopped: the session goes to the
  // end-of-activity step (connect_end_of_play), with the clock's value and the
  // Hall of Fame table to enter. The window closes when the handlers return.
  void play_finished(tallamor::ActivitySession& session, int clock_left, const tallamor::HallOfFameChoice& table);

 protected:
  // The first time the window becomes active: the activity lays itself out
  // and shows its first word. The frame then restores the normal pointer and
  // starts the clock. Later activations do nothing.
  virtual void first_activation() = 0;
  // The window's size changed after the first layout: place the controls
  // again (colours, words and the clock stay as they are).
  virtual void place_controls() {}

  // The end, after the last word: finished, clock stopped, the session handed
  // back by play_finished, then the window closes without the exit question.
  void finish_activity(const HallOfFameChoice& table);
  // The activity cannot go on (its message has been shown): finished, clock
  // stopped, and the window closes without the exit question, with no report
  // card, no data log line and no Hall of Fame check.
  void end_without_results();

  // Makes the help line blink: shown now, then every second hidden or shown
  // again until its tenth reappearance.
  void start_help_blinking();
  void set_progress(int number, int count);
  // face_left centred on centre_x, face_right W x 0.0125 to its left, both
  // with their tops at `top`.
  void place_faces(double centre_x, double top);
  QSize face_size() const;
  // Adds the next button of the `but` array: caption and picture file.
  QToolButton* add_button(const QString& caption, const QString& picture);
  // Width, height, top and left of button i, and its caption size.
  void place_button(int index, double left, double top, double width, double height);
  void set_window_colour(const QColor& colour);

  // What the play reads: the program's settings (and the two it changes),
  // its random source.
  AppSettings& settings() const { return *session_.settings; }
  RandomGenerator& random() const { return *session_.random; }
  // Starts the tally with the words practised, in the order they are asked.
  void begin_tally_of_words();

  // Geometry of the window in pixels: W, H outer; SW, SH inner (client).
  double W() const;
  double H() const;
  double SW() const;
  double SH() const;
  // Twips of the screen in pixels.
  double px(double twips) const;
  // The screen's width in twips (the alphabet and hint sizes follow it).
  double screen_width_twips() const;
  // Sets the widget's font to `points` points (1 at the least). The layouts
  // work out a font size as a fraction of a length in twips and take the
  // number as points.
  static void set_font_points(QWidget* widget, double points);

  bool event(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  // The window stays maximised: a window manager that still offers minimise
  // and maximise boxes cannot shrink or hide it.
  void changeEvent(QEvent* event) override;
  // Escape does not leave an activity; only Exit and the close box do.
  void reject() override {}

  // Every member is initialised where it is declared, and the flags come
  // before the controls: the controls made in the constructor's initialiser
  // list send events to event() at once.
  ActivityKind kind_ = ActivityKind::Words;
  int next_word_ = 0;
  bool first_try_ = true;
  bool finished_ = false;
  bool still_open_ = true;
  ActivitySession session_;

 private:
  // An activity lays itself out from its outer frame and starts its clock:
  // a window that is never activated gets longer to be framed and maximised
  // by the window manager first.
  FirstShow first_show_{this, [this] { run_first_activation(); }, std::chrono::milliseconds(300)};
  bool started_ = false;
  bool closing_ = false;
  int faces_shaken_ = 0;

 protected:
  QWidget* clock_frame = nullptr;
  PictureBox* Image1 = nullptr;
  std::array<PictureBox*, 3> clock{};
  std::array<PictureBox*, 10> digit{};
  QTimer* clock_timer = nullptr;
  QLabel* help_label = nullptr;
  QTimer* help_Timer = nullptr;
  QLabel* progress_label = nullptr;
  PictureBox* face_left = nullptr;
  PictureBox* face_right = nullptr;
  QTimer* delay_timer = nullptr;
  std::vector<QToolButton*> but;

 private:
  void run_first_activation();
  void close_now();
  void help_tick();
};

// Hands the session of `window`'s finished play to the end-of-activity step
// (end_play), modal over the window, as the main window does.
void connect_end_of_play(ActivityFrame& window);

}  // namespace tallamor
