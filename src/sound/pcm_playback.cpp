#include "sound/pcm_playback.h"

#include <QIODevice>

#include <algorithm>
#include <cstring>

#include "sound/audio_stream.h"

namespace tallamor {

namespace {
// How often the output is fed and the end looked for while playing.
constexpr int kPollMilliseconds = 5;
// The output's target latency: small, so that a sound starts at once.
constexpr int kBufferMilliseconds = 40;
// How far ahead of the playing position the sound is handed over. The
// server keeps more than the target latency when it is given more.
constexpr qint64 kAheadMilliseconds = 2000;
// How long past its length a sound is given to be reported played: an
// output whose server reports nothing is taken as done by then.
constexpr qint64 kEndLimitMicroseconds = 2500000;
// How often a retired output is asked whether it has played its sound, and
// how long it is given at most beyond the silent tail.
constexpr int kRetireCheckMilliseconds = 20;
constexpr qint64 kRetireLimitMilliseconds = 2500;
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

bool PcmPlayback::start(const PcmSound& sound, bool more_coming) {
  stop();
  if ((sound.empty() && !more_coming) || sound.channels <= 0 || sound.sample_rate <= 0) return false;
  bytes_per_second_ = qint64{sound.sample_rate} * sound.channels * qint64{sizeof(std::int16_t)};
  data_.clear();
  written_ = 0;
  sound_bytes_ = 0;
  input_complete_ = false;
  append(sound.samples.data(), sound.samples.size());
  if (!more_coming) end_input();

  AudioStreamRequest request;
  request.sample_rate = sound.sample_rate;
  request.channels = sound.channels;
  request.buffer_bytes = static_cast<int>(bytes_per_second_ * kBufferMilliseconds / 1000);
  sink_ = open_audio_stream(request);
  if (sink_ == nullptr) {
    data_.clear();
    input_complete_ = true;
    return false;
  }
  output_ = sink_->io();
  started_.start();
  poll();
  if (sink_ != nullptr) feed_timer_.start();
  return sink_ != nullptr;
}

void PcmPlayback::append(const std::int16_t* samples, size_t count) {
  if (input_complete_ || count == 0) return;
  const qsizetype bytes = static_cast<qsizetype>(count * sizeof(std::int16_t));
  data_.append(reinterpret_cast<const char*>(samples), bytes);
  sound_bytes_ += bytes;
}

void PcmPlayback::end_input() {
  if (input_complete_) return;
  input_complete_ = true;
  const qsizetype frame = static_cast<qsizetype>(std::max<qint64>(1, bytes_per_second_ / 1000));
  data_.append(QByteArray(frame * kTailMilliseconds, '\0'));
}

qint64 PcmPlayback::sound_us_handed_over() const {
  return bytes_per_second_ > 0 ? sound_bytes_ * 1000000 / bytes_per_second_ : 0;
}

qint64 PcmPlayback::length_ms() const {
  return bytes_per_second_ > 0 ? sound_bytes_ * 1000 / bytes_per_second_ : 0;
}

void PcmPlayback::stop() {
  feed_timer_.stop();
  if (sink_ == nullptr) return;
  AudioStream* sink = sink_;
  sink_ = nullptr;
  output_ = nullptr;
  data_.clear();
  written_ = 0;
  end_audio_stream(sink);
}

void PcmPlayback::retire(AudioStream* sink, qint64 handed_over_us) {
  // The output plays its silent tail before it is stopped, so that the
  // sound ends on silence; one that has not reported the sound played (it
  // was taken as done by the limit) plays on until it does, within a bound.
  auto* waiting = new QTimer(sink->object());
  waiting->setInterval(kRetireCheckMilliseconds);
  QElapsedTimer since;
  since.start();
  QObject::connect(waiting, &QTimer::timeout, sink->object(), [sink, waiting, since, handed_over_us] {
    const qint64 waited = since.elapsed();
    const bool played = sink->processed_us() >= handed_over_us;
    if (waited < kTailMilliseconds || (!played && waited < kRetireLimitMilliseconds)) return;
    waiting->stop();
    end_audio_stream(sink);
  });
  waiting->start();
}

void PcmPlayback::poll() {
  if (sink_ == nullptr) return;
  if (sink_->failed()) {
    finish();
    return;
  }
  const qint64 elapsed_us = started_.nsecsElapsed() / 1000;
  const qsizetype wanted = std::min<qsizetype>(
      data_.size(), static_cast<qsizetype>((elapsed_us / 1000 + kAheadMilliseconds) * bytes_per_second_ / 1000));
  const qsizetype frame = sink_->bytes_per_frame();
  const qsizetype until = wanted - (wanted - written_) % std::max<qsizetype>(1, frame);
  if (until > written_) {
    const qint64 took = output_->write(data_.constData() + written_, until - written_);
    if (took > 0) written_ += took;
  }
  if (!input_complete_) return;
  // The sound has ended when the server reports all of it played (heard,
  // not merely handed over: an output that began to sound late ends late).
  // Nothing can have been played for longer than the output has run, so the
  // server is not asked before the sound's length has passed.
  const qint64 sound_us = sound_us_handed_over();
  if (elapsed_us < sound_us) return;
  if (sink_->processed_us() >= sound_us || elapsed_us >= sound_us + kEndLimitMicroseconds) finish();
}

void PcmPlayback::finish() {
  feed_timer_.stop();
  AudioStream* sink = sink_;
  sink_ = nullptr;
  output_ = nullptr;
  data_.clear();
  written_ = 0;
  // The output still plays the last samples it holds and the silent tail;
  // those are all written by now, as they lie within the part handed over
  // ahead of time.
  if (sink != nullptr) retire(sink, sound_us_handed_over());
  emit finished();
}

}  // namespace tallamor
