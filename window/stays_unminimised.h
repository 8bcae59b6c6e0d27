// A modal box that will not stay minimised.
//
// Some window managers (openbox among them) offer "minimise" on every dialog
// window whatever the window declares, and minimise the whole family of a
// transient window with it: the main window vanishes together with the box
// that blocks it, and the program looks frozen. A box watched here restores
// itself as soon as it finds itself minimised; a window manager that
// minimised the family brings the family back with it.
#pragma once

class QWidget;

namespace veltrano {

// From now on, whenever `box` becomes minimised (by the program, or by the
// window manager iconifying it), it is put back in its previous state and
// activated, right after the change has been handled. The watch lives as
// long as `box`.
void KeepFromStayingMinimised(QWidget* box);

}  // namespace veltrano
