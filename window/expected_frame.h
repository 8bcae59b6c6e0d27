// The frame the window manager will draw around a window, known before the
// window is shown, so that the window can be placed by its outer edge.
#pragma once

#include <QMargins>

class QWidget;

namespace veltrano {

// Asks the X11 window manager which frame it will give the top-level
// `window` (_NET_REQUEST_FRAME_EXTENTS, answered in _NET_FRAME_EXTENTS) and
// returns its left, top, right and bottom widths. Creates the native window
// if it does not exist yet; call it before the window is shown. Zero
// margins where nobody draws a frame or nobody answers: no window manager,
// one that does not offer the request, one that has not answered within half
// a second, and platforms other than X11 (offscreen, Wayland).
QMargins ExpectedFrameMargins(QWidget& window);

}  // namespace veltrano
