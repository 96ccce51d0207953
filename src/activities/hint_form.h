#pragma once
// The hint window: the current word in large letters across the middle of
// the screen until the child clicks it away or presses Enter. The caller records the hint
// once the window has closed.
#include <QDialog>

class QLabel;
class QToolButton;

namespace tallamor {

class PictureBox;

class hint_form : public QDialog {
  Q_OBJECT
 public:
  hint_form(const QString& word, QWidget* parent = nullptr);

  QLabel* word_label() const { return Label1; }
  QToolButton* ok_button() const { return but; }
  PictureBox* picture(int i) const { return i == 0 ? Image1 : Image2; }

 protected:
  void mouseReleaseEvent(QMouseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QLabel* Label1;
  QToolButton* but;
  QWidget* Picture1;
  PictureBox* Image1;
  PictureBox* Image2;
};

}  // namespace tallamor
