// Atomic masses of the common beam nuclides and the rest energies of the
// projectiles made of them.
#pragma once

#include <span>
#include <string_view>

namespace veltrano::targets {

// CODATA 2018 (E. Tiesinga et al., Rev. Mod. Phys. 93 (2021) 025010), the
// constants AME 2020 uses.
inline constexpr double kAtomicMassUnitMeV = 931.49410242;  // u c²
inline constexpr double kElectronMassMeV = 0.51099895000;   // mₑ c²

struct Nuclide {
  int Z;
  int A;                    // mass number
  double atomicMassMicroU;  // mass of the neutral atom, µu (AME 2020)
};

// The tabulated nuclides, by Z then A.
std::span<const Nuclide> Nuclides();

// The nuclide (Z, A) of the table, or nullptr.
const Nuclide* FindNuclide(int Z, int A);

// Total binding energy of the Z electrons of a neutral atom, MeV:
// 14.4381 Z^2.39 + 1.55468e-6 Z^5.35 eV (D. Lunney, J. M. Pearson and
// C. Thibault, Rev. Mod. Phys. 75 (2003) 1021, eq. A4).
double ElectronBindingEnergyMeV(int Z);

// Rest energy in MeV of the nuclide stripped of `charge` (1 … Z) of its
// electrons: the atomic mass less `charge` electron masses plus the binding
// energy they had, B(Z) − B(Z − charge). charge = Z gives the bare nucleus.
double IonRestEnergyMeV(const Nuclide& nuclide, int charge);

}  // namespace veltrano::targets
