/*
 * Plays one row on request, or a series from row 0 until a row with nothing to sound. The series
 * is driven by a 200 ms timer: each tick waits for playback_ready(), then plays the row in
 * playback_index() and moves the index on. Both values are shared with the sound service, and rows
 * are fetched through row_at_ only when needed.
 */
#include "lists/list_playback.h"

#include <QTimer>

#include "sound/sound_player.h"

namespace tallamor {

bool row_sounds(const ListEntry& row, bool speak_words_without_recordings) {
  if (!row.pronounce.isEmpty()) return true;
  return speak_words_without_recordings && !row.word.trimmed().isEmpty();
}

ListPlayback::ListPlayback(std::function<ListEntry(int row)> row_at, QObject* parent)
    : QObject(parent), row_at_(std::move(row_at)), timer_(new QTimer(this)) {
  timer_->setInterval(200);
  connect(timer_, &QTimer::timeout, this, &ListPlayback::tick);
}

void ListPlayback::play_waiting(const ListEntry& entry) {
  emit waiting_changed(true);
  play_word(entry.word, entry.pronounce, true);
  emit sounding_row_changed(-1);
  emit waiting_changed(false);
}

bool ListPlayback::play_row(int row) {
  const ListEntry entry = row_at_(row);
  // Checked before the timer stops, so a refused row leaves a running series going.
  if (!row_sounds(entry, speaking_words_without_recordings())) return false;
  timer_->stop();
  emit sounding_row_changed(row);
  play_waiting(entry);
  return true;
}

void ListPlayback::play_series() {
  playback_index() = 0;
  playback_ready() = true;
  emit sounding_row_changed(-1);
  timer_->start();
}

void ListPlayback::tick() {
  // The sound service says when the word before has ended.
  if (!playback_ready()) return;
  // Lowered before the word starts, so later ticks do nothing until it has ended.
  playback_ready() = false;
  const int r = playback_index();
  const ListEntry entry = r < kListRows ? row_at_(r) : ListEntry{};
  if (r >= kListRows || !row_sounds(entry, speaking_words_without_recordings())) {
    stop();
    return;
  }
  emit sounding_row_changed(r);
  if (r == kListRows - 1)
    play_waiting(entry);
  else
    play_word(entry.word, entry.pronounce, false);
  playback_index() = r + 1;
}

void ListPlayback::stop() {
  timer_->stop();
  emit sounding_row_changed(-1);
}

}  // namespace tallamor
