// Start-up of the window program against the bare Qt Widgets floor: wall
// time from exec to the top-level window being mapped, and the peak resident
// memory of the process. Needs an X server in DISPLAY with no window manager
// (run.sh starts a private Xvfb).
#include <X11/Xlib.h>
#include <benchmark/benchmark.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <optional>

#include "tests/e2e/close_request.h"

namespace {

struct Launch {
  double secondsToMap = 0;
  long peakResidentKiB = 0;
};

// Waits for the first top-level window to be mapped; nullopt after 20 s.
std::optional<Window> AwaitTopLevelMap(Display* display) {
  pollfd connection{ConnectionNumber(display), POLLIN, 0};
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (std::chrono::steady_clock::now() < deadline) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      if (event.type == MapNotify && !event.xmap.override_redirect) return event.xmap.window;
    }
    poll(&connection, 1, 100);
  }
  return std::nullopt;
}


std::optional<Launch> LaunchUntilMapped(Display* display, const char* program) {
  XSync(display, True);  // forget events of earlier runs
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    execl(program, program, static_cast<char*>(nullptr));
    _exit(127);
  }
  const std::optional<Window> window = AwaitTopLevelMap(display);
  const auto mapped = std::chrono::steady_clock::now();
  if (window) veltrano::RequestClose(display, *window);
  else kill(child, SIGKILL);

  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  if (!window) return std::nullopt;
  return Launch{std::chrono::duration<double>(mapped - start).count(), usage.ru_maxrss};
}

void StartUntilMapped(benchmark::State& state, const char* program) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    state.SkipWithError("no X display: run under bench/startup/run.sh");
    return;
  }
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  double peakResidentKiB = 0;
  for (auto _ : state) {
    const std::optional<Launch> launch = LaunchUntilMapped(display, program);
    if (!launch) {
      state.SkipWithError("the program mapped no window within 20 s");
      break;
    }
    state.SetIterationTime(launch->secondsToMap);
    peakResidentKiB += static_cast<double>(launch->peakResidentKiB);
  }
  state.counters["peak_RSS_KiB"] =
      benchmark::Counter(peakResidentKiB, benchmark::Counter::kAvgIterations);
  XCloseDisplay(display);
}

}  // namespace

BENCHMARK_CAPTURE(StartUntilMapped, veltrano, VELTRANO_PROGRAM)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
BENCHMARK_CAPTURE(StartUntilMapped, bare_qt_window, BARE_WINDOW_PROGRAM)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

BENCHMARK_MAIN();
