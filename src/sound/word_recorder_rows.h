#pragma once
// The rows that the word recorder walks through: the list editor's grid.
// The recorder reads a row's word, sentence and Wave File cell, writes the
// Wave File cell after a saved recording and marks the list as changed.
#include <QString>

namespace tallamor {

class WordRecorderRows {
 public:
  virtual ~WordRecorderRows() = default;
  virtual QString recorder_word(int row) const = 0;
  virtual QString recorder_sentence(int row) const = 0;
  virtual QString recorder_pronounce(int row) const = 0;
  virtual void set_recorder_pronounce(int row, const QString& name) = 0;
  virtual void mark_list_changed() = 0;
};

}  // namespace tallamor
