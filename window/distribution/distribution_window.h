// The window "Angular distribution": Molière's curve for the main window's
// latest successful calculation, its share within θ, a readout that follows
// the mouse, the share inside and outside a cone, and the exports.
#pragma once

#include <QWidget>

#include <optional>

#include "scattering/distribution/angular_distribution.h"
#include "ui_distribution_window.h"
#include "window/distribution/distribution_charts.h"
#include "window/distribution_view.h"

namespace veltrano {

class DistributionWindow : public QWidget, public DistributionView {
  Q_OBJECT

 public:
  // A window of its own, owned by `owner` (may be null) and kept above it.
  explicit DistributionWindow(QWidget* owner = nullptr);

  QWidget* Window() noexcept override { return this; }
  void Follow(const FormCalculations& calculations) noexcept override;

  // The distribution shown, if any.
  const std::optional<AngularDistribution>& Shown() const { return distribution_; }

 protected:
  // The readout follows the mouse over either plot.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  enum class ExportKind { kPng, kSvg, kTsv };

  void ShowCalculations();
  // After a failure inside the window: says so, and shows nothing else.
  void ShowFailure(const char* what) noexcept;
  void ShowSummaryAndNote();
  void ShowConeShare();
  void ShowReadout(std::optional<double> thetaDegrees);
  void Export(ExportKind kind);

  Ui::DistributionWindow ui_;
  std::optional<DistributionCharts> charts_;
  FormCalculations calculations_;
  std::optional<AngularDistribution> distribution_;
};

}  // namespace veltrano
