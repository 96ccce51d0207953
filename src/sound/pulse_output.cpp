#include "sound/pulse_output.h"

#include <QIODevice>
#include <pulse/context.h>
#include <pulse/operation.h>
#include <pulse/stream.h>
#include <pulse/thread-mainloop.h>
#include <pulse/timeval.h>

#include <atomic>
#include <memory>

namespace tallamor {
namespace {

// How long the server is given to accept a connection or a stream.
constexpr int kAnswerMilliseconds = 3000;

// The module's one connection to the server and the thread that serves it.
// Both live as long as the process: streams may be stopped while static
// objects are destroyed.
class PulseConnection {
 public:
  static PulseConnection& instance() {
    static auto* connection = new PulseConnection;
    return *connection;
  }

  pa_threaded_mainloop* loop() const { return loop_; }

  // With the loop locked: the connected context, connecting anew when there
  // is none or the one before has failed. Null when no server answers.
  pa_context* ready_context() {
    if (context_ != nullptr && pa_context_get_state(context_) == PA_CONTEXT_READY) return context_;
    drop_context();
    context_ = pa_context_new(pa_threaded_mainloop_get_api(loop_), "Tallamor");
    if (context_ == nullptr) return nullptr;
    pa_context_set_state_callback(context_, &PulseConnection::wake, loop_);
    if (pa_context_connect(context_, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0) {
      drop_context();
      return nullptr;
    }
    wait_until([this] {
      const pa_context_state_t state = pa_context_get_state(context_);
      return state == PA_CONTEXT_READY || !PA_CONTEXT_IS_GOOD(state);
    });
    if (pa_context_get_state(context_) != PA_CONTEXT_READY) {
      drop_context();
      return nullptr;
    }
    return context_;
  }

  // With the loop locked: waits until done() holds or the server has had
  // its time to answer. The loop's thread wakes the waiter at each change.
  template <typename Done>
  bool wait_until(Done done) {
    struct Alarm {
      pa_threaded_mainloop* loop;
      bool rang = false;
    } alarm{loop_};
    pa_mainloop_api* api = pa_threaded_mainloop_get_api(loop_);
    timeval when{};
    pa_gettimeofday(&when);
    pa_timeval_add(&when, pa_usec_t{kAnswerMilliseconds} * PA_USEC_PER_MSEC);
    pa_time_event* event = api->time_new(
        api, &when,
        [](pa_mainloop_api*, pa_time_event*, const timeval*, void* data) {
          auto* ringing = static_cast<Alarm*>(data);
          ringing->rang = true;
          pa_threaded_mainloop_signal(ringing->loop, 0);
        },
        &alarm);
    while (!done() && !alarm.rang) pa_threaded_mainloop_wait(loop_);
    api->time_free(event);
    return done();
  }

  static void wake(pa_context*, void* loop) { pa_threaded_mainloop_signal(static_cast<pa_threaded_mainloop*>(loop), 0); }

 private:
  PulseConnection() {
    loop_ = pa_threaded_mainloop_new();
    if (loop_ != nullptr && pa_threaded_mainloop_start(loop_) < 0) {
      pa_threaded_mainloop_free(loop_);
      loop_ = nullptr;
    }
  }

  void drop_context() {
    if (context_ == nullptr) return;
    pa_context_set_state_callback(context_, nullptr, nullptr);
    pa_context_disconnect(context_);
    pa_context_unref(context_);
    context_ = nullptr;
  }

  pa_threaded_mainloop* loop_ = nullptr;
  pa_context* context_ = nullptr;
};

// Holds the connection's loop locked: every libpulse call made outside the
// loop's thread is made so. The lock may be taken again by its holder.
class LoopLock {
 public:
  LoopLock() : loop_(PulseConnection::instance().loop()) { pa_threaded_mainloop_lock(loop_); }
  ~LoopLock() { pa_threaded_mainloop_unlock(loop_); }
  LoopLock(const LoopLock&) = delete;
  LoopLock& operator=(const LoopLock&) = delete;

 private:
  pa_threaded_mainloop* loop_;
};

class PulseOutput;

// What a user of the output writes to: each write goes to the server at once.
class OutputWriter final : public QIODevice {
 public:
  OutputWriter(PulseOutput* output, QObject* parent) : QIODevice(parent), output_(output) {}

 protected:
  qint64 readData(char*, qint64) override { return -1; }
  qint64 writeData(const char* data, qint64 bytes) override;

 private:
  PulseOutput* output_;
};

class PulseOutput final : public QObject, public AudioStream {
 public:
  PulseOutput(int sample_rate, int channels, QObject* parent)
      : QObject(parent), rate_(sample_rate), frame_(channels * 2), writer_(new OutputWriter(this, this)) {
    writer_->open(QIODevice::WriteOnly | QIODevice::Unbuffered);
  }
  ~PulseOutput() override { stop(); }

