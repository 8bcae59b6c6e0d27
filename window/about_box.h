// "About Veltrano…": the program's name, its version and what it computes,
// from the form's context menu.
#pragma once

#include <QString>

namespace veltrano {

class TForm1;

// The entry's text in the context menus.
inline constexpr char16_t kAboutText[] = u"About Veltrano…";

// "Veltrano 1.0.0", what it computes and after whom, one paragraph each.
QString AboutText();

// Adds "About Veltrano…" to the form's context menus, after the entries
// already there; it shows AboutText in a modal box over the form.
void AddAboutEntry(TForm1& form);

}  // namespace veltrano
