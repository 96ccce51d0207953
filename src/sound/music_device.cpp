/*
 * Plays a MIDI file by letting FluidSynth render it in blocks and queueing those on a PcmPlayback.
 * open only checks the file; the synthesiser is made by the first play that needs it and then
 * kept, while each play gets a player of its own. A timer keeps the queue about a second ahead of
 * the sound. When the music runs out, the queue is closed and the player freed, and done follows
 * once the output has finished.
 */
#include "sound/music_device.h"

#include <QFile>
#include <QMetaObject>
#include <fluidsynth.h>

#include "sound/lazy_library.h"

#include <vector>

namespace tallamor {

namespace {
constexpr int kSampleRate = 44100;
constexpr int kChannels = 2;
// How often more music is rendered, and how far ahead of the playing position.
constexpr int kRenderMilliseconds = 50;
constexpr qint64 kRenderAheadMilliseconds = 1000;
constexpr int kBlockFrames = 1024;
// After the last note the sound may ring on for this long at the most.
constexpr qint64 kReleaseMilliseconds = 800;

// The functions of the synthesiser library, which is opened when music is
// first asked for.
#define TALLAMOR_FLUIDSYNTH_FUNCTIONS(X) \
  X(fluid_set_log_function) \
  X(new_fluid_settings) \
  X(delete_fluid_settings) \
  X(fluid_settings_setnum) \
  X(fluid_settings_setint) \
  X(new_fluid_synth) \
  X(delete_fluid_synth) \
  X(fluid_synth_sfload) \
  X(fluid_synth_system_reset) \
  X(fluid_synth_write_s16) \
  X(fluid_is_midifile) \
  X(new_fluid_player) \
  X(delete_fluid_player) \
  X(fluid_player_add) \
  X(fluid_player_play) \
  X(fluid_player_stop) \
  X(fluid_player_get_status) \
  X(fluid_player_get_current_tick) \
  X(fluid_player_get_total_ticks)

// The library's functions, or null when it cannot be opened.
TALLAMOR_LAZY_FUNCTION_TABLE(FluidSynth, fluidsynth, TALLAMOR_FLUIDSYNTH_SONAME, TALLAMOR_FLUIDSYNTH_FUNCTIONS)

void silence_library_messages() {
  // Sound failures are silent: the library would otherwise print them.
  for (int level : {FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) fluidsynth()->fluid_set_log_function(level, nullptr, nullptr);
}
}  // namespace

QString MusicDevice::soundfont_path() { return QStringLiteral("/usr/share/sounds/sf2/TimGM6mb.sf2"); }

MusicDevice::MusicDevice(QObject* parent) : QObject(parent) {
  render_timer_.setInterval(kRenderMilliseconds);
  connect(&render_timer_, &QTimer::timeout, this, [this] { render_ahead(kRenderAheadMilliseconds); });
  connect(&playback_, &PcmPlayback::finished, this, [this] {
    // Reached at the music's natural end and also when the output fails midway, in which case the
    // player still exists and has to be freed here. done comes last, so that a receiver may start
    // the next play from it.
    ++generation_;
    stop_rendering();
    emit done();
  });
}

MusicDevice::~MusicDevice() {
  // The player goes first, then the synthesiser it plays on, then the settings that synthesiser
  // was made from.
  close();
  if (synth_ != nullptr) fluidsynth()->delete_fluid_synth(synth_);
  if (settings_ != nullptr) fluidsynth()->delete_fluid_settings(settings_);
}

bool MusicDevice::ensure_synth() {
  if (synth_ != nullptr) return true;
  if (synth_failed_) return false;
  if (fluidsynth() == nullptr) {
    // A failure is remembered for the life of the device: later plays report done without trying
    // the library or the soundfont again.
    synth_failed_ = true;
    return false;
  }
  silence_library_messages();
  settings_ = fluidsynth()->new_fluid_settings();
  if (settings_ != nullptr) {
    fluidsynth()->fluid_settings_setnum(settings_, "synth.sample-rate", kSampleRate);
    fluidsynth()->fluid_settings_setint(settings_, "synth.cpu-cores", 1);
    synth_ = fluidsynth()->new_fluid_synth(settings_);
  }
  if (synth_ == nullptr ||
      fluidsynth()->fluid_synth_sfload(synth_, QFile::encodeName(soundfont_path()).constData(), 1) == FLUID_FAILED) {
    if (synth_ != nullptr) fluidsynth()->delete_fluid_synth(synth_);
    if (settings_ != nullptr) fluidsynth()->delete_fluid_settings(settings_);
    synth_ = nullptr;
    settings_ = nullptr;
    synth_failed_ = true;
    return false;
  }
  return true;
}

bool MusicDevice::open(const QString& path) {
  close();
  file_name_ = path;
  // The synthesiser is not needed for this check, so a file can open here and still fail to play
  // for want of a soundfont.
  open_ = !path.isEmpty() && fluidsynth() != nullptr && fluidsynth()->fluid_is_midifile(QFile::encodeName(path).constData());
  return open_;
}

void MusicDevice::play() {
  ++generation_;
  stop_rendering();
  bool started = open_ && ensure_synth();
  if (started) {
    // The synthesiser outlives each play, so notes and channel settings left by the previous piece
    // are cleared first.
    fluidsynth()->fluid_synth_system_reset(synth_);
    player_ = fluidsynth()->new_fluid_player(synth_);
    started = player_ != nullptr &&
              fluidsynth()->fluid_player_add(player_, QFile::encodeName(file_name_).constData()) == FLUID_OK &&
              fluidsynth()->fluid_player_play(player_) == FLUID_OK;
  }
  if (started) {
    rendered_frames_ = 0;
    release_frames_ = -1;
    PcmSound none;
    none.sample_rate = kSampleRate;
    none.channels = kChannels;
    // The empty sound only sets the format; it is accepted because more is announced to follow.
    started = playback_.start(none, true);
  }
  if (!started) {
    stop_rendering();
    post_if_current(this, &generation_, [this] { emit done(); });
    return;
  }
  // The first second is rendered before the timer starts: 44100 frames take 44 blocks of 1024.
  render_ahead(kRenderAheadMilliseconds);
  render_timer_.start();
}

void MusicDevice::render_ahead(qint64 milliseconds) {
  // A piece shorter than the first second has already freed its player when play starts the timer,
  // so later ticks end here.
  if (player_ == nullptr) return;
  const qint64 target = (playback_.elapsed_ms() + milliseconds) * kSampleRate / 1000;
  std::vector<std::int16_t> block(static_cast<size_t>(kBlockFrames) * kChannels);
  while (rendered_frames_ < target) {
    // The player advances with the synthesiser's rendering.
    fluidsynth()->fluid_synth_write_s16(synth_, kBlockFrames, block.data(), 0, kChannels, block.data(), 1, kChannels);
    // The size counts samples, not frames: 2048 for a stereo block.
    playback_.append(block.data(), block.size());
    rendered_frames_ += kBlockFrames;
    const int status = fluidsynth()->fluid_player_get_status(player_);
    const bool past_last_event = fluidsynth()->fluid_player_get_current_tick(player_) >= fluidsynth()->fluid_player_get_total_ticks(player_);
    // The count leaves -1 once, at the first block past the last event, and that block is
    // included. The limit of 800 ms is 35280 frames, reached with the 35th block; a player that
    // reports itself done ends the music without this wait.
    if (release_frames_ < 0 && (past_last_event || status == FLUID_PLAYER_DONE)) release_frames_ = 0;
    if (release_frames_ >= 0) release_frames_ += kBlockFrames;
    if (status == FLUID_PLAYER_DONE || release_frames_ >= kReleaseMilliseconds * kSampleRate / 1000) {
      // Closing the input lets the playback run out and report finished; without it the output
      // would go on waiting for more.
      playback_.end_input();
      render_timer_.stop();
      fluidsynth()->fluid_player_stop(player_);
      fluidsynth()->delete_fluid_player(player_);
      player_ = nullptr;
      return;
    }
  }
}

void MusicDevice::close() {
  ++generation_;
  stop_rendering();
  // Stopping the playback does not emit finished, which is why a closed play brings no done.
  playback_.stop();
  open_ = false;
}

DeviceMode MusicDevice::mode() const {
  if (!open_) return DeviceMode::NotOpen;
  // The output is asked, not the player, which is freed while rendered sound is still waiting to
  // be heard.
  return playback_.playing() ? DeviceMode::Playing : DeviceMode::Stopped;
}

// Leaves the playback alone, so sound already queued plays on unless the caller stops it. Calling
// it with no player is harmless.
void MusicDevice::stop_rendering() {
  render_timer_.stop();
  if (player_ != nullptr) {
    fluidsynth()->fluid_player_stop(player_);
    fluidsynth()->delete_fluid_player(player_);
    player_ = nullptr;
  }
}

}  // namespace tallamor
