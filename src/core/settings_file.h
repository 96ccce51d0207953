#pragma once
// The settings file "tallamor.set": list path, options, password codes and the
// Hall of Fame, 62 lines of items.
#include <QByteArray>
#include <QString>

#include "core/app_settings.h"
#include "core/file_errors.h"

namespace tallamor {

inline const QString kSettingsFileName = QStringLiteral("tallamor.set");
// The largest settings file read: 62 lines of short items, one of them the
// list path.
inline constexpr FileBound kSettingsFileBound{256 * 1024, "a settings file"};

struct SettingsRecord {
  AppSettings* settings;
  PasswordCodes* codes;
  HallOfFameTable* hall_of_fame;
};

// Reads the items into the record in file order; every value replaces its
// field the moment it is read, so a short file leaves the fields it did not
// reach as they were. Returns 0, or 62 when the file ends early.
int read_settings(const QByteArray& bytes, const SettingsRecord& into);

// The 62 lines of the file.
QByteArray write_settings(const AppSettings& settings, const PasswordCodes& codes,
                          const HallOfFameTable& hall_of_fame);

// Hall of Fame records are stored rank by rank in this order of activities.
inline constexpr ActivityKind kHallOfFameFileOrder[kActivityKinds] = {
    ActivityKind::Words,        ActivityKind::SentenceComplete, ActivityKind::SentenceCorrect,
    ActivityKind::WordScramble, ActivityKind::JoinLetters,      ActivityKind::WordSearch};

}  // namespace tallamor
