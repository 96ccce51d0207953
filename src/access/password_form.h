#pragma once
// The password window: asks for the current options password (for a gate
// check or before setting a new one), then for a new password and its
// repetition. Closed only by Enter at the last stage or by "&Cancel".
#include <QColor>
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tallamor {

// The colours of the password window, every line readable on its light grey
// (contrast at least 4.5:1). The prompts keep their hues, blue for the
// password asked for, magenta for a new one and red for its repetition, and
// the note under them its green, each in the nearest shade that can be read
// there: light magenta gave 2.4:1, light red 3.0:1, the green 3.9:1.
struct PasswordColours {
  static constexpr QRgb background = qRgb(224, 224, 224);
  static constexpr QRgb prompt = qRgb(0, 0, 255);
  static constexpr QRgb new_prompt = qRgb(176, 0, 176);
  static constexpr QRgb repeat_prompt = qRgb(202, 0, 0);
  static constexpr QRgb note = qRgb(0, 116, 0);
};

class password_form : public QDialog {
  Q_OBJECT
 public:
  explicit password_form(QWidget* parent = nullptr);

  // 0: the current password, 1: a new password, 2: the new password again.
  int entry_stage() const { return entry_stage_; }
  QLineEdit* entry() const { return Text1; }
  QLabel* prompt_label() const { return Label1; }
  QLabel* remove_note() const { return Label3; }
  QPushButton* cancel_button() const { return Command1; }

 public slots:
  // Only "&Cancel" and the stages close the window.
  void reject() override {}

 protected:
  void showEvent(QShowEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void enter_pressed();
  void cancel();
  void set_prompt(const QString& text, const QColor& colour);

  QLineEdit* Text1;
  QPushButton* Command1;
  QLabel* Label1;
  QLabel* Label2;
  QLabel* Label3;
  int entry_stage_ = 0;
  QString new_password_;
};

}  // namespace tallamor
