// A result box holds what the calculation last wrote into it, and nothing
// else.
//
// The result boxes are read-only to the keyboard, the mouse and the
// clipboard, but Qt's accessibility of a line edit lets any client on the
// accessibility bus set its text (QAccessibleInterface::setText, and the
// insert, delete and replace of QAccessibleEditableTextInterface). A text so
// set would be copied, read and greyed as if the calculation had given it.
// A box kept to its written text puts that text back, with its cursor at
// the start, the moment its text is changed any other way.
#pragma once

#include <QString>

class QLineEdit;

namespace veltrano {

// From now on `box` holds only what WriteResultText writes; the text it holds
// now counts as written.
void KeepToWrittenText(QLineEdit& box);

// Writes `text` into a kept box, with the cursor at its start so that a long
// number shows its leading digits.
void WriteResultText(QLineEdit& box, const QString& text);

}  // namespace veltrano
