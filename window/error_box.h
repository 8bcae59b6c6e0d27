// The error box: an error that leaves the click, shown with the stop icon and
// an OK button, captioned with the application title.
#pragma once

#include <QString>

class QWidget;

namespace veltrano {

// Shows ErrorBoxText(message) modally over `owner` (may be null); returns
// when it is closed, with the focus back on the control that had it.
void ShowErrorBox(const QString& message, QWidget* owner);

}  // namespace veltrano
