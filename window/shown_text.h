// What a box draws of a text that may hold anything a user can paste.
//
// The text itself is never changed; only what is drawn is. Control
// characters are made visible, so a pasted TAB or U+0001 neither vanishes
// nor moves the rest of the line, and a text too large for the box is cut in
// its middle, so both its start and its end (where the error message says
// what is wrong) stay on the screen.
#pragma once

#include <QSize>
#include <QString>

class QFont;

namespace veltrano {

// The C0 control characters (TAB and U+0001 among them) and DEL drawn as
// U+FFFD, the replacement character, which the common typefaces have (the
// control pictures U+2400... they mostly lack); every other character stays
// as it is.
QString WithVisibleControls(const QString& text);

// `text` with visible controls, broken into lines of at most `room.width()`
// pixels in `font` (at word boundaries where it can, anywhere
// inside a word too wide for a line) and joined by '\n'. When there are more
// lines than `room.height()` holds (at least three), the lines in the middle
// are replaced by one line "…". A text that fits on one line comes back
// unchanged apart from its controls. `room.width()` must be positive.
QString FittedText(const QString& text, const QFont& font, QSize room);

}  // namespace veltrano
