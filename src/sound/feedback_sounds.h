#pragma once
// The correct and incorrect feedback voices: which wave file stands behind
// each of the 39 + 39 entries, and the two description files tm_wave.def
// (the delivered descriptions) and tm_wave.set (the user's).
#include <QByteArray>
#include <QString>
#include <array>

#include "core/file_errors.h"

namespace tallamor {

inline constexpr int kFeedbackVoices = 39;
using FeedbackTexts = std::array<QString, kFeedbackVoices>;

// The largest description file read: 39 lines of two descriptions, each at
// most a path.
inline constexpr FileBound kFeedbackFileBound{1024 * 1024, "a wave settings file"};

struct FeedbackSounds {
  FeedbackTexts correct_waves;    // full paths, entries 0..38
  FeedbackTexts incorrect_waves;  // full paths, entries 0..38
};

// The single program-wide table.
FeedbackSounds& feedback_sounds();

// The failure message of both description files, for reading and writing.
inline const QString kWaveSettingsError = QStringLiteral("Wave Settings File Write Error  ");

// ProgramFolder/tm_wave.def, ProgramFolder/tm_wave.set.
QString feedback_defaults_path();
QString feedback_settings_path();

// The delivered voice of an entry: ProgramFolder/KERECTi.WAV or WRNGi.WAV.
QString default_feedback_wave(bool correct, int index);
// The user-defined voice of an entry: the description itself when it is an
// explicit path (second character ":"), else the recording
// ProgramFolder/Wave Files/KERECTi.WAV or WRNGi.WAV.
QString user_feedback_wave(bool correct, int index, const QString& description);

// The descriptions of one file, read line by line into the boxes given.
struct FeedbackDescriptions {
  FeedbackTexts correct;
  FeedbackTexts incorrect;
};
// Reads the two text items of each line in turn into the entries, stopping
// at the first line that is missing; entries not reached keep their text.
// Returns the number of entries read (39 for a whole file).
int read_feedback_descriptions(const QByteArray& bytes, FeedbackDescriptions& into);
// The 39 lines of a description file, each description without its leading
// and trailing blanks.
QByteArray write_feedback_descriptions(const FeedbackDescriptions& descriptions);

// Fills the table from default_feedback: the delivered voices, or the
// user-defined ones after tm_wave.set. A missing or short tm_wave.set is
// reported ("Wave Settings File Write Error  " and its number) and leaves the
// entries it did not reach as they were.
void load_feedback_sounds();
// The same on a given table and description file contents; returns 0 or the
// failure number and shows nothing.
int fill_feedback_sounds(FeedbackSounds& table, bool default_voices, const QByteArray* settings_bytes);

}  // namespace tallamor
