#include "scattering/moliere_bethe/radiation_length.h"

#include <array>
#include <cmath>
#include <stdexcept>

#include "scattering/moliere_bethe/constants.h"

namespace veltrano::moliere_bethe {
namespace {

// Tsai's L_rad and L′_rad for Z = 1 … 4 (Rev. Mod. Phys. 46 (1974) 815,
// table B.2), computed from Hartree–Fock form factors.
constexpr std::array<double, 4> kLightRadiationLog{5.31, 4.79, 4.74, 4.71};
constexpr std::array<double, 4> kLightRadiationLogPrime{6.144, 5.621, 5.805, 5.924};

double CoulombCorrection(int Z) {
  const double a2 = std::pow(kFineStructure * Z, 2);
  return a2 * (1 / (1 + a2) + 0.20206 - 0.0369 * a2 + 0.0083 * a2 * a2 - 0.002 * a2 * a2 * a2);
}

}  // namespace

double RadiationLength(int Z, double A) {
  if (Z < 1 || Z > 98 || !(A > 0)) throw std::invalid_argument("no radiation length for this Z");
  const double lRad = Z <= 4 ? kLightRadiationLog[Z - 1] : std::log(184.15 / std::cbrt(Z));
  const double lRadPrime =
      Z <= 4 ? kLightRadiationLogPrime[Z - 1] : std::log(1194 / std::pow(Z, 2.0 / 3));
  const double perAtom = 4 * kFineStructure * kClassicalElectronRadiusCm *
                         kClassicalElectronRadiusCm * kAvogadro;  // cm²/mol
  const double inverse =
      perAtom / A * (double(Z) * Z * (lRad - CoulombCorrection(Z)) + Z * lRadPrime);
  return 1 / inverse;
}

}  // namespace veltrano::moliere_bethe
