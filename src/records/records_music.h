#pragma once
// The music of the results windows: the report card's tune, the Hall of Fame
// fanfare and the 24 flag tunes. Each goes through records_music(), which is
// the sound service's play_music unless a test puts a listener in its place.
#include <QString>
#include <functional>

namespace tallamor {

using MusicCall = std::function<void(const QString& path)>;
MusicCall& records_music();

// A file of the program folder (the current folder when none is set).
QString program_folder_file(const QString& name);

// "report.mid" in the program folder, when the report card loads.
void play_card_music();
// "hall_of.mid" in the program folder, for a place in the Hall of Fame.
void play_fanfare();
// The tune of flag index k (0..23): the bare name "flg" followed by k + 1.
void play_flag_tune(int flag_index);

}  // namespace tallamor
