#include "sound/pcm_playback.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

#include <algorithm>
#include <cstring>

namespace tallamor {

namespace {
// How often the output is fed and the end looked for while playing.
constexpr int kPollMilliseconds = 5;
// The output's target latency: small, so that a sound starts at once. More
// than this is written at once; the server keeps it all.
constexpr int kBufferMilliseconds = 40;
// The time from handing the sound over to hearing its first sample.
constexpr qint64 kOutputLatencyMicroseconds = 10000;
// Silence played after the sound, so that the output ends on silence; an
// output whose sound has ended is stopped after this.
constexpr int kTailMilliseconds = 200;
}  // namespace

PcmPlayback::PcmPlayback(QObject* parent) : QObject(parent) {
  feed_timer_.setInterval(kPollMilliseconds);
  feed_timer_.setTimerType(Qt::PreciseTimer);
  connect(&feed_timer_, &QTimer::timeout, this, &PcmPlayback::poll);
}

PcmPlayback::~PcmPlayback() { stop(); }

bool PcmPlayback::start(const PcmSound& sound) {
  stop();
  if (sound.empty() || sound.channels <= 0 || sound.sample_rate <= 0) return false;
  const QAudioDevice device = QMediaDevices::defaultAudioOutput();
  if (device.isNull()) return false;
  QAudioFormat format;
  format.setSampleRate(sound.sample_rate);
  format.setChannelCount(sound.channels);
  format.setSampleFormat(QAudioFormat::Int16);
  if (!device.isFormatSupported(format)) return false;

  const qsizetype sound_bytes = static_cast<qsizetype>(sound.samples.size() * sizeof(std::int16_t));
  const qsizetype tail_bytes = format.bytesForDuration(qint64{kTailMilliseconds} * 1000);
  data_.fill('\0', sound_bytes + tail_bytes);
  std::memcpy(data_.data(), sound.samples.data(), static_cast<size_t>(sound_bytes));
  written_ = 0;
  end_us_ = sound.duration_us();

  sink_ = new QAudioSink(device, format, this);
  sink_->setBufferSize(format.bytesForDuration(qint64{kBufferMilliseconds} * 1000));
  output_ = sink_->start();
  if (output_ == nullptr || sink_->error() != QAudio::NoError) {
    stop();
    return false;
  }
  started_.start();
  const qint64 took = output_->write(data_.constData(), data_.size());
  if (took > 0) written_ = took;
  poll();
  if (sink_ != nullptr) feed_timer_.start();
  return sink_ != nullptr;
}

void PcmPlayback::stop() {
  feed_timer_.stop();
  if (sink_ == nullptr) return;
  QAudioSink* sink = sink_;
  sink_ = nullptr;
  output_ = nullptr;
  data_.clear();
  written_ = 0;
  // Deleting an output handles pending events, so it is left to the event
  // loop rather than done in the middle of a caller's work.
  sink->stop();
  sink->deleteLater();
}

void PcmPlayback::retire(QAudioSink* sink) {
  QTimer::singleShot(kTailMilliseconds, sink, [sink] {
    sink->stop();
    sink->deleteLater();
  });
}

void PcmPlayback::poll() {
  if (sink_ == nullptr) return;
  const QAudio::Error error = sink_->error();
  if (error == QAudio::OpenError || error == QAudio::FatalError) {
    finish();
    return;
  }
  while (written_ < data_.size()) {
    const qsizetype room = sink_->bytesFree();
    if (room <= 0) break;
    const qsizetype n = std::min(room, data_.size() - written_);
    const qint64 took = output_->write(data_.constData() + written_, n);
    if (took <= 0) break;
    written_ += took;
  }
  if (started_.nsecsElapsed() / 1000 >= end_us_ + kOutputLatencyMicroseconds) finish();
}

void PcmPlayback::finish() {
  feed_timer_.stop();
  QAudioSink* sink = sink_;
  sink_ = nullptr;
  output_ = nullptr;
  data_.clear();
  written_ = 0;
  // The output still plays the last samples it holds and the silent tail.
  if (sink != nullptr) retire(sink);
  emit finished();
}

}  // namespace tallamor
