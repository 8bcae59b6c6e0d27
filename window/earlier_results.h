// Whether a result box shows a value of the last press of "calculate".
//
// A press that stops early (a message, or an input that is not a number)
// leaves the result boxes after the failing step with values of an earlier
// press, which would otherwise stand beside the new ones with nothing to tell
// them apart. Such a box keeps its text — copying it and its accessible value
// give that text unchanged — but draws it greyed, and its tooltip begins by
// saying that the value belongs to an earlier calculation. The next write of the box
// gives it back its own text colour and tooltip.
#pragma once

#include <QString>

class QLineEdit;

namespace veltrano {

// The first line of the tooltip of a box shown as holding an earlier value.
QString EarlierResultToolTip();

// Greys the text of `box` and puts EarlierResultToolTip() before its own
// tooltip, keeping the box's own palette and tooltip to give back later. An empty box (never
// written) and a box already shown so are left as they are.
void ShowAsEarlierResult(QLineEdit& box);

// Gives `box` back its own palette and tooltip; a box not shown as earlier
// is left as it is.
void ShowAsCurrentResult(QLineEdit& box);

bool IsShownAsEarlierResult(const QLineEdit& box);

}  // namespace veltrano
