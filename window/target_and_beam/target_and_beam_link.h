// Opens the window "Target and beam" from the main window and fills the
// form from it.
//
// The form itself is left as it is: the window opens by the shortcut Ctrl+T
// and by the entry "Target and beam…" in the form's context menus
// (form_context_menu.h), and is made the first time it opens. "Fill the form"
// writes the six texts into the input boxes and presses "calculate", so the
// results, the messages and the window "Angular distribution" follow as for
// any press. While the boxes Z and A hold a compound's effective values,
// their tooltips say so and name the target, until either is edited.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <optional>

#include "scattering/distribution/distribution_source.h"
#include "window/target_and_beam/target_and_beam_window.h"

namespace veltrano {

class TForm1;

// The entry's text in the context menus.
inline constexpr char16_t kOpenTargetAndBeamText[] = u"Target and beam…";

class TargetAndBeamLink : public QObject {
  Q_OBJECT

 public:
  // Child of `form`.
  explicit TargetAndBeamLink(TForm1& form);

  // Shows, raises and activates the window, making it the first time.
  TargetAndBeamWindow* Open();

  // The window, if it was opened.
  TargetAndBeamWindow* Window() const { return window_; }

 private:
  // Writes the window's six texts into the form and presses "calculate".
  void FillForm();
  // Hands the window "Angular distribution" the stack the layer table gives.
  void PassStack();
  // The tooltips of Z and A: the form's own, or with what they hold now.
  void ShowEffectiveValuesInTooltips(const QString& target);
  void RestoreTooltips();

  TForm1& form_;
  QString zToolTip_;  // the form's own tooltips of Z and A
  QString aToolTip_;
  QPointer<TargetAndBeamWindow> window_;
};

}  // namespace veltrano
