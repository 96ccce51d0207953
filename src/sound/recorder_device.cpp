/*
 * Collects mono 16-bit samples from an input stream and gives them to the inherited wave player.
 * Each readyRead runs take_input(), which appends to recording_; end_recording() hands the result
 * to set_sound(), and save() writes it to the opened name. stop(), save(), play() and a new
 * record() end a running recording first, while close() throws it away. source_ is set only while
 * recording, and input_ is the device obtained from it.
 */
#include "sound/recorder_device.h"

#include <QIODevice>

#include <cstring>
#include <utility>

#include "sound/audio_stream.h"

namespace tallamor {

RecorderDevice::RecorderDevice(QObject* parent) : WaveDevice(parent) {}

RecorderDevice::~RecorderDevice() { close(); }

bool RecorderDevice::open(const QString& path) {
  close();
  WaveDevice::open(path);
  file_open_ = !path.isEmpty();
  return file_open_;
}

void RecorderDevice::record() {
  if (!file_open_) return;
  end_recording();
  stop_playing();
  recording_ = PcmSound{};
  recorded_ = true;
  AudioStreamRequest request;
  request.input = true;
  request.channels = 1;
  source_ = open_audio_stream(request);
  if (source_ == nullptr) return;
  input_ = source_->io();
  recording_.sample_rate = source_->sample_rate();
  recording_.channels = 1;
  connect(input_, &QIODevice::readyRead, this, &RecorderDevice::take_input);
}

void RecorderDevice::take_input() {
  if (input_ == nullptr) return;
  const QByteArray bytes = input_->readAll();
  const size_t count = static_cast<size_t>(bytes.size()) / sizeof(std::int16_t);
  if (count == 0) return;
  const size_t old = recording_.samples.size();
  recording_.samples.resize(old + count);
  std::memcpy(recording_.samples.data() + old, bytes.constData(), count * sizeof(std::int16_t));
}

void RecorderDevice::end_recording() {
  if (source_ == nullptr) return;
  // Fetches the last bytes before the stream they come from is ended; with source_ then null, a
  // second call does nothing.
  take_input();
  end_audio_stream(std::exchange(source_, nullptr));
  input_ = nullptr;
  if (!recording_.empty()) set_sound(recording_);
}

void RecorderDevice::stop() {
  end_recording();
  stop_playing();
}

int RecorderDevice::save() {
  end_recording();
  // Without an input stream the rate stays 0, so an existing file is left untouched and the result
  // is still 0.
  if (!file_open_ || !recorded_ || recording_.sample_rate <= 0) return 0;
  return save_wave_file(file_name(), recording_);
}

void RecorderDevice::play(bool wait) {
  end_recording();
  WaveDevice::play(wait);
}

void RecorderDevice::close() {
  end_audio_stream(std::exchange(source_, nullptr));
  input_ = nullptr;
  WaveDevice::close();
  file_open_ = false;
  recorded_ = false;
  recording_ = PcmSound{};
}

DeviceMode RecorderDevice::mode() const {
  if (!file_open_) return DeviceMode::NotOpen;
  if (source_ != nullptr) return DeviceMode::Recording;
  // An open name counts as Stopped even when the base reports NotOpen.
  const DeviceMode played = WaveDevice::mode();
  return played == DeviceMode::NotOpen ? DeviceMode::Stopped : played;
}

}  // namespace tallamor
