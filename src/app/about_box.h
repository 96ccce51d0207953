#pragma once
// The about box: the program's name, version, notices and the name of the
// system it runs on.
#include <QDialog>

class QLabel;
class QPushButton;

namespace tallamor {

// The two notice lines of the about box.
QString rights_line();
QString maker_line();

class helpAbout : public QDialog {
  Q_OBJECT
 public:
  explicit helpAbout(QWidget* parent = nullptr);

  QLabel* info_label() const { return Lbl_Info; }
  QLabel* version_label() const { return Label1; }
  QPushButton* ok_button() const { return Command1; }

 public slots:
  // Without a control box, only "&OK" closes the box.
  void reject() override {}

 private:
  QLabel* Label1;
  QLabel* Lbl_Info;
  QPushButton* Command1;
};

// Help > About: the about box, modally.
void show_about_box(QWidget* parent);

}  // namespace tallamor
