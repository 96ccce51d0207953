#include "sound/wave_device.h"

#include <QMetaObject>

namespace tallamor {

namespace {
// A waiting play gives up this long after the sound's length.
constexpr qint64 kWaitMarginMilliseconds = 2000;
}  // namespace

WaveDevice::WaveDevice(QObject* parent) : QObject(parent) {
  connect(&playback_, &PcmPlayback::finished, this, [this] {
    ++generation_;
    emit done();
  });
}

WaveDevice::~WaveDevice() = default;

bool WaveDevice::open(const QString& path) {
  close();
  file_name_ = path;
  sound_ = decode_sound_file(path);
  return sound_.has_value();
}

bool WaveDevice::open_sound(PcmSound sound, const QString& name) {
  close();
  file_name_ = name;
  if (!sound.empty() && sound.channels > 0 && sound.sample_rate > 0) sound_ = std::move(sound);
  return sound_.has_value();
}

void WaveDevice::play(bool wait) {
  ++generation_;
  playback_.stop();
  if (!sound_ || !playback_.start(*sound_)) {
    notify_done_later();
    return;
  }
  if (wait) {
    wait_for_sound([this] { return playback_.playing(); }, [this] { playback_.poll(); },
                   playback_.length_ms() + kWaitMarginMilliseconds);
  }
}

void WaveDevice::stop_playing() {
  ++generation_;
  playback_.stop();
}

void WaveDevice::close() {
  ++generation_;
  playback_.stop();
  sound_.reset();
}

DeviceMode WaveDevice::mode() const {
  if (!sound_) return DeviceMode::NotOpen;
  return playback_.playing() ? DeviceMode::Playing : DeviceMode::Stopped;
}

qint64 WaveDevice::length_ms() const { return sound_ ? sound_->duration_us() / 1000 : 0; }

void WaveDevice::notify_done_later() {
  // Posted rather than emitted here, so that the caller finishes its own step
  // (a series counts its position on) before the notification is handled. A
  // later play or close makes it void.
  post_if_current(this, &generation_, [this] { emit done(); });
}

}  // namespace tallamor
