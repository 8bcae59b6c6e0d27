// Character heights in pixels, as the form description gives them.
//
// A Designer font carries no pixel size, so the form stores the character
// height of a control in its dynamic property "pixelHeight" (11 for the
// form, 9 and 13 for the controls that differ). A control without it takes
// the height of its parent with the rest of the parent's font.
#pragma once

class QWidget;

namespace veltrano {

// The form's own character height, as main_window.ui stores it on Form1.
inline constexpr int kWindowPixelHeight = 11;

// Sets the pixel size of `root` and of every descendant that has a
// "pixelHeight" property. Sizes are device-independent pixels, so they
// scale with the screen like the window's geometry.
void ApplyPixelHeights(QWidget& root);

}  // namespace veltrano
