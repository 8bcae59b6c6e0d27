// Labels as the form's face shows them: drawn beneath the boxes, and never
// cutting off their text.
#pragma once

class QWidget;

namespace veltrano {

// Puts every label of `form` beneath the boxes and the button, and widens a
// label to its text where the text is wider than its stored width (a
// stand-in typeface may be a few pixels wider than the original). Position
// and height stay as stored. Call after the fonts are set.
void SettleLabels(QWidget& form);

}  // namespace veltrano
