#pragma once
// The word recorder: walks through the list editor's rows, records the
// pronunciation of each word into the Wave Files folder, plays it back and
// names the recording in the row's Wave File cell.
#include "sound/recorder_window.h"

namespace tallamor {

class WordRecorderRows;

class Wave : public RecorderWindow {
  Q_OBJECT
 public:
  explicit Wave(WordRecorderRows& rows, QWidget* parent = nullptr);

  // The bare name of a word's recording: the word without its leading and
  // trailing blanks, in capitals, followed by ".WAV"; empty for no word.
  static QString recording_name_of(const QString& word);

 protected:
  QString explicit_entry() const override;
  QString explicit_path_question() const override;
  void drop_explicit_path() override;
  QString recording_name() const override;
  bool can_move_next() const override;
  bool may_record_over(const QString& file) override;
  void show_row() override;
  void recording_was_saved() override;
  void keep_saved_recording() override;

 private:
  WordRecorderRows& rows_;
};

// Opens the word recorder modally on the rows, from row 0.
void run_word_recorder(WordRecorderRows& rows, QWidget* parent);

}  // namespace tallamor
