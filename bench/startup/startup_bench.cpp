// Start-up of the window program against the bare Qt Widgets floor: wall
// time from exec to the first paint of the top-level window (its first
// damage report, XDamage), the time to its mapping beside it, and the peak
// resident memory of the process. Needs an X server in DISPLAY with no
// window manager (run.sh starts a private Xvfb).
#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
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
  double secondsToPaint = 0;
  double cpuSeconds = 0;  // user and system time of the whole run, to the exit
  long peakResidentKiB = 0;
};

struct TopLevel {
  Window window = None;
  std::chrono::steady_clock::time_point mapped;
  std::chrono::steady_clock::time_point painted;
};

// A window may be gone before its damage monitor is created.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }

// Waits for the first top-level window to be mapped and then drawn into;
// nullopt after 20 s. Each window the program creates gets a damage monitor
// at once, before it is mapped, so the first drawing is seen however soon it
// follows the mapping. Qt's windows have no background, so the server
// reports damage only when the program draws.
std::optional<TopLevel> AwaitFirstPaint(Display* display, int damageEventBase) {
  pollfd connection{ConnectionNumber(display), POLLIN, 0};
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  TopLevel top;
  while (std::chrono::steady_clock::now() < deadline) {
    while (XPending(display) > 0) {
      XEvent event;
      XNextEvent(display, &event);
      const auto now = std::chrono::steady_clock::now();
      if (event.type == CreateNotify && !event.xcreatewindow.override_redirect) {
        XDamageCreate(display, event.xcreatewindow.window, XDamageReportNonEmpty);
      } else if (event.type == MapNotify && !event.xmap.override_redirect && top.window == None) {
        top.window = event.xmap.window;
        top.mapped = now;
      } else if (event.type == damageEventBase + XDamageNotify) {
        const auto& damage = reinterpret_cast<const XDamageNotifyEvent&>(event);
        if (damage.drawable == top.window && top.window != None) {
          top.painted = now;
          return top;
        }
      }
    }
    poll(&connection, 1, 100);
  }
  return std::nullopt;
}

std::optional<Launch> LaunchUntilPainted(Display* display, int damageEventBase,
                                         const char* program) {
  XSync(display, True);  // forget events of earlier runs
  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child == 0) {
    execl(program, program, static_cast<char*>(nullptr));
    _exit(127);
  }
  const std::optional<TopLevel> top = AwaitFirstPaint(display, damageEventBase);
  if (top)
    veltrano::RequestClose(display, top->window);
  else
    kill(child, SIGKILL);

  int status = 0;
  rusage usage{};
  wait4(child, &status, 0, &usage);
  if (!top) return std::nullopt;
  using Seconds = std::chrono::duration<double>;
  const auto seconds = [](const timeval& t) {
    return static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_usec);
  };
  return Launch{Seconds(top->mapped - start).count(), Seconds(top->painted - start).count(),
                seconds(usage.ru_utime) + seconds(usage.ru_stime), usage.ru_maxrss};
}

void StartUntilPainted(benchmark::State& state, const char* program) {
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    state.SkipWithError("no X display: run under bench/startup/run.sh");
    return;
  }
  int damageEventBase = 0;
  int damageErrorBase = 0;
  if (!XDamageQueryExtension(display, &damageEventBase, &damageErrorBase)) {
    state.SkipWithError("the X server has no DAMAGE extension");
    XCloseDisplay(display);
    return;
  }
  XSetErrorHandler(IgnoreErrors);
  XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
  double peakResidentKiB = 0;
  double secondsToMap = 0;
  double cpuSeconds = 0;
  for (auto _ : state) {
    const std::optional<Launch> launch = LaunchUntilPainted(display, damageEventBase, program);
    if (!launch) {
      state.SkipWithError("the program painted no window within 20 s");
      break;
    }
    state.SetIterationTime(launch->secondsToPaint);
    secondsToMap += launch->secondsToMap;
    cpuSeconds += launch->cpuSeconds;
    peakResidentKiB += static_cast<double>(launch->peakResidentKiB);
  }
  state.counters["map_ms"] =
      benchmark::Counter(secondsToMap * 1e3, benchmark::Counter::kAvgIterations);
  state.counters["cpu_ms"] =
      benchmark::Counter(cpuSeconds * 1e3, benchmark::Counter::kAvgIterations);
  state.counters["peak_RSS_KiB"] =
      benchmark::Counter(peakResidentKiB, benchmark::Counter::kAvgIterations);
  XCloseDisplay(display);
}

}  // namespace

BENCHMARK_CAPTURE(StartUntilPainted, veltrano, VELTRANO_PROGRAM)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);
BENCHMARK_CAPTURE(StartUntilPainted, bare_qt_window, BARE_WINDOW_PROGRAM)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(10);

BENCHMARK_MAIN();
