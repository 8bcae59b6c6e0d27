// close_window WINDOW-ID: asks an X11 window to close as its close box
// does, with the WM_DELETE_WINDOW message of the ICCCM, so the program
// shuts down normally instead of being killed.
#include <X11/Xlib.h>

#include <cstdio>
#include <cstdlib>

#include "tests/e2e/close_request.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: close_window WINDOW-ID\n");
    return 2;
  }
  Display* display = XOpenDisplay(nullptr);
  if (display == nullptr) {
    std::fprintf(stderr, "close_window: cannot open the display\n");
    return 1;
  }
  const Window window = std::strtoul(argv[1], nullptr, 0);
  const bool sent = veltrano::RequestClose(display, window);
  XSync(display, False);
  XCloseDisplay(display);
  return sent ? 0 : 1;
}
