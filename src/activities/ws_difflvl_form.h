#pragma once
// The Word Search difficulty dialog: six levels, from left to right only up
// to every direction. A click on a level sets it at once; OK closes.
#include <QDialog>
#include <array>
#include <cstdint>

class QPushButton;
class QRadioButton;

namespace tallamor {

class ws_difflvl_form : public QDialog {
  Q_OBJECT
 public:
  // `search_level` (1..6) is the level shown and the one a click sets.
  explicit ws_difflvl_form(std::int16_t& search_level, QWidget* parent = nullptr);

  QRadioButton* option(int i) const { return Option3D1[static_cast<std::size_t>(i)]; }
  QPushButton* ok_button() const { return Command3D2; }

 protected:
  bool event(QEvent* event) override;

 private:
  std::array<QRadioButton*, 6> Option3D1{};
  QPushButton* Command3D2;
};

}  // namespace tallamor
