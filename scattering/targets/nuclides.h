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

// The binding energy, MeV, of the `charge` outermost electrons of an atom Z:
// what it takes to strip them. The whole B(Z) for a bare nucleus; otherwise
// B(Z) times the share of the atom's binding that Slater's screened
// hydrogenic shells give those electrons. Against the sums of measured
// ionization energies (12C 4+: 148.0 eV, O 6+: 433.1 eV, Ne 8+: 953.7 eV,
// Ar 8+: 577.7 eV) it is within 4 %. Heavy ions that lose d and f
// electrons are bound too strongly by these rules, up to about twice
// (²³⁸U 30+: 12 keV); the error stays below 1e-7 of any ion's rest energy,
// and the whole binding B(Z) below 3.5e-6 of it.
double RemovedElectronsBindingMeV(int Z, int charge);

// Rest energy in MeV of the nuclide stripped of `charge` (1 … Z) of its
// electrons: the atomic mass less `charge` electron masses plus the binding
// energy they had. charge = Z gives the bare nucleus.
double IonRestEnergyMeV(const Nuclide& nuclide, int charge);

}  // namespace veltrano::targets
