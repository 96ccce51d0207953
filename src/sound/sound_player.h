#pragma once
// The program's one service for making sound: wave files on the wave player,
// MIDI music on the music player, wave file names, and the shared state by
// which a window plays a series of waves one after another.
#include <QString>

namespace tallamor {

class WaveDevice;
class MusicDevice;

// Stop and close the device when it has a file open; otherwise nothing.
void close_wave_player();
void close_music_player();
// Plays a wave file whatever the options, cutting off the one before. With
// wait it returns when the sound has ended. Failures are silent.
void play_wave(const QString& path, bool wait);
// Nothing when the Sound option is off; otherwise play_wave.
void play_wave_if_sound(const QString& path, bool wait);
// Plays a MIDI file, never waiting; nothing unless Sound and Sound Board are
// both on. A bare name is also tried with ".mid" in the program folder.
void play_music(const QString& path);
// The full path of the wave file that a list or feedback entry names.
QString wave_path(const QString& entry);
// Creates the Wave Files folder when it is missing; failures are ignored.
void create_wave_directory();
// The Wave Files folder: ProgramFolder/Wave Files.
QString wave_files_folder();

// Series playback: true when the next wave of a series may start (set by the
// starter and by the wave player's done notification), and the position of
// the next wave.
bool& playback_ready();
int& playback_index();

// The two program-wide players, made on first use and destroyed with the
// application object. The wave player's done notification sets
// playback_ready.
WaveDevice& wave_player();
MusicDevice& music_player();

// True when a wave entry names its file explicitly: its second character is
// ":" (a drive letter, as in lists made on Windows) or it is an absolute path.
bool is_explicit_wave_path(const QString& entry);
// The path with its file name matched without regard to letter case: the
// path itself when that file exists, else the one file in the same folder
// whose name differs only in case, else the path unchanged.
QString find_file_case_blind(const QString& path);
// The file in the Wave Files folder that the program may record into or
// delete under the name (an existing file of that name in any letter case,
// else the name as given). Empty when the name could reach outside the
// folder: an empty name, a path separator, a drive colon or "..".
QString safe_wave_file_for_writing(const QString& name);
// The MIDI file that play_music plays for the name: the name itself, else,
// for a name without extension, the name with ".mid"; bare names are looked
// for in the program folder. Letter case does not matter.
QString music_file(const QString& name);

}  // namespace tallamor
