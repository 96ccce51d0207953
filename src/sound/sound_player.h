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
// Plays a word of a list: the recording its pronounce entry names (through
// wave_path), exactly as play_wave does. When that recording is missing or
// cannot be decoded, and Sound, Sound Board and "Speak Words Without
// Recordings" are all on, the word's text is spoken by speech synthesis on
// the wave player instead, so that waiting, the done notification, Stop Sound
// and closing behave as for a recording. Otherwise nothing sounds and the done
// notification follows, as for any wave that cannot play.
void play_word(const QString& word, const QString& pronounce, bool wait);
// Nothing when the Sound option is off; otherwise play_word.
void play_word_if_sound(const QString& word, const QString& pronounce, bool wait);
// True when a word without a recording is spoken: Sound, Sound Board and the
// option are all on.
bool speaking_words_without_recordings();
// Plays a MIDI file, never waiting; nothing unless Sound and Sound Board are
// both on. A bare name is also tried with ".mid" in the program folder.
void play_music(const QString& path);
// The full path of the wave file that a list or feedback entry names.
QString wave_path(const QString& entry);
// Creates the Wave Files folder when it is missing; failures are ignored.
void create_wave_directory();
// The Wave Files folder: ProgramFolder/Wave Files.
QString wave_files_folder();

// Opens the default output once with a moment of silence and lets it go. The
// first output a program opens, and the first one an audio server plays after
// it has started, can take a few hundred milliseconds to sound; doing that
// once at start-up keeps the delay away from the first word a child asks for.
// Nothing when there is no output device.
void prepare_sound_output();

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
