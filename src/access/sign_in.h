#pragma once
// The sign-in window shown at start-up when Enable Sign-In is on: the child
// types a name, which labels the report card, the data log and the Hall of
// Fame. It closes only once a name other than blanks has been given.
#include <QColor>
#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tallamor {

// The colours of the sign-in window, readable on its white (contrast at
// least 4.5:1). The heading stays magenta in the nearest shade that can be
// read there: light magenta gave 3.1:1.
struct SignInColours {
  static constexpr QRgb background = qRgb(255, 255, 255);
  static constexpr QRgb heading = qRgb(208, 0, 208);
  static constexpr QRgb name = qRgb(0, 0, 255);
};

class PictureBox;

class sign_in : public QDialog {
  Q_OBJECT
 public:
  explicit sign_in(QWidget* parent = nullptr);

  QLineEdit* name_box() const { return Text1; }
  QPushButton* ok_button() const { return Command3D1; }
  QLabel* heading() const { return Label1; }
  PictureBox* picture(int index) const { return index == 0 ? Image1 : Image2; }

  // The inside of the window, in its own scale.
  static constexpr double kScaleWidth = 9600;
  static constexpr double kScaleHeight = 6915;

 public slots:
  // There is no way out without a name.
  void reject() override {}

 protected:
  bool event(QEvent* event) override;

 private:
  void lay_out();
  void ok_clicked();

  QLabel* Label1;
  QLineEdit* Text1;
  QPushButton* Command3D1;
  PictureBox* Image1;
  PictureBox* Image2;
  bool laid_out_ = false;
};

// The sign-in window modally, when sign_in_enabled is on; returns when a name
// has been given (at once when sign-in is off).
void run_sign_in(QWidget* main_window);

}  // namespace tallamor
