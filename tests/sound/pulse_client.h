#pragma once
// libpulse's own calls, for tests that drive the audio server directly with
// a mainloop and context of their own. They are resolved in the process as
// the audio engine resolves them, so the audio module's stand-ins answer for
// the calls they cover.
#include <dlfcn.h>
#include <pulse/context.h>
#include <pulse/thread-mainloop.h>

namespace tallamor::test {

template <typename Function>
Function pulse(const char* name) {
  return reinterpret_cast<Function>(dlsym(RTLD_DEFAULT, name));
}

struct PulseCalls {
  decltype(&pa_threaded_mainloop_new) loop_new = pulse<decltype(loop_new)>("pa_threaded_mainloop_new");
  decltype(&pa_threaded_mainloop_get_api) loop_get_api =
      pulse<decltype(loop_get_api)>("pa_threaded_mainloop_get_api");
  decltype(&pa_threaded_mainloop_start) loop_start = pulse<decltype(loop_start)>("pa_threaded_mainloop_start");
  decltype(&pa_threaded_mainloop_lock) loop_lock = pulse<decltype(loop_lock)>("pa_threaded_mainloop_lock");
  decltype(&pa_threaded_mainloop_unlock) loop_unlock = pulse<decltype(loop_unlock)>("pa_threaded_mainloop_unlock");
  decltype(&pa_threaded_mainloop_wait) loop_wait = pulse<decltype(loop_wait)>("pa_threaded_mainloop_wait");
  decltype(&pa_threaded_mainloop_signal) loop_signal = pulse<decltype(loop_signal)>("pa_threaded_mainloop_signal");
  decltype(&pa_threaded_mainloop_stop) loop_stop = pulse<decltype(loop_stop)>("pa_threaded_mainloop_stop");
  decltype(&pa_threaded_mainloop_free) loop_free = pulse<decltype(loop_free)>("pa_threaded_mainloop_free");
  decltype(&pa_context_new) context_new = pulse<decltype(context_new)>("pa_context_new");
  decltype(&pa_context_connect) context_connect = pulse<decltype(context_connect)>("pa_context_connect");
  decltype(&pa_context_get_state) context_state = pulse<decltype(context_state)>("pa_context_get_state");
  decltype(&pa_context_set_state_callback) context_on_state =
      pulse<decltype(context_on_state)>("pa_context_set_state_callback");
  decltype(&pa_context_disconnect) context_disconnect = pulse<decltype(context_disconnect)>("pa_context_disconnect");
  decltype(&pa_context_unref) context_unref = pulse<decltype(context_unref)>("pa_context_unref");

  // True when libpulse is in the process and every call was found.
  bool complete() const {
    return loop_new && loop_get_api && loop_start && loop_lock && loop_unlock && loop_wait && loop_signal &&
           loop_stop && loop_free && context_new && context_connect && context_state && context_on_state &&
           context_disconnect && context_unref;
  }

  // Wakes a thread waiting on the loop given as the callback's data.
  static void wake_loop(pa_context*, void* loop) {
    pulse<decltype(&pa_threaded_mainloop_signal)>("pa_threaded_mainloop_signal")(
        static_cast<pa_threaded_mainloop*>(loop), 0);
  }

  // Connects the context to the default server and waits, holding the
  // loop's lock, until it is ready; false when it cannot be.
  bool connect_and_wait(pa_threaded_mainloop* loop, pa_context* context) const {
    context_on_state(context, &wake_loop, loop);
    if (context_connect(context, nullptr, PA_CONTEXT_NOFLAGS, nullptr) < 0) return false;
    for (;;) {
      const pa_context_state_t state = context_state(context);
      if (state == PA_CONTEXT_READY) return true;
      if (!PA_CONTEXT_IS_GOOD(state)) return false;
      loop_wait(loop);
    }
  }
};

}  // namespace tallamor::test
