#pragma once
// Start-up initialisation and the settings file of the running program.
#include <QString>

namespace tallamor {

// Folders, line breaks, settings, password, feedback voices, system name.
void initialise_application();
// Reads ProgramFolder/tallamor.set into the program-wide settings, password
// codes and Hall of Fame; reports a failure in a message box.
void load_settings();
// Writes them back; a failure is reported and leaves the previous file whole.
void save_settings();
// Keeps the settings file and the options file up to date while the program
// runs: from this call on, each time the event loop has handled what was
// waiting (it is about to wait again, or a loop that does not wait has had a
// turn), settings, password, Hall of Fame and
// options that differ from those last written are written (from a zero-delay
// timer, so a command that changes several of them writes once). Whatever
// changes them (a menu entry, a window, a list opened) is kept at once, not
// only at exit.
void save_settings_when_changed();
// Stops that; the main window writes them one last time as it closes.
void stop_saving_settings_when_changed();

QString settings_file_path();

// True when start-up found that nothing can be created in the program folder
// (and told the user, once).
bool& program_folder_read_only();

// Told once at start-up when nothing can be created in the program folder;
// the folder's path follows after a paragraph break.
inline const QString kReadOnlyFolderMessage = QStringLiteral(
    "Results and settings cannot be saved in this folder: it is read-only. You can go on, but the Hall of Fame, "
    "the data log and the options of this run will not be kept.");

// The current list's path as the settings file names it, resolved against
// the program folder when it is relative (the delivered settings name the
// sample list that way, so that a copied program folder still finds it).
QString resolve_list_path(const QString& path, const QString& folder);

}  // namespace tallamor
