/*
 * Turns sound requests into work for two shared devices, one for waves and one for music, each
 * made when first needed. A play closes what the device was sounding, resolves the name to a file,
 * opens it and starts it; the options are tested before that, so a switched-off sound never cuts
 * off a running one. The wave player's done signal sets the shared ready flag, which a window
 * polls to start the next wave of a series. Names are matched without regard to letter case, and a
 * name that finds no file is passed on unchanged so that the device fails to open it.
 */
#include "sound/sound_player.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>

#include "core/app_settings.h"
#include "core/extra_options.h"
#include "core/program_folders.h"
#include "sound/music_device.h"
#include "sound/pcm_playback.h"
#include "sound/wave_device.h"
#include "sound/word_speech.h"

namespace tallamor {

namespace {

// The application object owns the devices; these pointers turn null when it deletes them, so a
// late close finds nothing to do.
QPointer<WaveDevice> the_wave_player;
QPointer<MusicDevice> the_music_player;

// The longest file name and path (in bytes of the file system's encoding)
// that the file system takes.
constexpr qsizetype kLongestFileName = 255;
constexpr qsizetype kLongestPath = 4096;

bool playback_ready_value = false;
int playback_index_value = 0;

}  // namespace

// A folder set in the run-time values wins. With both values empty the result is "/Wave Files",
// which create_wave_directory() refuses.
QString wave_files_folder() {
  const RunTimeValues& rt = run_time();
  return rt.WaveFilesFolder.isEmpty() ? rt.ProgramFolder + QStringLiteral("/Wave Files") : rt.WaveFilesFolder;
}

bool& playback_ready() { return playback_ready_value; }
int& playback_index() { return playback_index_value; }

// The connection is made together with the device, so one ending sets the flag once however often
// this is called.
WaveDevice& wave_player() {
  if (the_wave_player.isNull()) {
    the_wave_player = new WaveDevice(QCoreApplication::instance());
    // The series protocol: the end of one wave lets the next one start.
    QObject::connect(the_wave_player.data(), &WaveDevice::done, [] { playback_ready() = true; });
  }
  return *the_wave_player;
}

MusicDevice& music_player() {
  if (the_music_player.isNull()) the_music_player = new MusicDevice(QCoreApplication::instance());
  return *the_music_player;
}

// Never creates a player just to close it. Closing an open one also voids its pending done
// notification.
void close_wave_player() {
  if (the_wave_player.isNull()) return;
  if (the_wave_player->mode() != DeviceMode::NotOpen) the_wave_player->close();
}

void close_music_player() {
  if (the_music_player.isNull()) return;
  if (the_music_player->mode() != DeviceMode::NotOpen) the_music_player->close();
}

// 44100 / 20 gives 2205 samples, 50 ms of mono silence. The playback object deletes itself when
// finished; one that cannot start is deleted here instead.
void prepare_sound_output() {
  if (QCoreApplication::instance() == nullptr) return;
  PcmSound silence;
  silence.sample_rate = 44100;
  silence.channels = 1;
  silence.samples.assign(44100 / 20, 0);
  auto* playback = new PcmPlayback(QCoreApplication::instance());
  QObject::connect(playback, &PcmPlayback::finished, playback, &QObject::deleteLater);
  if (!playback->start(silence)) playback->deleteLater();
}

// The result of open() is not needed: play() with nothing open still posts done, so a series steps
// past a missing file.
void play_wave(const QString& path, bool wait) {
  close_wave_player();
  WaveDevice& player = wave_player();
  player.open(find_file_case_blind(path));
  player.play(wait);
}

void play_wave_if_sound(const QString& path, bool wait) {
  if (app_settings().sound == 0) return;
  play_wave(path, wait);
}

bool speaking_words_without_recordings() {
  const AppSettings& settings = app_settings();
  return settings.sound != 0 && settings.sound_board != 0 && extra_options().speak_words_without_recordings;
}

// The spoken sound is opened under the path of the missing recording, so file_name() reads the
// same either way.
void play_word(const QString& word, const QString& pronounce, bool wait) {
  close_wave_player();
  WaveDevice& player = wave_player();
  const QString path = wave_path(pronounce);
  // A recording that opens always wins.
  if (!player.open(find_file_case_blind(path)) && speaking_words_without_recordings()) {
    if (std::optional<PcmSound> spoken = speak_word(word)) player.open_sound(std::move(*spoken), path);
  }
  player.play(wait);
}

void play_word_if_sound(const QString& word, const QString& pronounce, bool wait) {
  if (app_settings().sound == 0) return;
  play_word(word, pronounce, wait);
}

void play_music(const QString& path) {
  const AppSettings& settings = app_settings();
  if (settings.sound == 0 || settings.sound_board == 0) return;
  close_music_player();
  MusicDevice& player = music_player();
  player.open(music_file(path));
  player.play();
}

// "C:\A.WAV" and "/home/a.wav" are explicit, "CAT.WAV" is not.
bool is_explicit_wave_path(const QString& entry) {
  if (entry.size() >= 2 && entry[1] == QLatin1Char(':')) return true;
  return QDir::isAbsolutePath(entry);
}

QString wave_path(const QString& entry) {
  if (is_explicit_wave_path(entry)) return entry;
  const QString path = wave_files_folder() + QLatin1Char('/') + entry;
  if (entry.isEmpty()) return path;
  return find_file_case_blind(path);
}

// An exact match comes first, so "Cat.wav" is preferred to "CAT.WAV" when both exist. Otherwise
// the entries are tried in name order. Only the file name is matched loosely; the folder part must
// be spelled exactly.
QString find_file_case_blind(const QString& path) {
  if (path.isEmpty()) return path;
  const QFileInfo info(path);
  if (info.exists()) return path;
  const QString name = info.fileName();
  if (name.isEmpty()) return path;
  const QDir folder = info.dir();
  const QStringList entries = folder.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
  for (const QString& entry : entries) {
    if (entry.compare(name, Qt::CaseInsensitive) == 0) return folder.filePath(entry);
  }
  return path;
}

QString safe_wave_file_for_writing(const QString& name) {
  if (name.trimmed().isEmpty()) return {};
  if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QLatin1Char(':')) ||
      name.contains(QStringLiteral("..")) || name.contains(QChar(0)))
    return {};
  // A name longer than the file system takes is refused before anything is
  // recorded, not when the recording is saved.
  const QString path = wave_files_folder() + QLatin1Char('/') + name;
  // Lengths count encoded bytes, not letters: in UTF-8 a name of 130 "é" takes 260 bytes and is
  // refused. The path must stay below its limit to leave room for the terminating zero.
  if (QFile::encodeName(name).size() > kLongestFileName || QFile::encodeName(path).size() >= kLongestPath) return {};
  return find_file_case_blind(path);
}

// "THEME" is tried as it stands and then as "THEME.mid"; "V1.5" already counts as having a suffix
// and is tried only as given.
QString music_file(const QString& name) {
  if (name.isEmpty()) return name;
  QStringList candidates{name};
  if (QFileInfo(name).suffix().isEmpty()) candidates << name + QStringLiteral(".mid");
  const QString program_folder = delivered_folder();
  for (const QString& candidate : candidates) {
    const bool bare = !candidate.contains(QLatin1Char('/')) && !is_explicit_wave_path(candidate);
    const QString path =
        bare && !program_folder.isEmpty() ? program_folder + QLatin1Char('/') + candidate : candidate;
    const QString found = find_file_case_blind(path);
    if (QFileInfo(found).isFile()) return found;
  }
  return name;
}

// Creates one level only, so the parent folder must exist.
void create_wave_directory() {
  const QString folder = wave_files_folder();
  if (folder.isEmpty() || folder == QStringLiteral("/Wave Files")) return;
  QDir().mkdir(folder);
}

}  // namespace tallamor
