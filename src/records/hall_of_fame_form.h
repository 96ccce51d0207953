#pragma once
// The Hall of Fame of one activity: ten name plates in two columns under a
// shadowed heading, the trophy, and 24 flags to choose from, each with its
// country and tune. Also the check that gives a fast finish its place, and
// the clearing of every table.
#include <QDialog>
#include <array>

#include "core/activity_kind.h"
#include "core/first_show.h"

class QLabel;
class QPushButton;

namespace tallamor {

class PictureBox;

// The window is "hall_of_fame" by object name; the class name keeps clear of
// the program's hall_of_fame() tables.
class hall_of_fame_form : public QDialog {
  Q_OBJECT
 public:
  explicit hall_of_fame_form(ActivityKind kind, QWidget* parent = nullptr);

  ActivityKind kind() const { return kind_; }
  bool laid_out() const { return laid_out_; }
  QString heading() const;
  QLabel* plate_label(int i) const { return Label1[i]; }
  PictureBox* plate_picture(int i) const { return plate[i]; }
  PictureBox* flag(int k) const { return Image2[k]; }
  PictureBox* trophy() const { return Image1; }
  PictureBox* pointer() const { return flag_pointer; }
  PictureBox* chosen_flag() const { return main_flag; }
  QLabel* country_label() const { return country; }
  QPushButton* ok_button() const { return Command1; }

  // A click on flag k: pointer, large flag, country and tune.
  void choose_flag(int k);

 protected:
  bool event(QEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  void lay_out();

  // The flags come first and every member is initialised where it is
  // declared: the children made in the constructor's initialiser list send
  // events to event() at once.
  FirstShow first_show_{this, [this] { lay_out(); }};
  bool laid_out_ = false;
  ActivityKind kind_ = ActivityKind::Words;
  std::array<PictureBox*, 10> plate{};
  std::array<QLabel*, 10> Label1{};
  PictureBox* Image1 = nullptr;
  std::array<PictureBox*, 24> Image2{};
  PictureBox* flag_pointer = nullptr;
  PictureBox* main_flag = nullptr;
  QLabel* country = nullptr;
  QPushButton* Command1 = nullptr;
};

// Opens the Hall of Fame of `kind` modally; the tally's activity_kind becomes
// `kind`. The main menu's Show Hall of Fame entries call this.
void show_hall_of_fame(ActivityKind kind, QWidget* parent);

// At the end of an activity: when `score` wins a place in the table of
// `table`, the fanfare plays, the child types a name, the entry goes in and
// the Hall of Fame shows. Returns true when a place was won.
// `player` gives the word count of the play, the name offered and whether
// full names or initials are typed.
struct HallOfFamePlayer {
  int word_count = 0;
  QString offered_name;
  bool full_name = false;
};
bool hall_of_fame_check(int score, ActivityKind table, const HallOfFamePlayer& player, QWidget* parent);

// Asks twice, then empties all six tables. Returns true when cleared.
bool reset_hall_of_fame();

}  // namespace tallamor
