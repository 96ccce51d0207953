#pragma once
// The list review window: the words of the current list in two columns of
// large boxes, spoken one after another with the word playing lit.
#include <QColor>
#include <QDialog>
#include <array>
#include <vector>

#include "core/first_show.h"
#include "lists/spelling_list.h"

class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace tallamor {

// The colours of the list review window, every text readable on its dark
// blue (contrast at least 4.5:1). The heading stays red in the nearest shade
// that can be read there, a lighter one: bright red gave 3.0:1.
struct ReviewColours {
  static constexpr QRgb background = qRgb(0, 0, 192);
  static constexpr QRgb heading = qRgb(255, 115, 115);
  static constexpr QRgb word = qRgb(255, 255, 0);
  static constexpr QRgb playing_word = qRgb(0, 255, 0);
};

// The list rows that the spoken series plays: the rows 0..row_limit that
// hold a word, in list order, at most word_count of them.
std::vector<int> review_series_rows(const SpellingList& list, int row_limit, int word_count);

class spell_list : public QDialog {
  Q_OBJECT
 public:
  // The spoken series plays at most `word_count` words: the size of the word
  // set built for the review.
  explicit spell_list(int word_count, QWidget* parent = nullptr);

  QLineEdit* word(int i) const { return word_[i]; }
  QPushButton* exit_button() const { return Command1; }
  QPushButton* play_button() const { return Command2; }
  QPushButton* kill_sound_button() const { return kill_sound_but; }
  QLabel* title_label() const { return Label1; }
  QTimer* series_timer() const { return Timer1; }
  bool laid_out() const { return first_show_.started(); }
  const std::vector<int>& series_rows() const { return series_; }

  void reset_highlights();

 protected:
  bool event(QEvent* e) override;
  void keyPressEvent(QKeyEvent* e) override;
  void done(int result) override;

 private:
  void first_activation();
  void tick();
  void play_again();
  void kill_sound();
  void set_box_colour(int row, const QColor& colour);

  // Declared before the child widgets: event() reads it while they are made.
  FirstShow first_show_{this, [this] { first_activation(); }};
  QLabel* Label1;
  QPushButton* Command1;
  QPushButton* Command2;
  QPushButton* kill_sound_but;
  QLineEdit* Text1;
  std::array<QLineEdit*, kListRows> word_{};
  QTimer* Timer1;
  int word_count_;
  std::vector<int> series_;
};

// File > Review Spelling List, once the word set of `word_count` words is built.
void show_spell_list(int word_count, QWidget* parent);

}  // namespace tallamor
