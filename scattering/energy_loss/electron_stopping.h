// Stopping of electrons and positrons: collisions and bremsstrahlung.
#pragma once

#include "scattering/energy_loss/absorber.h"

namespace veltrano::energy_loss {

// Collision stopping power (MeV cm²/g) of an electron (positron = false) or
// positron of kinetic energy T (MeV): M. J. Berger and S. M. Seltzer's
// formula of ICRU Report 37 (1984), eq. 2.9,
//   S/ρ = (K/2) ⟨Z/A⟩ / β² [ ln(τ²(τ+2) / (2 (I/mc²)²)) + F±(τ) − δ ],
//   F⁻ = 1 − β² + [τ²/8 − (2τ+1) ln 2] / (τ+1)²,
//   F⁺ = 2 ln 2 − (β²/12) [23 + 14/(τ+2) + 10/(τ+2)² + 4/(τ+2)³],
// τ = T/mc².
double ElectronCollisionStopping(const Absorber& absorber, double kineticEnergy, bool positron);

// Radiative stopping power (MeV cm²/g) of an electron or positron of kinetic
// energy T: the Bethe–Heitler bremsstrahlung cross section with Thomas–Fermi
// screening (H. A. Bethe and W. Heitler, Proc. R. Soc. A 146 (1934) 83) in
// the parameterisation of J. C. Butcher and H. Messel, Nucl. Phys. 20 (1960)
// 15, with the Coulomb correction f(Z) of Davies, Bethe and Maximon and
// Tsai's atomic-electron term (Y. S. Tsai, Rev. Mod. Phys. 46 (1974) 815),
// integrated over the photon energy. The formula is the extreme-relativistic
// one: below a few MeV it overestimates (by some 10 % at 1 MeV); at high
// energy S_rad approaches E/X₀ within 1.5 %.
double ElectronRadiativeStopping(const Absorber& absorber, double kineticEnergy);

// The radiation length X₀ (g/cm²) of the absorber, Tsai's formula.
double RadiationLength(const Absorber& absorber);

}  // namespace veltrano::energy_loss
