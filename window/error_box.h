// The error box: an error that leaves the click, shown with the stop icon and
// an OK button, captioned with the application title.
#pragma once

#include <QString>

class QWidget;

namespace veltrano {

// Shows ErrorBoxText(message) modally over `owner` (may be null); returns
// when it is closed, with the focus back on the control that had it.
//
// Whatever the message holds, the box fits on the screen: it is drawn as
// FittedText draws it (controls visible, wrapped at half the screen's width
// and cut in the middle beyond a third of its height), while Ctrl+C in the
// box copies the exact, whole text.
void ShowErrorBox(const QString& message, QWidget* owner);

}  // namespace veltrano
