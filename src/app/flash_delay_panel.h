#pragma once
// The Flash Delay panel of the main window: a small raised panel, not modal,
// whose spin arrows change how long a flashed word stays visible.
#include <QFrame>

class QLabel;
class QPushButton;
class QToolButton;

namespace tallamor {

class FlashDelayPanel : public QFrame {
  Q_OBJECT
 public:
  explicit FlashDelayPanel(QWidget* parent);

  // Writes the delay into the label and shows the panel.
  void show_panel();

  QLabel* delay_label() const { return Label2; }
  QToolButton* up_arrow() const { return spin_up_; }
  QToolButton* down_arrow() const { return spin_down_; }
  QPushButton* ok_button() const { return Command1; }

 signals:
  // The delay has changed (the Flash Word caption follows it).
  void delay_changed();

 private:
  void changed();

  QPushButton* Command1;
  QLabel* Label2;
  QToolButton* spin_up_;
  QToolButton* spin_down_;
};

}  // namespace tallamor
