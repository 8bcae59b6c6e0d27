// The window "Angular distribution": the distribution for the main window's
// latest successful calculation, its share within and beyond an angle, a
// readout that follows the mouse, the share inside and outside a cone, and
// the exports for a paper.
#pragma once

#include <QWidget>

#include <optional>

#include "scattering/distribution/distribution_table.h"
#include "ui_distribution_window.h"
#include "window/distribution/distribution_charts.h"
#include "window/distribution_view.h"

namespace veltrano {

class DistributionWindow : public QWidget, public DistributionView {
  Q_OBJECT

 public:
  enum class ExportKind { kPng, kSvg, kTsv };

  // A window of its own, owned by `owner` (may be null) and kept above it.
  explicit DistributionWindow(QWidget* owner = nullptr);

  QWidget* Window() noexcept override { return this; }
  void Follow(const FormCalculations& calculations) noexcept override;

  // Writes the export of `kind` to `path`, as the export buttons do after
  // asking for the file; a failure is told in a warning box with its reason.
  // Returns whether the file was written.
  bool ExportTo(ExportKind kind, const QString& path);
  // The caption of the exported pictures: the six inputs, χc and B.
  QString Caption() const;

 protected:
  // The readout follows the mouse over either plot; the note's colour, the
  // colours it is drawn on.
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowCalculations();
  // Runs `step` of the window's work; a failure inside is shown in the note
  // and goes no further: no exception leaves the window.
  template <typename Step>
  void Guarded(Step step) noexcept;
  void ShowFailure(const char* what) noexcept;
  void ShowSummaryAndNote();
  void ColourNote();
  void ShowConeShare();
  void ShowReadout(std::optional<double> thetaDegrees);
  void AskAndExport(ExportKind kind);

  Ui::DistributionWindow ui_;
  std::optional<DistributionCharts> charts_;
  FormCalculations calculations_;
  std::optional<AngularDistribution> distribution_;
};

}  // namespace veltrano
