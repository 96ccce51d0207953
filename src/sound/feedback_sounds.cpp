/*
 * Keeps the table of wave paths for the correct and incorrect voices, and reads and writes the
 * description files behind it. load_feedback_sounds picks the source from the settings: the
 * delivered voices need no file, while the user's come from tm_wave.set, parsed by
 * read_feedback_descriptions and turned into paths by user_feedback_wave. Failures travel up as
 * error numbers, and only load_feedback_sounds shows them.
 */
#include "sound/feedback_sounds.h"

#include <QDir>

#include "core/app_settings.h"
#include "core/program_folders.h"
#include "core/file_errors.h"
#include "core/item_file.h"
#include "core/messages.h"
#include "sound/sound_player.h"

namespace tallamor {

FeedbackSounds& feedback_sounds() {
  static FeedbackSounds table;
  return table;
}

namespace {
QString prefix(bool correct) { return correct ? QStringLiteral("KERECT") : QStringLiteral("WRNG"); }
QString voice_name(bool correct, int index) {
  return prefix(correct) + QString::number(index) + QStringLiteral(".WAV");
}
QString program_file(const QString& name) { return run_time().ProgramFolder + QLatin1Char('/') + name; }
}  // namespace

QString feedback_defaults_path() { return program_file(QStringLiteral("tm_wave.def")); }
QString feedback_settings_path() { return program_file(QStringLiteral("tm_wave.set")); }

QString default_feedback_wave(bool correct, int index) { return delivered_file(voice_name(correct, index)); }

QString user_feedback_wave(bool correct, int index, const QString& description) {
  if (is_explicit_wave_path(description)) return description;
  // The words of the description play no part in the path: for the incorrect entry 7 they lead to
  // Wave Files/WRNG7.WAV whatever they say.
  return program_file(QStringLiteral("Wave Files/") + voice_name(correct, index));
}

int read_feedback_descriptions(const QByteArray& bytes, FeedbackDescriptions& into) {
  ItemReader reader(bytes);
  for (int i = 0; i < kFeedbackVoices; ++i) {
    const std::optional<QString> correct = reader.text();
    const std::optional<QString> incorrect = reader.text();
    // Both items must be there before either is stored, so a file that breaks off inside a pair
    // leaves that entry untouched. Ten whole pairs and one odd item give 10.
    if (!correct || !incorrect) return i;
    into.correct[i] = *correct;
    into.incorrect[i] = *incorrect;
  }
  return kFeedbackVoices;
}

QByteArray write_feedback_descriptions(const FeedbackDescriptions& descriptions) {
  ItemWriter writer;
  for (int i = 0; i < kFeedbackVoices; ++i) {
    // The correct description comes first in each pair, the order in which the reader takes them
    // back.
    writer.trimmed_text(descriptions.correct[i]);
    writer.trimmed_text(descriptions.incorrect[i]);
    writer.end_line();
  }
  return writer.bytes();
}

int fill_feedback_sounds(FeedbackSounds& table, bool default_voices, const QByteArray* settings_bytes) {
  if (default_voices) {
    for (int i = 0; i < kFeedbackVoices; ++i) {
      table.correct_waves[i] = default_feedback_wave(true, i);
      table.incorrect_waves[i] = default_feedback_wave(false, i);
    }
    return 0;
  }
  if (settings_bytes == nullptr) return file_error::kNotFound;
  FeedbackDescriptions descriptions;
  const int read = read_feedback_descriptions(*settings_bytes, descriptions);
  // A file of ten pairs replaces entries 0 to 9 and still ends in kInputPastEnd.
  for (int i = 0; i < read; ++i) {
    table.correct_waves[i] = user_feedback_wave(true, i, descriptions.correct[i]);
    table.incorrect_waves[i] = user_feedback_wave(false, i, descriptions.incorrect[i]);
  }
  return read < kFeedbackVoices ? file_error::kInputPastEnd : 0;
}

void load_feedback_sounds() {
  ReadResult file;
  if (app_settings().default_feedback != 0) {
    file.error = fill_feedback_sounds(feedback_sounds(), true, nullptr);
  } else {
    file = read_file(feedback_settings_path(), kFeedbackFileBound);
    if (file.error == 0) file.error = fill_feedback_sounds(feedback_sounds(), false, &file.bytes);
  }
  if (file.error != 0) show_error(read_error_text(kWaveSettingsError, file));
}

}  // namespace tallamor
