#pragma once
// The small self-closing notice ("Printing...") shown before a printout.
#include <QDialog>

class QLabel;
class QPushButton;
class QTimer;

namespace tallamor {

class PictureBox;

class prompt : public QDialog {
  Q_OBJECT
 public:
  // How long the notice stays up, in milliseconds.
  static constexpr int kLifetime = 2000;

  explicit prompt(QWidget* parent = nullptr);

  QLabel* label() const { return Label1; }
  QPushButton* ok_button() const { return Command1; }
  PictureBox* picture() const { return Image1; }

  // Keeps the whole window, frame and all, in the middle of its screen, once
  // now and again when the window system has framed it.
  void centre_on_screen();

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  // Every member is initialised where it is declared, the flag first: the
  // children made in the constructor send events to event() at once.
  bool centred_ = false;
  QLabel* Label1 = nullptr;
  QPushButton* Command1 = nullptr;
  PictureBox* Image1 = nullptr;
  QTimer* Timer1 = nullptr;
};

// Fills and shows the notice: the caption, the OK button and the picture shown
// or hidden as asked; centred on the screen when x <= 0, else at (x, y) in
// twips. A modal notice returns when it has closed itself, two seconds on; a
// modeless one goes on by itself and deletes itself when it closes.
void show_prompt(const QString& caption, bool modal, bool ok_visible, bool picture_visible, int x = 0, int y = 0,
                 QWidget* parent = nullptr);

}  // namespace tallamor
