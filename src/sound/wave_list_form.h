#pragma once
// The Wave Files window: the 78 descriptions of the feedback voices, the
// choice between the delivered and the user's own voices, playing each set in
// turn, deleting the recorded voices, and the feedback recorder.
#include <QColor>
#include <QDialog>
#include <array>

#include "core/first_show.h"
#include "sound/feedback_sounds.h"

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;

namespace tallamor {

// The colours of the Wave Files window, every text readable on what it
// stands on (contrast at least 4.5:1). The two column headings keep their
// hues, yellow for the correct voices and red for the incorrect ones, in the
// nearest shades that can be read on the grey: bright yellow gave 1.7:1 and
// bright red 2.2:1.
struct WaveListColours {
  static constexpr QRgb background = qRgb(192, 192, 192);
  static constexpr QRgb correct_heading = qRgb(80, 80, 0);
  static constexpr QRgb incorrect_heading = qRgb(162, 0, 0);
  static constexpr QRgb mark = qRgb(0, 0, 255);  // the marks of the adult-mode voices and their note
  static constexpr QRgb description = qRgb(0, 0, 0);
  static constexpr QRgb description_background = qRgb(255, 255, 255);
};

class Wave_list_form : public QDialog {
  Q_OBJECT
 public:
  // Indices of the command buttons.
  enum Button {
    kOk = 0,
    kCancel = 1,
    kCorrectRecorder = 2,
    kIncorrectRecorder = 3,
    kPlayCorrect = 4,
    kPlayIncorrect = 5,
    kHelp = 6,
    kStopPlayback = 7,
    kDeleteCorrect = 8,
    kDefaultDescriptions = 9,
    kDeleteIncorrect = 10,
    kRemove = 11
  };

  explicit Wave_list_form(QWidget* parent = nullptr);
  ~Wave_list_form() override;

  QLineEdit* kerect(int i) const { return kerect_[static_cast<size_t>(i)]; }
  QLineEdit* WRNG(int i) const { return WRNG_[static_cast<size_t>(i)]; }
  QLabel* correct_number_label(int i) const { return correct_number_label_[static_cast<size_t>(i)]; }
  QLabel* incorrect_number_label(int i) const { return incorrect_number_label_[static_cast<size_t>(i)]; }
  // Marks of the correct entries 31..33 and the incorrect entries 28..30.
  QLabel* kerect_mark(int i) const { return kerect_mark_[static_cast<size_t>(i - 31)]; }
  QLabel* wrng_mark(int i) const { return wrng_mark_[static_cast<size_t>(i - 28)]; }
  QLabel* mark_label() const { return mark_label_; }
  QLabel* label1() const { return Label1; }
  QLabel* label2() const { return Label2; }
  QGroupBox* frame() const { return SSFrame1; }
  QRadioButton* default_option() const { return SSOption1; }
  QRadioButton* user_option() const { return SSOption2; }
  QPushButton* but(int index) const { return but_[static_cast<size_t>(index)]; }
  QTimer* timer() const { return Timer1; }
  // The set the recorder and the series playback work on: true for correct.
  bool feedback_kind() const { return feedback_kind_; }

  // Fills the 78 boxes from tm_wave.def (true) or tm_wave.set (false).
  void get_wave_settings_text(bool default_switch);
  // Writes the 78 boxes to tm_wave.set.
  void save_wave_settings();
  // After two questions, deletes the 39 recorded correct (true) or incorrect
  // (false) voices in the Wave Files folder, in every letter case.
  void delete_files(bool correct_incorrect);
  // Stops the series playback and the wave player.
  void stop_playback();

  void done(int result) override;

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void clicked(int index);
  void option_chosen();
  // The first time the window becomes active: layout and descriptions.
  void first_activation();
  void form_setup();
  void arrange_buttons();
  void design_places();
  void start_series(bool correct);
  void timer_tick();
  void open_recorder(bool correct);
  void move_focus(QLineEdit* box, bool down);
  FeedbackDescriptions descriptions() const;
  void set_descriptions(const FeedbackDescriptions& descriptions);
  std::array<QLineEdit*, kFeedbackVoices> boxes(bool correct) const { return correct ? kerect_ : WRNG_; }

  // First: the children made in the constructor send events to event().
  FirstShow first_show_{this, [this] { first_activation(); }};
  std::array<QLineEdit*, kFeedbackVoices> kerect_{};
  std::array<QLineEdit*, kFeedbackVoices> WRNG_{};
  std::array<QLabel*, kFeedbackVoices> correct_number_label_{};
  std::array<QLabel*, kFeedbackVoices> incorrect_number_label_{};
  std::array<QLabel*, 3> kerect_mark_{};
  std::array<QLabel*, 3> wrng_mark_{};
  QLabel* mark_label_;
  QLabel* Label1;
  QLabel* Label2;
  QGroupBox* SSFrame1;
  QRadioButton* SSOption1;
  QRadioButton* SSOption2;
  std::array<QPushButton*, 12> but_{};
  QTimer* Timer1;
  bool feedback_kind_ = true;
};

// The main menu's Wave File Usage command, after its checks: the window,
// modally.
void run_wave_list_form(QWidget* parent);

}  // namespace tallamor
