#include "scattering/energy_loss/kinematics.h"

#include <cmath>

#include "scattering/energy_loss/physical_constants.h"

namespace veltrano::energy_loss {

Kinematics KinematicsOf(double T, double M) {
  Kinematics k{};
  k.gamma = 1.0 + T / M;
  const double betaGamma2 = T / M * (2.0 + T / M);
  k.betaGamma = std::sqrt(betaGamma2);
  k.beta2 = betaGamma2 / (k.gamma * k.gamma);
  const double ratio = kElectronMassMeV / M;
  // W_max = 2 m c² β²γ² / (1 + 2γ m/M + (m/M)²)
  k.maxTransfer =
      2.0 * kElectronMassMeV * betaGamma2 / (1.0 + 2.0 * k.gamma * ratio + ratio * ratio);
  return k;
}

}  // namespace veltrano::energy_loss
