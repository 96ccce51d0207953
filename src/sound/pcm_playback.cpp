#include "sound/pcm_playback.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>
#include <dlfcn.h>
#include <pulse/context.h>
#include <pulse/thread-mainloop.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <mutex>

namespace tallamor {

namespace {
// How often the output is fed and the end looked for while playing.
constexpr int kPollMilliseconds = 5;
// The output's target latency: small, so that a sound starts at once.
constexpr int kBufferMilliseconds = 40;
// How far ahead of the playing position the sound is handed over. The
// server keeps more than the target latency when it is given more.
constexpr qint64 kAheadMilliseconds = 2000;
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

bool PcmPlayback::start(const PcmSound& sound, bool more_coming) {
  stop();
  if ((sound.empty() && !more_coming) || sound.channels <= 0 || sound.sample_rate <= 0) return false;
  const QAudioDevice device = QMediaDevices::defaultAudioOutput();
  if (device.isNull()) return false;
  QAudioFormat format;
  format.setSampleRate(sound.sample_rate);
  format.setChannelCount(sound.channels);
  format.setSampleFormat(QAudioFormat::Int16);
  if (!device.isFormatSupported(format)) return false;

  bytes_per_second_ = format.bytesForDuration(1000000);
  data_.clear();
  written_ = 0;
  sound_bytes_ = 0;
  input_complete_ = false;
  append(sound.samples.data(), sound.samples.size());
  if (!more_coming) end_input();

  sink_ = new QAudioSink(device, format, this);
  sink_->setBufferSize(format.bytesForDuration(qint64{kBufferMilliseconds} * 1000));
  output_ = sink_->start();
  if (output_ == nullptr || sink_->error() != QAudio::NoError) {
    stop();
    return false;
  }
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

qint64 PcmPlayback::length_ms() const {
  return bytes_per_second_ > 0 ? sound_bytes_ * 1000 / bytes_per_second_ : 0;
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
  const qint64 elapsed_us = started_.nsecsElapsed() / 1000;
  const qsizetype wanted = std::min<qsizetype>(
      data_.size(), static_cast<qsizetype>((elapsed_us / 1000 + kAheadMilliseconds) * bytes_per_second_ / 1000));
  const qsizetype frame = sink_->format().bytesPerFrame();
  const qsizetype until = wanted - (wanted - written_) % std::max<qsizetype>(1, frame);
  if (until > written_) {
    const qint64 took = output_->write(data_.constData() + written_, until - written_);
    if (took > 0) written_ += took;
  }
  if (!input_complete_) return;
  const qint64 sound_us = bytes_per_second_ > 0 ? sound_bytes_ * 1000000 / bytes_per_second_ : 0;
  if (elapsed_us >= sound_us + kOutputLatencyMicroseconds) finish();
}

void PcmPlayback::finish() {
  feed_timer_.stop();
  QAudioSink* sink = sink_;
  sink_ = nullptr;
  output_ = nullptr;
  data_.clear();
  written_ = 0;
  // The output still plays the last samples it holds and the silent tail;
  // those are all written by now, as they lie within the part handed over
  // ahead of time.
  if (sink != nullptr) retire(sink);
  emit finished();
}

}  // namespace tallamor

// Teardown of the audio server connection.
//
// Qt 6.4's PulseAudio engine disconnects and frees its context without
// holding the lock of the threaded mainloop that serves it; it does so as the
// process ends (and when the server goes away). The mainloop's thread, woken
// by the disconnection, then walks the very I/O events being freed, and every
// few dozen exits end in a libpulse assertion or a crash. The calls below
// stand in for libpulse's own (the executable's definitions come first): they
// note which threaded mainloop serves each context and make the
// disconnection and the last release of a context hold that mainloop's lock,
// as the libpulse documentation asks of every call from outside its thread.
// Calls from inside the mainloop's thread, or on contexts of other mainloops,
// go through unchanged.
namespace tallamor {
namespace {

struct ServerLoops {
  std::mutex mutex;
  std::map<const pa_mainloop_api*, pa_threaded_mainloop*> loop_of_api;
  std::map<const pa_context*, pa_threaded_mainloop*> loop_of_context;
};

ServerLoops& server_loops() {
  // Never destroyed: the engine tears down while static objects are destroyed.
  static auto* loops = new ServerLoops;
  return *loops;
}

// libpulse's definition of `name`, the one these calls stand in for.
template <typename Function>
Function libpulse_next(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_NEXT, name));
}

void note_context(const pa_context* context, const pa_mainloop_api* api) {
  if (context == nullptr) return;
  ServerLoops& loops = server_loops();
  const std::lock_guard guard(loops.mutex);
  const auto loop = loops.loop_of_api.find(api);
  if (loop == loops.loop_of_api.end())
    loops.loop_of_context.erase(context);
  else
    loops.loop_of_context[context] = loop->second;
}

template <typename Call>
void with_loop_locked(const pa_context* context, Call call) {
  static const auto in_thread =
      reinterpret_cast<int (*)(pa_threaded_mainloop*)>(dlsym(RTLD_DEFAULT, "pa_threaded_mainloop_in_thread"));
  static const auto lock =
      reinterpret_cast<void (*)(pa_threaded_mainloop*)>(dlsym(RTLD_DEFAULT, "pa_threaded_mainloop_lock"));
  static const auto unlock =
      reinterpret_cast<void (*)(pa_threaded_mainloop*)>(dlsym(RTLD_DEFAULT, "pa_threaded_mainloop_unlock"));
  pa_threaded_mainloop* loop = nullptr;
  {
    ServerLoops& loops = server_loops();
    const std::lock_guard guard(loops.mutex);
    const auto found = loops.loop_of_context.find(context);
    if (found != loops.loop_of_context.end()) loop = found->second;
  }
  if (loop == nullptr || in_thread == nullptr || lock == nullptr || unlock == nullptr || in_thread(loop) != 0) {
    call();
    return;
  }
  lock(loop);
  call();
  unlock(loop);
}

}  // namespace

}  // namespace tallamor