  // With the loop locked: connects the stream and waits until it can play.
  bool connect_stream(pa_context* context, const pa_sample_spec& spec, int buffer_bytes) {
    stream_ = pa_stream_new(context, "Tallamor", &spec, nullptr);
    if (stream_ == nullptr) return false;
    pa_stream_set_state_callback(stream_, &PulseOutput::state_changed, this);
    pa_buffer_attr buffer{};
    buffer.maxlength = static_cast<uint32_t>(-1);
    buffer.tlength = buffer_bytes > 0 ? static_cast<uint32_t>(buffer_bytes) : static_cast<uint32_t>(-1);
    buffer.prebuf = static_cast<uint32_t>(-1);
    buffer.minreq = static_cast<uint32_t>(-1);
    buffer.fragsize = static_cast<uint32_t>(-1);
    const auto flags = static_cast<pa_stream_flags_t>(PA_STREAM_ADJUST_LATENCY | PA_STREAM_AUTO_TIMING_UPDATE);
    if (pa_stream_connect_playback(stream_, nullptr, &buffer, flags, nullptr, nullptr) < 0) return false;
    PulseConnection::instance().wait_until([this] {
      const pa_stream_state_t state = pa_stream_get_state(stream_);
      return state == PA_STREAM_READY || !PA_STREAM_IS_GOOD(state);
    });
    return pa_stream_get_state(stream_) == PA_STREAM_READY;
  }

  qint64 write(const char* data, qint64 bytes) {
    const LoopLock lock;
    if (stream_ == nullptr || pa_stream_get_state(stream_) != PA_STREAM_READY) return -1;
    if (pa_stream_write(stream_, data, static_cast<size_t>(bytes), nullptr, 0, PA_SEEK_RELATIVE) < 0) return -1;
    return bytes;
  }

  QIODevice* io() const override { return writer_; }
  bool failed() const override { return failed_.load(); }
  int bytes_per_frame() const override { return frame_; }
  int sample_rate() const override { return rate_; }

  // What the server has taken from the stream, less what the device still
  // holds, as of the server's last report; a new report is asked for at each
  // call, so the figure trails the truth by a report's round trip.
  qint64 processed_us() const override {
    const LoopLock lock;
    if (stream_ == nullptr || pa_stream_get_state(stream_) != PA_STREAM_READY) return 0;
    if (timing_request_ != nullptr && pa_operation_get_state(timing_request_) != PA_OPERATION_RUNNING) {
      pa_operation_unref(timing_request_);
      timing_request_ = nullptr;
    }
    if (timing_request_ == nullptr) timing_request_ = pa_stream_update_timing_info(stream_, nullptr, nullptr);
    pa_usec_t played = 0;
    if (pa_stream_get_time(stream_, &played) < 0) return 0;
    return static_cast<qint64>(played);
  }

  void stop() override {
    const LoopLock lock;
    if (timing_request_ != nullptr) {
      pa_operation_unref(timing_request_);
      timing_request_ = nullptr;
    }
    if (stream_ == nullptr) return;
    pa_stream_set_state_callback(stream_, nullptr, nullptr);
    pa_stream_disconnect(stream_);
    pa_stream_unref(stream_);
    stream_ = nullptr;
  }

  QObject* object() override { return this; }

 private:
  // On the loop's thread.
  static void state_changed(pa_stream* stream, void* data) {
    auto* output = static_cast<PulseOutput*>(data);
    const pa_stream_state_t state = pa_stream_get_state(stream);
    if (state == PA_STREAM_FAILED || state == PA_STREAM_TERMINATED) output->failed_ = true;
    pa_threaded_mainloop_signal(PulseConnection::instance().loop(), 0);
  }

  const int rate_;
  const int frame_;
  OutputWriter* writer_;
  pa_stream* stream_ = nullptr;
  mutable pa_operation* timing_request_ = nullptr;
  std::atomic<bool> failed_{false};
};

qint64 OutputWriter::writeData(const char* data, qint64 bytes) { return output_->write(data, bytes); }

}  // namespace

AudioStream* open_pulse_output(const AudioStreamRequest& request, QObject* parent) {
  if (request.input || request.sample_rate <= 0 || request.channels <= 0 || request.channels > PA_CHANNELS_MAX)
    return nullptr;
  const pa_sample_spec spec{PA_SAMPLE_S16LE, static_cast<uint32_t>(request.sample_rate),
                            static_cast<uint8_t>(request.channels)};
  if (pa_sample_spec_valid(&spec) == 0) return nullptr;
  PulseConnection& connection = PulseConnection::instance();
  if (connection.loop() == nullptr) return nullptr;
  auto output = std::make_unique<PulseOutput>(request.sample_rate, request.channels, parent);
  const LoopLock lock;
  pa_context* context = connection.ready_context();
  if (context == nullptr || !output->connect_stream(context, spec, request.buffer_bytes)) return nullptr;
  return output.release();
}

}  // namespace tallamor
