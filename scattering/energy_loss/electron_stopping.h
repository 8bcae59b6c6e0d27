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
// energy T: the bremsstrahlung energy-loss cross section of Bethe and Heitler
// in its limits (H. W. Koch and J. W. Motz, Rev. Mod. Phys. 31 (1959) 920):
//   S_rad/ρ = 4 α r_e² N_A E Σᵢ (wᵢ/Aᵢ) [Zᵢ² (L(E) − f(Zᵢ)) + Zᵢ L′(E)],
// with L = ln(2E/mc²) − 1/3 without screening (at least 4/3, the
// non-relativistic value) up to Tsai's complete-screening L_rad and L′_rad
// (Y. S. Tsai, Rev. Mod. Phys. 46 (1974) 815), and f(Z) the Coulomb
// correction of Davies, Bethe and Maximon. At high energy S_rad → E/X₀.
double ElectronRadiativeStopping(const Absorber& absorber, double kineticEnergy);

// The radiation length X₀ (g/cm²) of the absorber, Tsai's formula.
double RadiationLength(const Absorber& absorber);

}  // namespace veltrano::energy_loss
