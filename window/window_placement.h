// Where the window appears when it is first shown.
#pragma once

class QWidget;

namespace veltrano {

// Centres `window` on the available desktop of its screen.
void CentreOnDesktop(QWidget& window);

}  // namespace veltrano
