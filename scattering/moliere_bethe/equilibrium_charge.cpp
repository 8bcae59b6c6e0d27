#include "scattering/moliere_bethe/equilibrium_charge.h"

#include <cmath>

#include "scattering/moliere_bethe/constants.h"

namespace veltrano::moliere_bethe {

double EquilibriumCharge(int Z, double beta) {
  constexpr double kVelocityScale = 3.6e8;  // v′, cm/s
  constexpr double kZExponent = 0.45;
  constexpr double kShape = 0.6;
  const double ratio = beta * kSpeedOfLightCmPerS / (kVelocityScale * std::pow(Z, kZExponent));
  return Z * std::pow(1 + std::pow(ratio, -1 / kShape), -kShape);
}

}  // namespace veltrano::moliere_bethe
