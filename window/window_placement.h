// Where the window and its boxes appear.
#pragma once

#include <QMargins>

class QScreen;
class QWidget;

namespace veltrano {

// The screen `owner` is on, or the primary screen when there is no owner or
// it is not on a screen yet.
QScreen* ScreenOf(const QWidget* owner);

// Centres the frame of `window` (not yet shown) on the available desktop of
// its screen: the work area, without panels and docks. The frame is the one
// the window manager announces (ExpectedFrameMargins); with none, the
// window's own area is centred.
void CentreOnDesktop(QWidget& window);

// The frame around the top-level `window`, in the pixels Qt places windows
// by (which are the screen's divided by any scale factor): the frame Qt
// knows once the window is shown and framed, else the one the window manager
// announces (ExpectedFrameMargins, rounded up).
QMargins FrameMargins(QWidget& window);

enum class Side { kRight, kLeft };

// Shows `window`, a top-level window not shown before, beside `owner`: on
// the `first` side of it if its frame fits there, else on the other side,
// else at the screen's edge on the roomier side; top edges level. It is made
// no larger than the available desktop less its frame (nor smaller than its
// minimum size), and once shown its frame is kept within that desktop.
void ShowBeside(QWidget& window, const QWidget& owner, Side first);

// Moves `window`, shrinking it to the desktop if it must, so that its frame
// lies within the available desktop of its screen; where the window cannot
// be made so small, its top left corner stays on the desktop.
void KeepOnDesktop(QWidget& window);

}  // namespace veltrano
