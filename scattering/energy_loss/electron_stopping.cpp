#include "scattering/energy_loss/electron_stopping.h"

#include <algorithm>
#include <array>
#include <utility>
#include <cmath>

#include "scattering/energy_loss/physical_constants.h"

namespace veltrano::energy_loss {
namespace {

struct Logarithms {
  double nucleus;    // L_rad
  double electrons;  // L′_rad
};

// Tsai, Rev. Mod. Phys. 46 (1974) 815, Table B.2 for Z ≤ 4, else
// L_rad = ln(184.15 Z^(−1/3)), L′_rad = ln(1194 Z^(−2/3)).
Logarithms TsaiLogarithms(int Z) {
  switch (Z) {
    case 1:
      return {5.31, 6.144};
    case 2:
      return {4.79, 5.621};
    case 3:
      return {4.74, 5.805};
    case 4:
      return {4.71, 5.924};
    default:
      return {std::log(184.15 * std::pow(Z, -1.0 / 3.0)),
              std::log(1194.0 * std::pow(Z, -2.0 / 3.0))};
  }
}

// The Coulomb correction f(Z) = a² [1/(1+a²) + 0.20206 − 0.0369 a² + 0.0083 a⁴
// − 0.002 a⁶], a = αZ (Davies, Bethe and Maximon, Phys. Rev. 93 (1954) 788,
// in Tsai's form).
double CoulombCorrection(int Z) {
  const double a2 = (kFineStructure * Z) * (kFineStructure * Z);
  return a2 * (1.0 / (1.0 + a2) + 0.20206 - 0.0369 * a2 + 0.0083 * a2 * a2 - 0.002 * a2 * a2 * a2);
}

}  // namespace

double ElectronCollisionStopping(const Absorber& absorber, double T, bool positron) {
  const double tau = T / kElectronMassMeV;
  const double gamma = tau + 1.0;
  const double beta2 = tau * (tau + 2.0) / (gamma * gamma);
  const double iOverM = absorber.meanExcitationEnergy * 1e-6 / kElectronMassMeV;
  double F = 0.0;
  if (positron) {
    const double y = 1.0 / (tau + 2.0);
    F = 2.0 * std::log(2.0) - beta2 / 12.0 * (23.0 + y * (14.0 + y * (10.0 + y * 4.0)));
  } else {
    F = 1.0 - beta2 + (tau * tau / 8.0 - (2.0 * tau + 1.0) * std::log(2.0)) / (gamma * gamma);
  }
  const double delta = absorber.hasDensityEffect
                           ? DensityEffect(absorber.densityEffect, std::sqrt(tau * (tau + 2.0)))
                           : 0.0;
  const double bracket = std::log(tau * tau * (tau + 2.0) / (2.0 * iOverM * iOverM)) + F - delta;
  return 0.5 * kBetheK * absorber.zOverA / beta2 * bracket;
}

double ElectronRadiativeStopping(const Absorber& absorber, double T) {
  // S_rad/ρ = N_A Σᵢ (wᵢ/Aᵢ) ∫₀ᵀ k dσᵢ/dk dk with the Bethe–Heitler cross
  // section and Thomas–Fermi screening in Butcher and Messel's form,
  //   k dσ/dk = r_e² α Z(Z+ξ) { (1+ε²) [φ₁(δ) − (4/3) ln Z − 4f]
  //                            − (2/3) ε [φ₂(δ) − (4/3) ln Z − 4f] },
  //   ε = E'/E, δ = 136 mc² Z^(−1/3) k / (E E'),
  //   φ₁ = 20.867 − 3.242 δ + 0.625 δ², φ₂ = 20.209 − 1.930 δ − 0.086 δ² (δ ≤ 1),
  //   φ₁ = φ₂ = 21.12 − 4.184 ln(δ + 0.952) (δ > 1),
  // ξ = L′_rad / (L_rad − f) for the atomic electrons; Gauss–Legendre over k.
  static const std::array<std::pair<double, double>, 8> kGauss = [] {
    // Nodes on [0, 1] and weights of eight-point Gauss–Legendre: the sum
    // holds the integral to 1e-3, well inside the formula's own error.
    const double x[4] = {0.1834346424956498, 0.5255324099163290, 0.7966664774136267,
                         0.9602898564975363};
    const double w[4] = {0.3626837833783620, 0.3137066458778873, 0.2223810344533745,
                         0.1012285362903763};
    std::array<std::pair<double, double>, 8> nodes{};
    for (int i = 0; i < 4; ++i) {
      nodes[2 * i] = {0.5 * (1.0 - x[i]), 0.5 * w[i]};
      nodes[2 * i + 1] = {0.5 * (1.0 + x[i]), 0.5 * w[i]};
    }
    return nodes;
  }();
  const double E = T + kElectronMassMeV;
  double sum = 0.0;
  for (const AbsorberElement& e : absorber.elements) {
    const Logarithms tsai = TsaiLogarithms(e.Z);
    const double f = CoulombCorrection(e.Z);
    const double xi = tsai.electrons / (tsai.nucleus - f);
    const double lnZ = std::log(double(e.Z));
    const double screening = 136.0 * kElectronMassMeV * std::pow(e.Z, -1.0 / 3.0);
    double integral = 0.0;
    for (const auto& [y, weight] : kGauss) {
      const double k = y * T;
      const double Eprime = E - k;
      const double eps = Eprime / E;
      const double delta = screening * k / (E * Eprime);
      double phi1, phi2;
      if (delta <= 1.0) {
        phi1 = 20.867 - 3.242 * delta + 0.625 * delta * delta;
        phi2 = 20.209 - 1.930 * delta - 0.086 * delta * delta;
      } else {
        phi1 = phi2 = 21.12 - 4.184 * std::log(delta + 0.952);
      }
      const double common = 4.0 / 3.0 * lnZ + 4.0 * f;
      integral +=
          weight * ((1.0 + eps * eps) * (phi1 - common) - 2.0 / 3.0 * eps * (phi2 - common));
    }
    sum += e.massFraction / e.atomicWeight * e.Z * (e.Z + xi) * integral * T;
  }
  return kClassicalElectronRadiusCm * kClassicalElectronRadiusCm * kFineStructure * kAvogadro * sum;
}

double RadiationLength(const Absorber& absorber) {
  // 1/X₀ = 4 α r_e² N_A Σᵢ (wᵢ/Aᵢ) [Zᵢ² (L_rad − f) + Zᵢ L′_rad]
  double sum = 0.0;
  for (const AbsorberElement& e : absorber.elements) {
    const Logarithms tsai = TsaiLogarithms(e.Z);
    sum += e.massFraction / e.atomicWeight *
           (double(e.Z) * e.Z * (tsai.nucleus - CoulombCorrection(e.Z)) + e.Z * tsai.electrons);
  }
  return 1.0 / (4.0 * kFineStructure * kClassicalElectronRadiusCm * kClassicalElectronRadiusCm *
                kAvogadro * sum);
}

}  // namespace veltrano::energy_loss
