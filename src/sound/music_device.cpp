#include "sound/music_device.h"

#include <QFile>
#include <QMetaObject>
#include <fluidsynth.h>

#include <vector>

namespace tallamor {

namespace {
constexpr int kSampleRate = 44100;
constexpr int kChannels = 2;
// How often more music is rendered, and how far ahead of the playing position.
constexpr int kRenderMilliseconds = 50;
constexpr qint64 kAheadMilliseconds = 1000;
constexpr int kBlockFrames = 1024;
// After the last note the sound may ring on for this long at the most.
constexpr qint64 kReleaseMilliseconds = 800;

void silence_library_messages() {
  // Sound failures are silent: the library would otherwise print them.
  for (int level : {FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) fluid_set_log_function(level, nullptr, nullptr);
}
}  // namespace

QString MusicDevice::soundfont_path() { return QStringLiteral("/usr/share/sounds/sf2/TimGM6mb.sf2"); }

MusicDevice::MusicDevice(QObject* parent) : QObject(parent) {
  render_timer_.setInterval(kRenderMilliseconds);
  connect(&render_timer_, &QTimer::timeout, this, [this] { render_ahead(kAheadMilliseconds); });
  connect(&playback_, &PcmPlayback::finished, this, [this] {
    ++generation_;
    stop_rendering();
    emit done();
  });
}

MusicDevice::~MusicDevice() {
  close();
  if (synth_ != nullptr) delete_fluid_synth(synth_);
  if (settings_ != nullptr) delete_fluid_settings(settings_);
}

bool MusicDevice::ensure_synth() {
  if (synth_ != nullptr) return true;
  if (synth_failed_) return false;
  silence_library_messages();
  settings_ = new_fluid_settings();
  if (settings_ != nullptr) {
    fluid_settings_setnum(settings_, "synth.sample-rate", kSampleRate);
    fluid_settings_setint(settings_, "synth.cpu-cores", 1);
    synth_ = new_fluid_synth(settings_);
  }
  if (synth_ == nullptr ||
      fluid_synth_sfload(synth_, QFile::encodeName(soundfont_path()).constData(), 1) == FLUID_FAILED) {
    if (synth_ != nullptr) delete_fluid_synth(synth_);
    if (settings_ != nullptr) delete_fluid_settings(settings_);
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
  open_ = !path.isEmpty() && fluid_is_midifile(QFile::encodeName(path).constData());
  return open_;
}

void MusicDevice::play() {
  ++generation_;
  stop_rendering();
  bool started = open_ && ensure_synth();
  if (started) {
    fluid_synth_system_reset(synth_);
    player_ = new_fluid_player(synth_);
    started = player_ != nullptr &&
              fluid_player_add(player_, QFile::encodeName(file_name_).constData()) == FLUID_OK &&
              fluid_player_play(player_) == FLUID_OK;
  }
  if (started) {
    rendered_frames_ = 0;
    release_frames_ = -1;
    PcmSound none;
    none.sample_rate = kSampleRate;
    none.channels = kChannels;
    started = playback_.start(none, true);
  }
  if (!started) {
    stop_rendering();
    post_if_current(this, &generation_, [this] { emit done(); });
    return;
  }
  render_ahead(kAheadMilliseconds);
  render_timer_.start();
}

void MusicDevice::render_ahead(qint64 milliseconds) {
  if (player_ == nullptr) return;
  const qint64 target = (playback_.elapsed_ms() + milliseconds) * kSampleRate / 1000;
  std::vector<std::int16_t> block(static_cast<size_t>(kBlockFrames) * kChannels);
  while (rendered_frames_ < target) {
    // The player advances with the synthesiser's rendering.
    fluid_synth_write_s16(synth_, kBlockFrames, block.data(), 0, kChannels, block.data(), 1, kChannels);
    playback_.append(block.data(), block.size());
    rendered_frames_ += kBlockFrames;
    const int status = fluid_player_get_status(player_);
    const bool past_last_event = fluid_player_get_current_tick(player_) >= fluid_player_get_total_ticks(player_);
    if (release_frames_ < 0 && (past_last_event || status == FLUID_PLAYER_DONE)) release_frames_ = 0;
    if (release_frames_ >= 0) release_frames_ += kBlockFrames;
    if (status == FLUID_PLAYER_DONE || release_frames_ >= kReleaseMilliseconds * kSampleRate / 1000) {
      playback_.end_input();
      render_timer_.stop();
      fluid_player_stop(player_);
      delete_fluid_player(player_);
      player_ = nullptr;
      return;
    }
  }
}

void MusicDevice::close() {
  ++generation_;
  stop_rendering();
  playback_.stop();
  open_ = false;
}

DeviceMode MusicDevice::mode() const {
  if (!open_) return DeviceMode::NotOpen;
  return playback_.playing() ? DeviceMode::Playing : DeviceMode::Stopped;
}

void MusicDevice::stop_rendering() {
  render_timer_.stop();
  if (player_ != nullptr) {
    fluid_player_stop(player_);
    delete_fluid_player(player_);
    player_ = nullptr;
  }
}

}  // namespace tallamor
