// The audio module: streams on the default devices through Qt Multimedia.
// Built as libtallamor_audio.so, beside the program, and opened when sound is
// first needed (see audio_stream.h).
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QAudioSource>
#include <QMediaDevices>
#include <QObject>
#include <dlfcn.h>
#include <pulse/context.h>
#include <pulse/thread-mainloop.h>

#include <map>
#include <mutex>

#include "sound/audio_stream.h"

namespace tallamor {
namespace {

// The rate recordings are made at when the input device names no preferred one.
constexpr int kFallbackInputRate = 22050;

template <typename Device>
class QtAudioStream final : public QObject, public AudioStream {
 public:
  QtAudioStream(Device* device, QIODevice* io, QObject* parent) : QObject(parent), device_(device), io_(io) {
    device_->setParent(this);
  }
  QIODevice* io() const override { return io_; }
  bool failed() const override {
    const QAudio::Error error = device_->error();
    return error == QAudio::OpenError || error == QAudio::FatalError;
  }
  int bytes_per_frame() const override { return device_->format().bytesPerFrame(); }
  int sample_rate() const override { return device_->format().sampleRate(); }
  void stop() override { device_->stop(); }
  QObject* object() override { return this; }

 private:
  Device* device_;
  QIODevice* io_;
};

template <typename Device>
AudioStream* start_stream(const QAudioDevice& device, const QAudioFormat& format, int buffer_bytes,
                          QObject* parent) {
  auto* stream_device = new Device(device, format);
  if (buffer_bytes > 0) stream_device->setBufferSize(buffer_bytes);
  QIODevice* io = stream_device->start();
  if (io == nullptr || stream_device->error() != QAudio::NoError) {
    delete stream_device;
    return nullptr;
  }
  return new QtAudioStream<Device>(stream_device, io, parent);
}

}  // namespace
}  // namespace tallamor

extern "C" __attribute__((visibility("default"))) tallamor::AudioStream* tallamor_open_audio_stream(
    const tallamor::AudioStreamRequest& request, QObject* parent) {
  using namespace tallamor;
  const QAudioDevice device =
      request.input ? QMediaDevices::defaultAudioInput() : QMediaDevices::defaultAudioOutput();
  if (device.isNull() || request.channels <= 0) return nullptr;
  QAudioFormat format;
  int rate = request.sample_rate;
  if (rate <= 0) rate = request.input ? device.preferredFormat().sampleRate() : 0;
  if (rate <= 0) rate = kFallbackInputRate;
  format.setSampleRate(rate);
  format.setChannelCount(request.channels);
  format.setSampleFormat(QAudioFormat::Int16);
  if (!device.isFormatSupported(format)) return nullptr;
  if (request.input) return start_stream<QAudioSource>(device, format, 0, parent);
  return start_stream<QAudioSink>(device, format, request.buffer_bytes, parent);
}

// Teardown of the audio server connection.
//
// Qt 6.4's PulseAudio engine disconnects and frees its context without
// holding the lock of the threaded mainloop that serves it; it does so as the
// process ends (and when the server goes away). The mainloop's thread, woken
// by the disconnection, then walks the very I/O events being freed, and every
// few dozen exits end in a libpulse assertion or a crash. The calls below
// stand in for libpulse's own (this module comes before libpulse in the
// order Qt Multimedia's calls are looked up in, whether the module is linked
// or opened; libpulse is reached from here through RTLD_NEXT): they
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
      reinterpret_cast<int (*)(pa_threaded_mainloop*)>(dlsym(RTLD_NEXT, "pa_threaded_mainloop_in_thread"));
  static const auto lock =
      reinterpret_cast<void (*)(pa_threaded_mainloop*)>(dlsym(RTLD_NEXT, "pa_threaded_mainloop_lock"));
  static const auto unlock =
      reinterpret_cast<void (*)(pa_threaded_mainloop*)>(dlsym(RTLD_NEXT, "pa_threaded_mainloop_unlock"));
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
