// The angles of the distribution's table and its rows.
#include <cmath>
#include <numbers>
#include <stdexcept>

#include "scattering/distribution/angular_distribution.h"
#include "scattering/distribution/moliere_functions.h"

namespace veltrano {

namespace {

// Steps of θ/50 up to 3θ (the core and the shoulder), then of θ/10 up to 10θ
// (the single-scattering tail): 221 angles.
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
  for (int i = 0; i <= coreSteps; ++i) angles.push_back(formThetaDegrees * i / kCoreStepsPerTheta);
  for (int i = 1; i <= tailSteps; ++i)
    angles.push_back(formThetaDegrees *
                     (kCoreEndInThetas + static_cast<double>(i) / kTailStepsPerTheta));
  return angles;
}

std::vector<DistributionRow> Tabulate(const AngularDistribution& distribution,
                                      double formThetaDegrees) {
  const double b = distribution.B();
  const double perSr = 1 / (2 * std::numbers::pi * distribution.ChiC() * distribution.ChiC() * b);
  const double sAtZero = SumOverPowersOfB(EvaluateMoliereTerms(0).f, b);
  std::vector<DistributionRow> rows;
  for (const double degrees : TableAnglesDegrees(formThetaDegrees)) {
    const double theta = degrees * std::numbers::pi / 180;
    const MoliereTerms terms = EvaluateMoliereTerms(distribution.ReducedAngle(theta));
    const double s = SumOverPowersOfB(terms.f, b);
    rows.push_back({degrees, s * perSr, s / sAtZero, SumOverPowersOfB(terms.within, b),
                    distribution.GaussianRelative(theta),
                    distribution.SingleScatteringRelative(theta)});
  }
  return rows;
}

}  // namespace veltrano
