#pragma once
// The password window: asks for the current options password (for a gate
// check or before setting a new one), then for a new password and its
// repetition. Closed only by Enter at the last stage or by "&Cancel".
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tallamor {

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
