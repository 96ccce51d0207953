#pragma once
// The splash window shown while the program starts: no frame, a blue ground
// and the title picture.
#include <QWidget>

namespace tallamor {

class PictureBox;

class titlepage : public QWidget {
  Q_OBJECT
 public:
  // `picture_path` names the title picture; without one the program's name
  // is written on the blue ground.
  explicit titlepage(const QString& picture_path, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  PictureBox* Image1;
};

}  // namespace tallamor
