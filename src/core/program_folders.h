#pragma once
// Which folder the program works in. Started in a folder that holds the
// program's delivered files (the build's program folder, or a copy of it),
// that folder is the program folder and holds everything, as it always has.
// Started anywhere else (installed, started from the desktop menu), the
// program folder is a per-user folder under the XDG data location, laid out
// at the first start from the installed data folder; the delivered read-only
// files are then read from the installed data folder.
#include <QString>
#include <QStringList>

namespace tallamor {

// True when `folder` holds the program's delivered files.
bool holds_program_files(const QString& folder);

// The installed data folder for an executable in `executable_folder`: the
// executable's own folder when it holds the delivered files, else the data
// folder of its installation prefix. Empty when neither has them.
QString installed_data_folder(const QString& executable_folder);

// The per-user program folder: $XDG_DATA_HOME/tallamor.
QString per_user_program_folder();

// Copies what a program folder of the user's own needs from `data_folder`
// into `folder` (settings, feedback descriptions, sample lists, the Wave
// Files folder). Never replaces anything that is already there. Returns
// false when the folder cannot be made.
bool lay_out_user_folder(const QString& folder, const QString& data_folder);

// The folder of the delivered read-only files (the program folder itself
// unless a data folder was set), and one of those files by name.
QString delivered_folder();
QString delivered_file(const QString& name);
void set_data_folder(const QString& folder);

// The folders that hold the sample lists: "Sample Lists" in the program
// folder, and in the delivered folder when that is another one.
QStringList sample_lists_folders();

// Chooses the program folder at start-up and makes it the current
// directory; sets the data folder of the delivered files.
void choose_program_folder(const QString& executable_folder);

}  // namespace tallamor
