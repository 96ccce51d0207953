#pragma once
// The window of three activities: Words (spell the spoken word), Sentence
// Complete (type the missing word of the list's sentence) and Sentence
// Correct (correct the misspelling in the sentence). The child types or
// clicks the on-screen alphabet and presses Check; a word is left only when
// it is spelled right.
#include <QChar>
#include <QList>
#include <array>
#include <vector>

#include "activities/activity_frame.h"

class QLabel;
class QLineEdit;
class QTimer;

namespace tallamor {

class spell_word_form : public ActivityFrame {
  Q_OBJECT
 public:
  // `kind` is Words, Sentence Complete or Sentence Correct.
  // Words, Sentence Complete or Sentence Correct, as the session's kind says.
  spell_word_form(ActivitySession session, QWidget* main_window);

  bool sentence_mode() const { return sentence_mode_; }
  bool sentence_correct() const { return sentence_correct_; }

  QLineEdit* answer_box() const { return spell_input; }
  // The on-screen alphabet: A to Z, then the other characters the words need.
  int alphabet_size() const { return static_cast<int>(alphabet.size()); }
  QLabel* alphabet_tile(int i) const { return alphabet[static_cast<std::size_t>(i)]; }
  // The key of tile i: a character, a letter by its lower-case form.
  QChar alphabet_key(int i) const { return keys_[i]; }
  QLabel* word_viewer() const { return Word_viewer; }
  QLabel* dashes_label() const { return dashes; }
  QLabel* sentence_head_label() const { return sentence_text1; }
  QLabel* sentence_tail_label() const { return sentence_text2; }
  QLabel* answer_frame() const { return spell_input_border; }
  // The answer font's size (points) for the current word.
  int answer_size() const;
  // The sentence texts' size (points) for the current word.
  int sentence_size() const;
  // The sixteen-colour indices a tile has of its own.
  std::pair<int, int> tile_colours(int i) const {
    return {tile_back_[static_cast<std::size_t>(i)], tile_fore_[static_cast<std::size_t>(i)]};
  }

  void show_next_word();
  void check_answer();

 protected:
  void first_activation() override;
  void place_controls() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void lay_out_activity();
  void lay_out_sentence();
  void size_words_answer(const QString& word);
  void centre_word_viewer();
  void alphabet_click(int i);
  void end_flash();
  void set_tile_colours(int i, int back, int fore);
  void hint_clicked();
  void focus_answer();

  bool sentence_mode_;
  bool sentence_correct_;
  bool last_button_ = false;
  int flash_index_ = -1;
  int flash_fore_ = 0;
  int flash_back_ = 0;
  int answer_points_ = 48;
  int sentence_points_ = 15;

  QList<QChar> keys_;
  std::vector<QLabel*> alphabet;
  std::vector<int> tile_back_;
  std::vector<int> tile_fore_;
  QLabel* dashes;
  QLabel* spell_input_border;
  QLineEdit* spell_input;
  QLabel* length_test;
  QLabel* Word_viewer;
  QLabel* sentence_text1;
  QLabel* sentence_text2;
  QTimer* Alpha_timer;
};

}  // namespace tallamor
