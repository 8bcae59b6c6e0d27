// The whole angular distribution behind θ: Molière's expansion in Bethe's
// form, from the χc and B of one calculation.
//
// Plain double throughout: the exact 80-bit rules bind the form's eight
// texts, not this curve. Angles are radians unless a name says degrees.
//
// With the reduced angle ϑ = θ / (χc √B), the distribution of the space angle
// is S(ϑ) = f0(ϑ) + f1(ϑ)/B + f2(ϑ)/B², where
//   fn(ϑ) = (1/n!) ∫₀^∞ u J₀(ϑu) e^(−u²/4) [(u²/4) ln(u²/4)]ⁿ du,
// and S(ϑ) ϑ dϑ is the share of particles between ϑ and ϑ + dϑ.
#pragma once

#include <array>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scattering/distribution/distribution_source.h"

namespace veltrano {

// Below this B the expansion is computed all the same but not trusted.
inline constexpr double kMoliereTrustedFromB = 4.5;

// Molière's functions of the reduced angle ϑ ≥ 0 (n = 0, 1, 2).
double MoliereF0(double reducedAngle);
double MoliereF1(double reducedAngle);
double MoliereF2(double reducedAngle);

// Their integrals ∫₀^ϑ fn(w) w dw (the share within ϑ, term by term).
double MoliereF0Within(double reducedAngle);
double MoliereF1Within(double reducedAngle);
double MoliereF2Within(double reducedAngle);

// The distribution for one foil. Needs χc > 0 and B > 0, both finite, and
// B not so small that S(0) overflows (below about 1e-154); throws
// std::invalid_argument otherwise. The calculation always gives B > 1.
class AngularDistribution {
 public:
  AngularDistribution(double chiC, double B);

  double ChiC() const { return chiC_; }
  double B() const { return b_; }
  // Molière's expansion is trusted from B ≈ 4.5 on.
  bool Trusted() const { return b_ >= kMoliereTrustedFromB; }

  double ReducedAngle(double theta) const;
  // f(θ) = S(ϑ) / (2π χc² B), per steradian; integrates to 1 over the sphere
  // in the small-angle approximation.
  double DensityPerSr(double theta) const;
  // S(ϑ) / S(0).
  double RelativeDensity(double theta) const;
  // F(θ): the share of particles scattered by less than θ.
  double ShareWithin(double theta) const;
  // The exact 1/e angle of this curve: S(ϑ) = S(0)/e.
  double OneOverEAngle() const;
  // The Gaussian with the same 1/e angle, relative to its value at 0.
  double GaussianRelative(double theta) const;
  // The single-scattering (Rutherford) tail 2/(B ϑ⁴), relative to S(0);
  // infinite at θ = 0.
  double SingleScatteringRelative(double theta) const;

 private:
  double chiC_;
  double b_;
  double sAtZero_;
  double oneOverEAngle_;
};

// One row of the table.
struct DistributionRow {
  double thetaDegrees;
  double densityPerSr;
  double relativeDensity;
  double fractionWithin;
  double gaussianRelative;
  double singleScatteringRelative;
};

// One column of the table: its name (the TSV header's, and the key of the
// Python module's distribution) and the row's field it holds. The block and
// every program that hands out the table take the columns from here, in
// this order.
struct DistributionColumn {
  std::string_view name;
  double DistributionRow::*field;
};
inline constexpr std::array<DistributionColumn, 6> kDistributionColumns{{
    {"theta_deg", &DistributionRow::thetaDegrees},
    {"density_per_sr", &DistributionRow::densityPerSr},
    {"relative_density", &DistributionRow::relativeDensity},
    {"fraction_within", &DistributionRow::fractionWithin},
    {"gaussian_relative", &DistributionRow::gaussianRelative},
    {"single_scattering_relative", &DistributionRow::singleScatteringRelative},
}};

// The angles of the table, in degrees: from 0 to at least 10 × the form's
// θ, at least 200 of them, denser in the core.
std::vector<double> TableAnglesDegrees(double formThetaDegrees);
std::vector<DistributionRow> Tabulate(const AngularDistribution& distribution,
                                      double formThetaDegrees);

// One block of the TSV table, as `veltrano-batch --distribution` prints it
// and the distribution window exports it: the "# line N: ..." line, the
// header and the rows; with no source, the "# line N: " line gives `failure`
// and the block has no rows. Numbers always use "." with no grouping and at
// least 12 significant digits. Blocks are separated by the caller.
void WriteDistributionBlock(std::ostream& out, long lineNumber,
                            const std::optional<DistributionSource>& source,
                            const std::string& failure);

}  // namespace veltrano