extern "C" {

pa_mainloop_api* pa_threaded_mainloop_get_api(pa_threaded_mainloop* loop) {
  static const auto real =
      tallamor::libpulse_next<pa_mainloop_api* (*)(pa_threaded_mainloop*)>("pa_threaded_mainloop_get_api");
  pa_mainloop_api* api = real(loop);
  tallamor::ServerLoops& loops = tallamor::server_loops();
  const std::lock_guard guard(loops.mutex);
  loops.loop_of_api[api] = loop;
  return api;
}

pa_context* pa_context_new(pa_mainloop_api* api, const char* name) {
  static const auto real =
      tallamor::libpulse_next<pa_context* (*)(pa_mainloop_api*, const char*)>("pa_context_new");
  pa_context* context = real(api, name);
  tallamor::note_context(context, api);
  return context;
}

pa_context* pa_context_new_with_proplist(pa_mainloop_api* api, const char* name, const pa_proplist* properties) {
  static const auto real =
      tallamor::libpulse_next<pa_context* (*)(pa_mainloop_api*, const char*, const pa_proplist*)>(
          "pa_context_new_with_proplist");
  pa_context* context = real(api, name, properties);
  tallamor::note_context(context, api);
  return context;
}

void pa_context_disconnect(pa_context* context) {
  static const auto real = tallamor::libpulse_next<void (*)(pa_context*)>("pa_context_disconnect");
  tallamor::with_loop_locked(context, [&] { real(context); });
}

void pa_context_unref(pa_context* context) {
  static const auto real = tallamor::libpulse_next<void (*)(pa_context*)>("pa_context_unref");
  tallamor::with_loop_locked(context, [&] { real(context); });
}

}  // extern "C"
