#pragma once
// The list editor's playback, with no window of its own: Play Current Word
// and Play Entire List through the program's sound service. It tells which
// row is sounding and when a play holds the program until it has ended.
#include <QObject>
#include <functional>

#include "lists/spelling_list.h"

class QTimer;

namespace tallamor {

// Whether a row has something to sound: a Wave File name, or, when words
// without recordings are spoken, a word that is not blank.
bool row_sounds(const ListEntry& row, bool speak_words_without_recordings);

class ListPlayback : public QObject {
  Q_OBJECT
 public:
  // `row_at`: a row of the list as it stands when its turn comes.
  explicit ListPlayback(std::function<ListEntry(int row)> row_at, QObject* parent = nullptr);

  // The timer of Play Entire List: active while a series plays.
  QTimer* series_timer() const { return timer_; }

  // Play Current Word: stops a series and plays the row's word to its end.
  // False, with nothing done, when the row has nothing to sound.
  bool play_row(int row);
  // Play Entire List: plays the rows from the first, one after another,
  // until a row that has nothing to sound or the end of the list. The last
  // row of the list is played to its end.
  void play_series();
  // Stops a series; nothing is marked sounding.
  void stop();

 signals:
  // The row whose word is sounding now; -1 when none is.
  void sounding_row_changed(int row);
  // True before a play that holds the program until the word has ended,
  // false after it.
  void waiting_changed(bool waiting);

 private:
  void tick();
  // Plays the word to its end, then marks no row sounding.
  void play_waiting(const ListEntry& entry);

  std::function<ListEntry(int)> row_at_;
  QTimer* timer_;
};

}  // namespace tallamor
