// The window "Angular distribution" as the main window sees it.
//
// The window lives in a plugin (it needs Qt Charts and Qt Svg, which the main
// window never loads before it is first opened). The plugin's root object
// implements DistributionWindowFactory; the main window hands each window it
// makes the state of its calculations, whole, after every press.
#pragma once

#include <QtPlugin>

#include <optional>

#include "scattering/distribution/distribution_source.h"
#include "scattering/form/number_format.h"

class QWidget;

namespace veltrano {

// What the main window's presses of "calculate" have given so far.
struct FormCalculations {
  // χc, B and θ of the latest press that wrote all eight boxes, if any.
  std::optional<DistributionSource> lastSuccessful;
  // The latest press failed: lastSuccessful, if any, is from an earlier one.
  bool latestFailed = false;
  // The separators the main window reads and writes numbers with.
  NumberFormat numberFormat;
};

class DistributionView {
 public:
  virtual ~DistributionView() = default;
  // The top-level window, captioned "Angular distribution".
  virtual QWidget* Window() = 0;
  // Shows the distribution of `calculations.lastSuccessful`, and says so
  // plainly when the latest press failed or when there is none yet.
  virtual void Follow(const FormCalculations& calculations) = 0;
};

class DistributionWindowFactory {
 public:
  virtual ~DistributionWindowFactory() = default;
  // A new, hidden window, a child window of `owner` (the main window), which
  // owns it: it is deleted with its owner, never on closing, so it opens
  // again as it was.
  virtual DistributionView* CreateView(QWidget* owner) = 0;
};

}  // namespace veltrano

#define VELTRANO_DISTRIBUTION_WINDOW_FACTORY_IID "org.veltrano.DistributionWindowFactory/1"
Q_DECLARE_INTERFACE(veltrano::DistributionWindowFactory, VELTRANO_DISTRIBUTION_WINDOW_FACTORY_IID)
