#include "scattering/energy_loss/ion_effective_charge.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace veltrano::energy_loss {
namespace {

// Bohr's speed αc, 10⁸ cm/s.
constexpr double kBohrSpeed = 2.18769126;

// Ashcroft and Mermin, Solid State Physics (1976), table 2.1: the
// free-electron Fermi speed of the metals, from their density (at 5 K for
// the alkali metals, else at room temperature) and the valence they took.
constexpr std::array<FreeElectronMetal, 21> kMetals{{
    {3, 1, 1.29},  {4, 2, 2.25},  {11, 1, 1.07}, {12, 2, 1.58}, {13, 3, 2.03}, {19, 1, 0.86},
    {26, 2, 1.98}, {29, 1, 1.57}, {30, 2, 1.82}, {31, 3, 1.91}, {37, 1, 0.81}, {47, 1, 1.39},
    {48, 2, 1.62}, {49, 3, 1.74}, {50, 4, 1.90}, {55, 1, 0.75}, {79, 1, 1.40}, {80, 2, 1.58},
    {81, 3, 1.69}, {82, 4, 1.83}, {83, 5, 1.87},
}};

}  // namespace

const FreeElectronMetal* FindFreeElectronMetal(int Z) {
  for (const FreeElectronMetal& metal : kMetals)
    if (metal.Z == Z) return &metal;
  return nullptr;
}

double FermiSpeed(const Absorber& absorber) {
  double electrons = 0.0, weighted = 0.0;
  for (const AbsorberElement& e : absorber.elements) {
    const FreeElectronMetal* metal = FindFreeElectronMetal(e.Z);
    const double speed = metal ? metal->fermiSpeed / kBohrSpeed : 1.0;
    const double share = e.massFraction * e.Z / e.atomicWeight;
    electrons += share;
    weighted += share * speed;
  }
  return electrons > 0.0 ? weighted / electrons : 1.0;
}

double BrandtKitagawaChargeFraction(int Z1, double v, double vF) {
  return BrandtKitagawa(Z1, vF).Fraction(v);
}

BrandtKitagawa::BrandtKitagawa(int Z1, double fermiSpeed)
    : fermiSpeed_(fermiSpeed), zThird_(std::cbrt(double(Z1))) {
  zTwoThirds_ = zThird_ * zThird_;
  // The constants of the screening length that depend on Z₁ alone.
  const double z1 = Z1;
  slowStart_ = 0.8 / zThird_;
  slowSlope_ = std::min(1.2, 0.6 + z1 / 30.0) / zThird_;
  plateau_ = std::clamp(0.12 + 0.025 * z1, 0.32, 0.43) / zThird_;
  rampEnd_ = std::max(0.0, 0.9 - 0.025 * z1);
  plateauEnd_ = std::max(0.0, 1.0 - 0.025 * std::min(16.0, z1));
}

double BrandtKitagawa::Fraction(double v) const {
  const double vF = fermiSpeed_;
  const double ratio = v / vF;
  const double ratio2 = ratio * ratio;
  const double relative = v >= vF ? v * (1.0 + 1.0 / (5.0 * ratio2))
                                  : 0.75 * vF * (1.0 + ratio2 * (2.0 / 3.0 - ratio2 / 15.0));
  // The degree of ionisation, from a relative speed of at least v₀ and y_r of
  // at least 0.13, below which the fit of q means nothing.
  const double y = std::max(std::max(relative, 1.0) / zTwoThirds_, 0.13);
  const double y03 = std::pow(y, 0.3);
  const double exponent = 0.803 * y03 - 1.3167 * y03 * y03 - 0.38157 * y - 0.008983 * y * y;
  const double q = std::clamp(1.0 - std::exp(std::min(exponent, 50.0)), 0.0, 1.0);
  // The screening length of the bound electrons, in Bohr radii.
  const double slow = slowStart_ - q * slowSlope_;
  // Λ₁: none while the ion keeps four fifths of its electrons, then (ions
  // lighter than Ni) rising to B at q = 0.9 − 0.025 Z₁, held, and falling to
  // nothing as the ion is stripped bare.
  double stripped = 0.0;
  if (q >= 0.2) {
    if (q < rampEnd_)  // here rampEnd_ > q ≥ 0.2
      stripped = plateau_ * (q - 0.2) / (rampEnd_ - 0.2);
    else if (q < plateauEnd_)
      stripped = plateau_;
    else
      stripped = plateau_ * (1.0 - q) / (1.0 - plateauEnd_);
  }
  const double screening = std::max(stripped, slow);
  const double x = 4.0 * screening * vF / 1.919;
  return q + (1.0 - q) / (2.0 * vF * vF) * std::log1p(x * x);
}

}  // namespace veltrano::energy_loss
