/*
 * Gives each occasion in the results windows its tune, as a file path or a bare name, and passes
 * it to one shared callable.
 */
#include "records/records_music.h"

#include <QDir>

#include "core/app_settings.h"
#include "core/program_folders.h"
#include "sound/sound_player.h"

namespace tallamor {

MusicCall& records_music() {
  static MusicCall call = [](const QString& path) { play_music(path); };
  // Returned by reference, so assigning to it redirects later tunes.
  return call;
}

QString program_folder_file(const QString& name) { return delivered_file(name); }

void play_card_music() { records_music()(program_folder_file(QStringLiteral("report.mid"))); }

void play_fanfare() { records_music()(program_folder_file(QStringLiteral("hall_of.mid"))); }

void play_flag_tune(int flag_index) { records_music()(QStringLiteral("flg") + QString::number(flag_index + 1)); }

}  // namespace tallamor
