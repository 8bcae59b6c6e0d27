// Opens the window "Angular distribution" from the main window and keeps it
// following the main window's calculations.
//
// The form itself is left as it is: the window opens by the shortcut Ctrl+D
// and by the entry "Angular distribution…" in the context menu of the form's
// background and of the θ box, whose tooltip says so. The window's plugin is
// loaded the first time the window opens; until then nothing of it is loaded.
#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <optional>

#include "window/distribution_view.h"
#include "window/distribution_plugin_loader.h"

namespace veltrano {

class TForm1;

// The entry's text in both context menus.
inline constexpr char16_t kOpenDistributionText[] = u"Angular distribution…";

class DistributionLink : public QObject {
  Q_OBJECT

 public:
  // Child of `form`; looks for the plugin in `pluginFolder`.
  explicit DistributionLink(TForm1& form, QString pluginFolder = DistributionPluginFolder());

  // Shows, raises and activates the window, loading the plugin the first
  // time. Returns the window, or null after telling the user in a message
  // box that the plugin could not be loaded.
  QWidget* Open();

  const FormCalculations& Calculations() const { return calculations_; }

  // The stack "Target and beam" now shows (none: it computes none); the
  // window, where open, follows it.
  void TakeStack(std::optional<StackSource> stack);

 private:
  // After a press: takes χc, B and θ from the form's outcome.
  void TakeCalculation();

  TForm1& form_;
  QString pluginFolder_;
  FormCalculations calculations_;
  DistributionWindowFactory* factory_ = nullptr;  // stays loaded once found
  DistributionView* view_ = nullptr;              // lives as long as window_
  QPointer<QWidget> window_;
};

}  // namespace veltrano
