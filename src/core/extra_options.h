#pragma once
// Options that the classic settings file has no place for. They live in a
// small text file of their own beside it, "tallamor.opt" in the program
// folder, one "key=value" line each. The settings file stays as it is.
//
// Reading never fails: a missing file, a line that is not "key=value", an
// unknown key or a value that does not fit leaves the option concerned at its
// default, and nothing is reported. Lines the program does not know are kept
// and written back, so an option of a later version survives a save.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include "core/file_errors.h"

namespace tallamor {

inline const QString kExtraOptionsFileName = QStringLiteral("tallamor.opt");
// The largest options file read: a few lines; anything far larger is not one.
inline constexpr FileBound kOptionsFileBound{1 << 20, "an options file"};

struct ExtraOptions {
  // Words without a usable recording are spoken by speech synthesis.
  bool speak_words_without_recordings = true;

  // Key and value of each line read that is not one of the options above,
  // in the order read.
  QList<QPair<QString, QString>> unknown;

  bool operator==(const ExtraOptions&) const = default;
};

// The single program-wide instance.
ExtraOptions& extra_options();

// The options held by the bytes of an options file (UTF-8, any line ends).
ExtraOptions read_extra_options(const QByteArray& bytes);
// The bytes of an options file holding the options.
QByteArray write_extra_options(const ExtraOptions& options);

// ProgramFolder/tallamor.opt.
QString extra_options_path();
// Reads the file into extra_options(); defaults when it is missing or damaged.
void load_extra_options();
// Writes extra_options() through a temporary file renamed into place.
// Returns 0 or the classic file error number; nothing is shown.
int save_extra_options();

}  // namespace tallamor
