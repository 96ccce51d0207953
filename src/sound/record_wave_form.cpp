/*
 * Answers what RecorderWindow asks while it records and plays feedback voices: which file, which
 * prompt, whether a further row exists. The answers follow the zero-based recorder_row(), shared
 * with the base window, and the caller's description boxes, which are read live and so must
 * outlive this window.
 */
#include "sound/record_wave_form.h"

#include <QLabel>
#include <QLineEdit>

namespace tallamor {

Record_wave_form::Record_wave_form(const std::array<QLineEdit*, kFeedbackVoices>& descriptions, bool correct,
                                   QWidget* parent)
    : RecorderWindow(QStringLiteral("Record_wave_form"), QStringLiteral("Wave Recorder"), 4875, 3600, parent),
      descriptions_(descriptions),
      correct_(correct) {
  // load() draws the row through the virtual show_row(), so it runs here, once the base is built,
  // and after the row is reset.
  recorder_row() = 0;
  load();
}

QString Record_wave_form::recording_name_of(bool correct, int index) {
  return (correct ? QStringLiteral("KERECT") : QStringLiteral("WRNG")) + QString::number(index) +
         QStringLiteral(".WAV");
}

QString Record_wave_form::description() const { return descriptions_[recorder_row()]->text().trimmed(); }

QString Record_wave_form::explicit_entry() const { return description(); }

QString Record_wave_form::explicit_path_question() const {
  return QStringLiteral("This description has a explicit path to a wave file: ");
}

void Record_wave_form::drop_explicit_path() {
  descriptions_[recorder_row()]->clear();
  word_label()->clear();
  show_number();
}

QString Record_wave_form::recording_name() const { return recording_name_of(correct_, recorder_row()); }

bool Record_wave_form::can_move_next() const { return recorder_row() < kFeedbackVoices - 1; }

void Record_wave_form::show_number() {
  const QString kind = correct_ ? QStringLiteral("Correct") : QStringLiteral("Incorrect");
  // Rows are shown from 1 but named from 0: row 0 reads "#: 1" and records to KERECT0.WAV or
  // WRNG0.WAV.
  sentence_label()->setText(kind + QStringLiteral(" Wave File #:") + QLatin1Char(' ') +
                            QString::number(recorder_row() + 1));
}

void Record_wave_form::show_row() {
  word_label()->setText(description());
  show_number();
}

}  // namespace tallamor
