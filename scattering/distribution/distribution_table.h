// The rows of the distribution's table: the angles, and every column at
// each, as the batch program prints them and the distribution window draws
// them.
#pragma once

#include <vector>

#include "scattering/distribution/angular_distribution.h"

namespace veltrano {

struct DistributionRow {
  double thetaDegrees;
  double densityPerSr;     // the transport solution
  double relativeDensity;  // S_T / S_T(0)
  double fractionWithin;   // F, the unscattered share included
  double gaussianRelative;
  double singleScatteringRelative;
  double moliereRelative;  // Molière's expansion / S_T(0), as it is
  // Only with TableColumns::kWithProjected, else 0: the projected angle θx
  // equal to the row's angle.
  double projectedDensityPerRad = 0;
  double projectedFractionWithin = 0;
};

enum class TableColumns { kSpaceAngle, kWithProjected };

// The largest angle of a table: the theory is a small-angle one, and beyond
// 180° no angle has a meaning.
inline constexpr double kTableLastDegrees = 180;

// The angles of the table, in degrees: steps of θ/50 up to 3θ (the core and
// the shoulder), then of θ/10 up to 10θ (the tail), 221 angles, θ the form's
// θ; those beyond 180° are left out. Needs a finite θ > 0.
std::vector<double> TableAnglesDegrees(double formThetaDegrees);

std::vector<DistributionRow> Tabulate(const AngularDistribution& distribution,
                                      double formThetaDegrees,
                                      TableColumns columns = TableColumns::kSpaceAngle);

}  // namespace veltrano
