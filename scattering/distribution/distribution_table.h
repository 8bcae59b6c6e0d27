// The rows of the distribution's table: the angles, and every column at
// each, as the batch program prints them and the distribution window draws
// them.
#pragma once

#include <array>
#include <string_view>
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

// One column of the table: its name (the TSV header's, and the key of the
// Python module's distribution) and the row's field it holds. The block and
// every program that hands out the table take the columns from here, in
// this order; the projected ones follow where they are asked for.
struct DistributionColumn {
  std::string_view name;
  double DistributionRow::*field;
};
inline constexpr std::array<DistributionColumn, 7> kDistributionColumns{{
    {"theta_deg", &DistributionRow::thetaDegrees},
    {"density_per_sr", &DistributionRow::densityPerSr},
    {"relative_density", &DistributionRow::relativeDensity},
    {"fraction_within", &DistributionRow::fractionWithin},
    {"gaussian_relative", &DistributionRow::gaussianRelative},
    {"single_scattering_relative", &DistributionRow::singleScatteringRelative},
    {"moliere_relative", &DistributionRow::moliereRelative},
}};
inline constexpr std::array<DistributionColumn, 2> kProjectedColumns{{
    {"projected_density_per_rad", &DistributionRow::projectedDensityPerRad},
    {"projected_fraction_within", &DistributionRow::projectedFractionWithin},
}};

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
