// Where the window and its boxes appear.
#pragma once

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

}  // namespace veltrano
