// The message box: modal, captioned with the application title, the text in
// the system's message font word-wrapped to at most half the screen's width,
// no icon, one "OK" button that is both default and cancel button (Enter,
// Esc and the close box dismiss it), centred on the screen. Whatever the
// text, the box fits on the screen: it is drawn as FittedText draws it.
#pragma once

#include <QString>

class QWidget;

namespace veltrano {

// Returns when the user has dismissed the box. The focus then goes back to
// the control that had it. `owner` (may be null) is blocked while it is open.
void ShowMessageBox(const QString& text, QWidget* owner);

}  // namespace veltrano
