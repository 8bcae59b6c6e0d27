// Pastes into a one-line input box keep the pasted text up to its first line
// break, as one-line boxes do on the common desktops: a number copied from a
// terminal or a spreadsheet cell arrives with a line break after it.
#pragma once

#include <QString>

class QLineEdit;

namespace veltrano {

// `text` up to its first line break: LF, CR (and so CRLF), U+2028 LINE
// SEPARATOR or U+2029 PARAGRAPH SEPARATOR. Every other character stays as it
// is; a text without a line break comes back whole.
QString FirstLine(const QString& text);

// From now on every paste into `edit` inserts only FirstLine of the pasted
// text: the paste keys (Ctrl+V, Shift+Insert, and Ctrl+Shift+Insert for the
// X11 selection), the context menu's "Paste" and the middle button's paste of
// the X11 selection. Typed text and setText are left alone. `edit` owns what
// this installs.
void PasteFirstLineOnly(QLineEdit& edit);

}  // namespace veltrano
