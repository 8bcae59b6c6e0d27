// The mean charge an ion carries in a solid once charge exchange is in
// equilibrium, after V. S. Nikolaev and I. S. Dmitriev, Phys. Lett. A 28
// (1968) 277:
//   q̄ / Z = [1 + (v / (v′ Z^α))^(−1/k)]^(−k),
//   v′ = 3.6 × 10⁸ cm/s, α = 0.45, k = 0.6,
// fitted to ions from C to U leaving solid strippers (carbon foils); ions in
// a gas carry less. The spread of charge states about q̄ is not followed.
#pragma once

namespace veltrano::moliere_bethe {

// q̄ of an ion of atomic number Z (≥ 1) moving at β (0 < β < 1).
double EquilibriumCharge(int Z, double beta);

}  // namespace veltrano::moliere_bethe
