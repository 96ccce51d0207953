#pragma once
// The help window of an activity: Hint (opens the hint window and records
// the hint), Word (speaks the word again) and Cancel. It closes after any of
// them.
#include <QDialog>
#include <array>

class QToolButton;

namespace tallamor {

class ActivityFrame;

class help_form : public QDialog {
  Q_OBJECT
 public:
  // `first_try` is the activity's own at the moment Help was pressed.
  help_form(ActivityFrame* activity, bool first_try);

  QToolButton* button(int i) const { return but[i]; }
  bool laid_out() const { return laid_out_; }

 protected:
  bool event(QEvent* event) override;

 private:
  void form_setup();
  void hint();

  ActivityFrame* activity_;
  bool first_try_;
  bool laid_out_ = false;
  std::array<QToolButton*, 3> but{};
};

}  // namespace tallamor
