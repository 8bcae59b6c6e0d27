// The window "Angular distribution": the distribution for the main window's
// latest successful calculation, its share within and beyond an angle, a
// readout that follows the mouse, the share inside and outside a cone, and
// the exports for a paper.
#pragma once

#include <QWidget>

#include <array>
#include <optional>
#include <utility>

#include <vector>

#include "scattering/distribution/angular_distribution.h"
#include "scattering/distribution/detector.h"
#include "scattering/distribution/distribution_table.h"
#include "ui_distribution_window.h"
#include "window/distribution/distribution_charts.h"
#include "window/distribution_view.h"

namespace veltrano {

class DistributionWindow : public QWidget, public DistributionView {
  Q_OBJECT

 public:
  enum class ExportKind { kPng, kSvg, kTsv, kScript };
  // What the plots are drawn against (the choices of "Against:").
  enum class Abscissa { kSpaceAngle, kProjectedAngle, kSpotAtL };

  // A window of its own, owned by `owner` (may be null) and kept above it.
  explicit DistributionWindow(QWidget* owner = nullptr);

  QWidget* Window() noexcept override { return this; }
  void Follow(const FormCalculations& calculations) noexcept override;

  // Writes the export of `kind` to `path`, as the export buttons do after
  // asking for the file; a failure is told in a warning box with its reason.
  // Returns whether the file was written.
  bool ExportTo(ExportKind kind, const QString& path);
  // The caption of the exports: the foil in a physicist's words where it is
  // known (else the six inputs), the model drawn, χc and B.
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
  // Sets the window's least height for the texts it shows now.
  void KeepPlotsWhole();
  void DrawCurves();
  // The x of the cone's line and of the detector's edges in the plots.
  std::optional<double> ConeX() const;
  std::vector<double> ApertureEdges() const;
  DistributionCurves Curves(Abscissa abscissa) const;
  // The plots' x of a space or projected angle in radians (degrees, or mm on
  // the detector plane); nullopt where it does not reach the plane.
  std::optional<double> XOfAngle(double radians) const;
  Abscissa Shown() const;
  // The spot along x on the plane at the detector's L, at the table's
  // angles below 89°: x (metres), the density per metre, the share within ±x.
  struct SpotPoint {
    double x;
    double density;
    double shareWithin;
  };
  const std::vector<SpotPoint>& SpotCurve() const;
  void ShowConeShare();
  // The detector from the panel, or nullopt with what is wrong in `problem`
  // (empty when the panel is not filled in).
  std::optional<Detector> DetectorFromPanel(QString& problem) const;
  void ShowDetector();
  // Puts the sizes last typed for the chosen aperture's shape in the fields.
  void SwapApertureFields();
  // Offers "spot along x at L" only with a detector.
  void OfferSpotView();
  // What the detector panel says of the displacement inside the foil.
  QString FoilDisplacementText() const;
  // The detector's share and spot radii for the stack, the displacement
  // inside it included.
  DetectorView StackOnDetector() const;
  void ShowReadout(std::optional<double> x);
  void AskAndExport(ExportKind kind);
  // The part of the picture that goes into an exported picture: the plots,
  // with the summary and the notes above them where they are asked for.
  QRect PrintedPart() const;

  Ui::DistributionWindow ui_;
  class QComboBox* modelChoice_ = nullptr;    // "Drawn from:" the form or the model
  class QLabel* modelDescription_ = nullptr;  // what the chosen one holds
  // The χc, B and form's θ drawn: the form's latest successful press, or the
  // model's for its foil where chosen.
  std::optional<DistributionSource> drawn_;
  bool drawnIsModel_ = false;
  bool drawnIsStack_ = false;  // the stack of layers from "Target and beam"
  std::optional<DistributionCharts> charts_;
  FormCalculations calculations_;
  std::optional<AngularDistribution> distribution_;
  std::vector<DistributionRow> rows_;  // with the projected columns
  std::optional<double> coneRadians_;
  std::optional<Detector> detector_;
  mutable std::vector<SpotPoint> spotCurve_;  // for spotDistance_
  mutable double spotDistance_ = 0;
  int shownApertureShape_ = 0;                                // whose sizes the fields hold
  std::array<std::pair<QString, QString>, 2> apertureTexts_;  // width, height
};

}  // namespace veltrano
