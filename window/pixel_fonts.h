// The form's fonts as the screen gets them: the installed typeface for each
// one the form names, at the character height in pixels that it stores.
//
// A Designer font carries no pixel size, so the form stores the character
// height of a control in its dynamic property "pixelHeight" (11 for the
// form, 9 and 13 for the controls that differ). A control without it takes
// the height of its parent with the rest of the parent's font.
#pragma once

#include <QObject>

class QEvent;
class QWidget;

namespace veltrano {

// The form's own character height, as main_window.ui stores it on Form1.
inline constexpr int kWindowPixelHeight = 11;

// For `root` and every descendant: replaces the font's family by the
// installed typeface (see typefaces.h) and, where the widget has a
// "pixelHeight" property, sets that pixel size, in one font change per
// widget. Sizes are device-independent pixels, so they scale with the
// screen like the window's geometry. Call before anything is measured.
void ApplyFormFonts(QWidget& root);

// While it lives, every font set on `form` or on a widget created inside it
// gets the installed typeface the moment it is set, as ApplyFormFonts would
// give it. Held around the form description's setup, it keeps Qt from
// searching the system for replacements of missing families and from laying
// out the boxes' texts in fonts that are dropped a moment later.
class FormFontScope : public QObject {
 public:
  explicit FormFontScope(QWidget& form);
  ~FormFontScope() override;
  FormFontScope(const FormFontScope&) = delete;
  FormFontScope& operator=(const FormFontScope&) = delete;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget& form_;
};

}  // namespace veltrano
