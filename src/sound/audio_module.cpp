// The audio module: the output straight to the audio server (pulse_output.h),
// the input through Qt Multimedia. Built as libtallamor_audio.so, beside the
// program, and opened when sound is first needed (see audio_stream.h).
#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSource>
#include <QMediaDevices>
#include <QObject>
#include <QThread>
#include <dlfcn.h>
#include <pulse/context.h>
#include <pulse/stream.h>
#include <pulse/thread-mainloop.h>

#include <cstring>
#include <map>
#include <mutex>
#include <set>

#include "sound/audio_stream.h"
#include "sound/pulse_output.h"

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
  qint64 processed_us() const override { return device_->processedUSecs(); }
  void stop() override { device_->stop(); }
  QObject* object() override { return this; }

 private:
  Device* device_;
  QIODevice* io_;
};

template <typename Device>
AudioStream* start_stream(const QAudioDevice& device, const QAudioFormat& format, QObject* parent) {
  auto* stream_device = new Device(device, format);
  QIODevice* io = stream_device->start();
  if (io == nullptr || stream_device->error() != QAudio::NoError) {
    delete stream_device;
    return nullptr;
  }
  return new QtAudioStream<Device>(stream_device, io, parent);
}

}  // namespace
}  // namespace tallamor

namespace tallamor {
namespace {
void reconnect_if_given_up();
void note_context_maker(const pa_context* context, const void* caller);
}  // namespace
}  // namespace tallamor

extern "C" __attribute__((visibility("default"))) tallamor::AudioStream* tallamor_open_audio_stream(
    const tallamor::AudioStreamRequest& request, QObject* parent) {
  using namespace tallamor;
  if (!request.input) return open_pulse_output(request, parent);
  reconnect_if_given_up();
  const QAudioDevice device = QMediaDevices::defaultAudioInput();
  if (device.isNull() || request.channels <= 0) return nullptr;
  QAudioFormat format;
  int rate = request.sample_rate;
  if (rate <= 0) rate = device.preferredFormat().sampleRate();
  if (rate <= 0) rate = kFallbackInputRate;
  format.setSampleRate(rate);
  format.setChannelCount(request.channels);
  format.setSampleFormat(QAudioFormat::Int16);
  if (!device.isFormatSupported(format)) return nullptr;
  return start_stream<QAudioSource>(device, format, parent);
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
  tallamor::note_context_maker(context, __builtin_return_address(0));
  return context;
}

pa_context* pa_context_new_with_proplist(pa_mainloop_api* api, const char* name, const pa_proplist* properties) {
  static const auto real =
      tallamor::libpulse_next<pa_context* (*)(pa_mainloop_api*, const char*, const pa_proplist*)>(
          "pa_context_new_with_proplist");
  pa_context* context = real(api, name, properties);
  tallamor::note_context(context, api);
  tallamor::note_context_maker(context, __builtin_return_address(0));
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

// Reconnection to an audio server that has come back.
//
// Qt 6.4's PulseAudio engines (Qt Multimedia keeps two: one for the device
// lists, one for the streams) connect to the server when sound is first
// wanted and, after losing the connection, try again three seconds later.
// But when an attempt fails at once, because no server is there at all (its
// socket is gone, as when it was never started or has been stopped), an
// engine gives up for good: every output and input then fails until the
// program is restarted. The calls below note each engine's attempts (an
// engine is the object of class QPulseAudioEngine to which the state of a
// connection made by Qt Multimedia is reported); before a stream is opened,
// every engine whose last attempt failed at once is made to try again (its
// own slot "prepare", as its retry timer would), so that a server that is
// back is used at once.
namespace tallamor {
namespace {

struct ServerEngines {
  std::mutex mutex;
  // The connection each engine is making, and the engines that gave up.
  std::map<const pa_context*, QObject*> engine_of_context;
  std::set<QObject*> given_up;
  // Contexts made by Qt Multimedia's own code.
  std::set<const pa_context*> made_by_qt;
};

ServerEngines& server_engines() {
  // Never destroyed, like the tables above.
  static auto* engines = new ServerEngines;
  return *engines;
}

void note_context_maker(const pa_context* context, const void* caller) {
  Dl_info where{};
  const bool by_qt = dladdr(caller, &where) != 0 && where.dli_fname != nullptr &&
                     std::strstr(where.dli_fname, "libQt6Multimedia") != nullptr;
  ServerEngines& engines = server_engines();
  const std::lock_guard guard(engines.mutex);
  engines.engine_of_context.erase(context);
  if (by_qt)
    engines.made_by_qt.insert(context);
  else
    engines.made_by_qt.erase(context);
}

// The engines' slots run on the thread they live on, like their timers.
void reconnect_if_given_up() {
  std::set<QObject*> retry;
  {
    ServerEngines& engines = server_engines();
    const std::lock_guard guard(engines.mutex);
    retry.swap(engines.given_up);
  }
  for (QObject* engine : retry) {
    if (engine->thread() == QThread::currentThread())
      QMetaObject::invokeMethod(engine, "prepare", Qt::DirectConnection);
  }
}

}  // namespace
}  // namespace tallamor

extern "C" {

void pa_context_set_state_callback(pa_context* context, pa_context_notify_cb_t callback, void* userdata) {
  using namespace tallamor;
  static const auto real =
      libpulse_next<void (*)(pa_context*, pa_context_notify_cb_t, void*)>("pa_context_set_state_callback");
  real(context, callback, userdata);
  ServerEngines& engines = server_engines();
  const std::lock_guard guard(engines.mutex);
  // Only a context that Qt Multimedia's code made can be an engine's, and an
  // engine sets its state callback with itself as the data.
  if (userdata == nullptr || engines.made_by_qt.count(context) == 0) return;
  auto* object = static_cast<QObject*>(userdata);
  if (std::strcmp(object->metaObject()->className(), "QPulseAudioEngine") != 0) return;
  engines.engine_of_context[context] = object;
}

int pa_context_connect(pa_context* context, const char* server, pa_context_flags_t flags,
                       const pa_spawn_api* api) {
  using namespace tallamor;
  static const auto real =
      libpulse_next<int (*)(pa_context*, const char*, pa_context_flags_t, const pa_spawn_api*)>(
          "pa_context_connect");
  const int result = real(context, server, flags, api);
  ServerEngines& engines = server_engines();
  const std::lock_guard guard(engines.mutex);
  const auto engine = engines.engine_of_context.find(context);
  if (engine != engines.engine_of_context.end()) {
    if (result < 0)
      engines.given_up.insert(engine->second);
    else
      engines.given_up.erase(engine->second);
  }
  return result;
}

}  // extern "C"
