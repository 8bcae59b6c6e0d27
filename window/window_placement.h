// Where the window and its boxes appear.
#pragma once

class QScreen;
class QWidget;

namespace veltrano {

// The screen `owner` is on, or the primary screen when there is no owner or
// it is not on a screen yet.
QScreen* ScreenOf(const QWidget* owner);

// Centres `window` on the available desktop of its screen.
void CentreOnDesktop(QWidget& window);

}  // namespace veltrano
