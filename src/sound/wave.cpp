/*
 * Supplies the shared recorder window with the rows of a word list: each step reads or writes the
 * row that recorder_row() points at, while the base class does the recording, playing and moving.
 * A saved recording marks the list changed at once, but its name goes into the row only when
 * keep_saved_recording() runs.
 */
#include "sound/wave.h"

#include <QFileInfo>
#include <QLabel>

#include "core/app_settings.h"
#include "core/busy_pointer.h"
#include "core/messages.h"
#include "sound/word_recorder_rows.h"

namespace tallamor {

namespace {
// Rows 0..31; Next never goes past the last one.
constexpr int kLastRow = 31;
}  // namespace

Wave::Wave(WordRecorderRows& rows, QWidget* parent)
    : RecorderWindow(QStringLiteral("Wave"), QStringLiteral("Spelling List Wave Audio"), 4950, 3720, parent),
      rows_(rows) {
  // Called here and not in the base constructor because load() ends in the virtual show_row(),
  // which needs this class and rows_ in place.
  load();
}

// " cat " gives "CAT.WAV"; a word of blanks gives an empty name.
QString Wave::recording_name_of(const QString& word) {
  const QString trimmed = word.trimmed();
  return trimmed.isEmpty() ? QString() : trimmed.toUpper() + QStringLiteral(".WAV");
}

QString Wave::explicit_entry() const { return rows_.recorder_pronounce(recorder_row()); }

QString Wave::explicit_path_question() const {
  return QStringLiteral("This word has a explicit path to a wave file: ");
}

void Wave::drop_explicit_path() {
  rows_.set_recorder_pronounce(recorder_row(), QString());
  rows_.mark_list_changed();
}

QString Wave::recording_name() const { return recording_name_of(rows_.recorder_word(recorder_row())); }

// The limit is tested first, so row + 1 never exceeds 31. A blank word ends the walk.
bool Wave::can_move_next() const {
  const int row = recorder_row();
  return row < kLastRow && !rows_.recorder_word(row + 1).trimmed().isEmpty();
}

bool Wave::may_record_over(const QString& file) {
  // Recordings are named by the word alone, so other lists may use this one.
  const QString& pb = run_time().paragraph_break;
  return ask_question(QStringLiteral("A recording of this word already exists: ") + QFileInfo(file).fileName() + pb +
                          QStringLiteral("Other spelling lists may use it. Do you want to replace it?"),
                      true, kTitle);
}

void Wave::show_row() {
  word_label()->setText(rows_.recorder_word(recorder_row()));
  sentence_label()->setText(rows_.recorder_sentence(recorder_row()));
}

void Wave::recording_was_saved() { rows_.mark_list_changed(); }

void Wave::keep_saved_recording() { rows_.set_recorder_pronounce(recorder_row(), recording_name()); }

void run_word_recorder(WordRecorderRows& rows, QWidget* parent) {
  show_busy_pointer();
  // Must precede the window, whose constructor already shows the current row.
  recorder_row() = 0;
  Wave window(rows, parent);
  window.exec();
}

}  // namespace tallamor
