// veltrano-close-hook.so: loaded with LD_PRELOAD into the window program by
// the end-to-end tests and the package check, where nothing from outside can
// press a window's close box (a Wayland compositor without input devices,
// Qt's offscreen platform).
//
// It writes "shown: TITLE WIDTHxHEIGHT on PLATFORM" to standard error once
// the first top-level window is exposed, and on SIGUSR1 closes every top-level window
// through the platform's close request, as its close box does, so the
// program ends the way a user ends it. It adds nothing else.
#include <QCoreApplication>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QTimer>
#include <QWindow>

#include <csignal>
#include <cstdio>
#include <sys/socket.h>
#include <unistd.h>

namespace {

int closeRequests[2] = {-1, -1};  // socket pair: the signal handler writes

void OnCloseSignal(int) {
  const char byte = 1;
  [[maybe_unused]] const ssize_t written = write(closeRequests[1], &byte, 1);
}

void ReportFirstExposedWindow() {
  auto* poll = new QTimer(QCoreApplication::instance());
  QObject::connect(poll, &QTimer::timeout, poll, [poll] {
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
      if (!window->isExposed()) continue;
      std::fprintf(stderr, "shown: %s %dx%d on %s\n", qPrintable(window->title()), window->width(),
                   window->height(), qPrintable(QGuiApplication::platformName()));
      std::fflush(stderr);
      poll->deleteLater();
      return;
    }
  });
  poll->start(20);
}

void CloseOnSignal() {
  if (socketpair(AF_UNIX, SOCK_STREAM, 0, closeRequests) != 0) return;
  auto* notifier =
      new QSocketNotifier(closeRequests[0], QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
    char byte = 0;
    [[maybe_unused]] const ssize_t got = read(closeRequests[0], &byte, 1);
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
      if (window->isVisible()) window->close();
    }
  });
  struct sigaction action {};
  action.sa_handler = OnCloseSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  sigaction(SIGUSR1, &action, nullptr);
}

void InstallHook() {
  ReportFirstExposedWindow();
  CloseOnSignal();
}

}  // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallHook)
