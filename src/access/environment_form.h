#pragma once
// The options window "Password / Allow Options": which commands the options
// password protects, and the allowed option of full-name Hall of Fame
// entries. The settings take the boxes' values when the window closes.
#include <QColor>
#include <QDialog>

class QCheckBox;
class QLabel;
class QPushButton;
class QTimer;

namespace tallamor {

// The colours of the "Password / Allow Options" window, every text readable
// on the grey (contrast at least 4.5:1). The note under the boxes stays red in
// the nearest shade that can be read there: bright red gave 2.2:1.
struct EnvironmentColours {
  static constexpr QRgb background = qRgb(192, 192, 192);
  static constexpr QRgb option = qRgb(0, 0, 255);
  static constexpr QRgb note = qRgb(162, 0, 0);
};

class environment_form : public QDialog {
  Q_OBJECT
 public:
  explicit environment_form(QWidget* parent = nullptr);

  QCheckBox* list_editor_box() const { return le_Check; }
  QCheckBox* open_list_box() const { return os_Check; }
  QCheckBox* wave_usage_box() const { return wf_Check; }
  QCheckBox* full_name_box() const { return hf_Check; }
  QLabel* warning_label() const { return Label3; }
  QPushButton* ok_button() const { return Command1; }
  QTimer* blink_timer() const { return Timer1; }

  void done(int result) override;

 protected:
  bool event(QEvent* event) override;

 private:
  void blink();

  QCheckBox* le_Check;
  QCheckBox* os_Check;
  QCheckBox* wf_Check;
  QCheckBox* hf_Check;
  QLabel* Label3;
  QPushButton* Command1;
  QTimer* Timer1;
  bool blink_on_ = false;
};

}  // namespace tallamor
