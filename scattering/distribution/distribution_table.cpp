// The angles of the distribution's table and its rows.
#include "scattering/distribution/distribution_table.h"

#include <cmath>
#include <stdexcept>

#include "scattering/distribution/angle_units.h"

namespace veltrano {

namespace {

constexpr int kCoreStepsPerTheta = 50;
constexpr int kCoreEndInThetas = 3;
constexpr int kTailStepsPerTheta = 10;
constexpr int kTableEndInThetas = 10;

}  // namespace

std::vector<double> TableAnglesDegrees(double formThetaDegrees) {
  if (!(std::isfinite(formThetaDegrees) && formThetaDegrees > 0))
    throw std::invalid_argument("the table needs a finite angle theta > 0");
  std::vector<double> angles;
  const int coreSteps = kCoreStepsPerTheta * kCoreEndInThetas;
  const int tailSteps = kTailStepsPerTheta * (kTableEndInThetas - kCoreEndInThetas);
  angles.reserve(static_cast<size_t>(coreSteps + tailSteps + 1));
  const auto add = [&](double degrees) {
    if (degrees <= kTableLastDegrees) angles.push_back(degrees);
  };
  for (int i = 0; i <= coreSteps; ++i) add(formThetaDegrees * i / kCoreStepsPerTheta);
  for (int i = 1; i <= tailSteps; ++i)
    add(formThetaDegrees * (kCoreEndInThetas + static_cast<double>(i) / kTailStepsPerTheta));
  return angles;
}

std::vector<DistributionRow> Tabulate(const AngularDistribution& distribution,
                                      double formThetaDegrees, TableColumns columns) {
  std::vector<DistributionRow> rows;
  for (const double degrees : TableAnglesDegrees(formThetaDegrees)) {
    const double theta = RadiansFromDegrees(degrees);
    const AngularDistribution::Point point = distribution.At(theta);
    DistributionRow row{degrees,
                        point.densityPerSr,
                        point.relativeDensity,
                        point.shareWithin,
                        distribution.GaussianRelative(theta),
                        distribution.SingleScatteringRelative(theta),
                        distribution.MoliereRelative(theta)};
    if (columns == TableColumns::kWithProjected) {
      row.projectedDensityPerRad = distribution.ProjectedDensityPerRad(theta);
      row.projectedFractionWithin = distribution.ProjectedShareWithin(theta);
    }
    rows.push_back(row);
  }
  return rows;
}

}  // namespace veltrano
