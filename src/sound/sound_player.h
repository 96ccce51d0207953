#pragma once
// The program's one service for making sound: wave files on the wave player,
// MIDI music on the music player, wave file names, and the shared state by
// which a window plays a series of waves one after another.
#include <QString>

namespace tallamor {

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

// Series playback: true when the next wave of a series may start (set by the
// starter and by the wave player's done notification), and the position of
// the next wave.
bool& playback_ready();
int& playback_index();

}  // namespace tallamor
