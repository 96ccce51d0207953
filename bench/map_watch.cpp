// Helper of bench/startup.sh: starts a program and reports, from outside it,
// how long it took until its first window was mapped on the X display.
//
//   map_watch PROGRAM [ARGS...]
//
// Prints "mapped <milliseconds>", measured from just before the program was
// started to the first MapNotify on the root window (with a reparenting
// window manager, the frame of the program's first window), then kills the
// program. Also prints "cpu <milliseconds>": the processor time the program's
// threads had used by then (from /proc/PID/task/*/schedstat), a figure that a
// busy machine disturbs far less than the wall-clock time. Exits 1 when
// nothing is mapped within 20 seconds.
#include <X11/Xlib.h>
#include <signal.h>
#include <sys/select.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

double milliseconds_since(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

// Processor time used so far by all threads of the process, in milliseconds.
double cpu_milliseconds(pid_t pid) {
  double total_ns = 0;
  std::error_code error;
  const std::filesystem::path tasks = "/proc/" + std::to_string(pid) + "/task";
  for (const auto& task : std::filesystem::directory_iterator(tasks, error)) {
    std::ifstream stat(task.path() / "schedstat");
    double on_cpu_ns = 0;
    if (stat >> on_cpu_ns) total_ns += on_cpu_ns;
  }
  return total_ns / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: map_watch PROGRAM [ARGS...]\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "map_watch: no X display\n");
    return 2;
  }
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  XSync(display, True);

  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    close(ConnectionNumber(display));
    execvp(argv[1], argv + 1);
    _exit(127);
  }
  if (child < 0) return 2;

  const int fd = ConnectionNumber(display);
  int rc = 1;
  while (milliseconds_since(start) < 20000) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == MapNotify) {
        std::printf("mapped %.1f\n", milliseconds_since(start));
        std::printf("cpu %.1f\n", cpu_milliseconds(child));
        rc = 0;
        break;
      }
    }
    if (rc == 0) break;
    fd_set readable;
    FD_ZERO(&readable);
    FD_SET(fd, &readable);
    timeval wait{0, 100000};
    select(fd + 1, &readable, nullptr, nullptr, &wait);
    int status = 0;
    if (waitpid(child, &status, WNOHANG) == child) {
      std::fprintf(stderr, "map_watch: the program ended before mapping a window\n");
      XCloseDisplay(display);
      return 1;
    }
  }
  kill(child, SIGKILL);
  waitpid(child, nullptr, 0);
  XCloseDisplay(display);
  std::fflush(stdout);
  return rc;
}
