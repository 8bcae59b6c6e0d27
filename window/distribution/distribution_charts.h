// The two plots of the window "Angular distribution", drawn with Qt Charts,
// both against θ in degrees: the relative density on a logarithmic axis,
// with the Gaussian of the same 1/e width and the single-scattering tail as
// dashed lines and markers at the form's θ and at the curve's exact 1/e
// angle; and below it the share of particles scattered by less than θ.
#pragma once

#include <QPoint>

#include <optional>
#include <vector>

#include "scattering/distribution/distribution_table.h"

class QChart;
class QChartView;
class QLineSeries;
class QLogValueAxis;
class QValueAxis;

namespace veltrano {

class DistributionCharts {
 public:
  // Draws into the chart of each view.
  DistributionCharts(QChartView& densityView, QChartView& shareView);

  // Draws the table `rows` of `distribution`, made for the form's θ.
  void Show(const AngularDistribution& distribution, double formThetaDegrees,
            const std::vector<DistributionRow>& rows);
  // Empty plots.
  void Clear();
  // A thin vertical line across both plots at θ in degrees; none for nullopt.
  void MarkCursor(std::optional<double> thetaDegrees);

  // The θ in degrees under `position` (in the view's own coordinates) when
  // it lies inside the plot area of `view`, one of the two views.
  std::optional<double> ThetaDegreesAt(const QChartView& view, QPoint position) const;

 private:
  // Widens the left margin of one chart so that both plot areas start at
  // the same x, the θ axes one above the other.
  void AlignPlotAreas();

  // All owned by the two charts.
  QChart* density_;
  QChart* share_;
  QValueAxis* densityThetaAxis_;
  QLogValueAxis* densityAxis_;
  QValueAxis* shareThetaAxis_;
  QValueAxis* shareAxis_;
  QLineSeries* moliere_;
  QLineSeries* gaussian_;
  QLineSeries* singleScattering_;
  QLineSeries* formThetaMarker_;
  QLineSeries* oneOverEMarker_;
  QLineSeries* shareWithin_;
  QLineSeries* shareFormThetaMarker_;
  QLineSeries* shareOneOverEMarker_;
  QLineSeries* densityCursor_;
  QLineSeries* shareCursor_;
};

}  // namespace veltrano
