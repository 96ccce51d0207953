#pragma once
// The name entry for a new place in the Hall of Fame: initials, or the full
// name where the options allow it, always in capital letters.
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tallamor {

class hf_input : public QDialog {
  Q_OBJECT
 public:
  static constexpr int kFullNameLength = 25;
  static constexpr int kInitialsLength = 2;

  // Full-name mode offers `offered_name` in capitals, selected; initials mode
  // starts empty.
  hf_input(bool full_name, const QString& offered_name, QWidget* parent = nullptr);

  // The text of the box without blanks at either end, once OK was pressed.
  QString name() const { return name_; }

  QLabel* request_label() const { return Label2; }
  QLineEdit* name_box() const { return Text1; }
  QPushButton* ok_button() const { return Command1; }

  void accept() override;
  // There is no way out but OK: a window-manager close takes the name too.
  void reject() override { accept(); }

 protected:
  bool event(QEvent* event) override;

 private:
  QLabel* Label1;
  QLabel* Label2;
  QLineEdit* Text1;
  QPushButton* Command1;
  QString name_;
};

// Full names or initials, with `offered` in the box. Returns the name typed.
QString ask_hall_of_fame_name(bool full_name, const QString& offered, QWidget* parent);

}  // namespace tallamor
