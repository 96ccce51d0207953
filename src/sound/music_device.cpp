#include "sound/music_device.h"

#include <QFile>
#include <QMetaObject>
#include <fluidsynth.h>

namespace tallamor {

namespace {
// How often the end of the music is looked for.
constexpr int kEndPollMilliseconds = 20;

void silence_library_messages() {
  // Sound failures are silent: the library would otherwise print them.
  for (int level : {FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) fluid_set_log_function(level, nullptr, nullptr);
}
}  // namespace

QString MusicDevice::soundfont_path() { return QStringLiteral("/usr/share/sounds/sf2/TimGM6mb.sf2"); }

MusicDevice::MusicDevice(QObject* parent) : QObject(parent) {
  end_timer_.setInterval(kEndPollMilliseconds);
  connect(&end_timer_, &QTimer::timeout, this, &MusicDevice::check_end);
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
  // The soundfont is loaded once, when music first plays.
  settings_ = new_fluid_settings();
  if (settings_ != nullptr) {
    fluid_settings_setstr(settings_, "audio.driver", "pulseaudio");
    fluid_settings_setint(settings_, "synth.midi-channels", 16);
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
  const QByteArray name = QFile::encodeName(path);
  open_ = !path.isEmpty() && fluid_is_midifile(name.constData());
  return open_;
}

void MusicDevice::play() {
  ++generation_;
  stop_output();
  bool started = open_ && ensure_synth();
  if (started) {
    player_ = new_fluid_player(synth_);
    started = player_ != nullptr &&
              fluid_player_add(player_, QFile::encodeName(file_name_).constData()) == FLUID_OK;
  }
  if (started) {
    driver_ = new_fluid_audio_driver(settings_, synth_);
    started = driver_ != nullptr && fluid_player_play(player_) == FLUID_OK;
  }
  if (!started) {
    stop_output();
    const quint64 generation = generation_;
    QMetaObject::invokeMethod(
        this,
        [this, generation] {
          if (generation == generation_) emit done();
        },
        Qt::QueuedConnection);
    return;
  }
  end_timer_.start();
}

void MusicDevice::close() {
  ++generation_;
  stop_output();
  open_ = false;
}

DeviceMode MusicDevice::mode() const {
  if (!open_) return DeviceMode::NotOpen;
  return player_ != nullptr ? DeviceMode::Playing : DeviceMode::Stopped;
}

void MusicDevice::stop_output() {
  end_timer_.stop();
  // The driver goes first: it is what drives the player from its own thread.
  if (driver_ != nullptr) {
    delete_fluid_audio_driver(driver_);
    driver_ = nullptr;
  }
  if (player_ != nullptr) {
    fluid_player_stop(player_);
    delete_fluid_player(player_);
    player_ = nullptr;
  }
  if (synth_ != nullptr) fluid_synth_system_reset(synth_);
}

void MusicDevice::check_end() {
  if (player_ == nullptr || fluid_player_get_status(player_) != FLUID_PLAYER_DONE) return;
  ++generation_;
  stop_output();
  emit done();
}

}  // namespace tallamor
