// The angular distribution behind one calculation: the transport solution
// (transport_solution.h) in the angles of the lab, from the χc and B the
// calculation gives, with Molière's expansion, a Gaussian of the same 1/e
// width and the single-scattering tail beside it for comparison.
//
// Angles are radians (θ the space angle, θx its projection on one plane);
// the reduced angle is ϑ = θ / (χc √B). Plain double throughout: the exact
// 80-bit rules bind the form's eight texts, not this curve.
#pragma once

#include <optional>

#include "scattering/distribution/moliere_functions.h"
#include "scattering/distribution/transport_solution.h"

#include "scattering/distribution/distribution_source.h"

namespace veltrano {

class AngularDistribution {
 public:
  // Needs a finite χc > 0 and 1 ≤ B ≤ TransportSolution::kLargestB; throws
  // std::invalid_argument otherwise (the calculation always gives B > 1).
  AngularDistribution(double chiC, double B);

  double ChiC() const { return chiC_; }
  double B() const { return transport_.B(); }
  const TransportSolution& Transport() const { return transport_; }
  // Molière's expansion is trusted from B ≈ 4.5 on; the transport solution
  // holds for every B.
  bool Trusted() const { return B() >= kMoliereTrustedFromB; }

  double ReducedAngle(double theta) const;

  // The share that passes with no collision (a spike at θ = 0, not in the
  // densities).
  double Unscattered() const { return transport_.Unscattered(); }
  // f(θ) = S_T(ϑ) / (2π χc² B), per steradian (may overflow for a tiny χc;
  // the block checks).
  double DensityPerSr(double theta) const;
  // S_T(ϑ) / S_T(0).
  double RelativeDensity(double theta) const;
  // F(θ): the share scattered by less than θ, the unscattered share included.
  double ShareWithin(double theta) const;
  // 1 − F(θ), accurate far in the tail.
  double ShareBeyond(double theta) const;
  // The three above from one evaluation.
  struct Point {
    double densityPerSr;
    double relativeDensity;
    double shareWithin;
  };
  Point At(double theta) const;
  // The exact 1/e angle of the transport solution: S_T = S_T(0)/e.
  double OneOverEAngle() const { return oneOverEAngle_; }

  // Molière's expansion S_M(ϑ) / S_T(0), as it is: negative where it fails.
  double MoliereRelative(double theta) const;
  // The Gaussian with the same 1/e angle, relative to its value at 0.
  double GaussianRelative(double theta) const;
  // The single-scattering (Rutherford) tail 2/(B ϑ⁴), relative to S_T(0);
  // infinite at θ = 0.
  double SingleScatteringRelative(double theta) const;

  // The projected angle θx: the density per radian of θx (the spike left
  // out) and the share with |θx| below the given angle (spike included).
  double ProjectedDensityPerRad(double thetaX) const;
  double ProjectedShareWithin(double thetaX) const;
  // θ₀ = θ_1/e / √2, the rms projected angle of the Gaussian with the same
  // 1/e angle (the width beam-optics codes and Highland's formula quote).
  double ProjectedRmsAngle() const;

 private:
  double chiC_;
  double reducedScale_;  // χc √B
  TransportSolution transport_;
  double densityAtZero_;  // S_T(0)
  double oneOverEAngle_;
};

// The first angle where Molière's expansion goes negative, searched up to
// `upTo` (radians), or nullopt where it stays positive there.
std::optional<double> MoliereNegativeFrom(const AngularDistribution& distribution, double upTo);

}  // namespace veltrano
