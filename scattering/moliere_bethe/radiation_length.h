// Radiation lengths after Tsai (Y.-S. Tsai, Rev. Mod. Phys. 46 (1974) 815,
// eq. 3.66, as the Particle Data Group's Review of Particle Physics quotes it
// in "Passage of particles through matter"):
//   1/X₀ = 4α r_e² N_A / A · { Z² [L_rad − f(Z)] + Z L′_rad },
//   L_rad = ln(184.15 Z^(−1/3)), L′_rad = ln(1194 Z^(−2/3)) for Z ≥ 5, Tsai's
//   own values for H, He, Li and Be, and Coulomb's correction
//   f(Z) = a² [1/(1 + a²) + 0.20206 − 0.0369 a² + 0.0083 a⁴ − 0.002 a⁶],
//   a = αZ.
// A compound or mixture: 1/X₀ = Σ wᵢ/X₀ᵢ with the mass fractions wᵢ.
#pragma once

namespace veltrano::moliere_bethe {

// X₀ in g/cm² of the element Z (1 … 98) of atomic weight A (g/mol); throws
// std::invalid_argument for a Z outside 1 … 98 or A ≤ 0.
double RadiationLength(int Z, double A);

}  // namespace veltrano::moliere_bethe
