#include "scattering/targets/nuclides.h"

#include <array>
#include <cmath>

namespace veltrano::targets {
namespace {

// Atomic masses of the neutral atoms in micro-u, as the Atomic Mass
// Evaluation 2020 gives them (W. J. Huang et al., Chin. Phys. C 45 (2021)
// 030002; M. Wang et al., Chin. Phys. C 45 (2021) 030003, file mass_1.mas20).
// clang-format off
constexpr std::array<Nuclide, 41> kNuclides{{
    {1, 1, 1007825.031898},    // ¹H
    {1, 2, 2014101.777844},    // ²H
    {1, 3, 3016049.28132},     // ³H
    {2, 3, 3016029.32197},     // ³He
    {2, 4, 4002603.25413},     // ⁴He
    {3, 6, 6015122.88742},
    {3, 7, 7016003.43426},
    {4, 9, 9012183.062},
    {5, 10, 10012936.862},
    {5, 11, 11009305.166},
    {6, 12, 12000000.0},
    {6, 13, 13003354.83534},
    {7, 14, 14003074.00425},
    {7, 15, 15000108.89827},
    {8, 16, 15994914.61926},
    {8, 17, 16999131.75595},
    {8, 18, 17999159.61214},
    {9, 19, 18998403.16207},
    {10, 20, 19992440.17525},
    {10, 22, 21991385.113},
    {11, 23, 22989769.28195},
    {12, 24, 23985041.689},
    {13, 27, 26981538.408},
    {14, 28, 27976926.53442},
    {15, 31, 30973761.99768},
    {16, 32, 31972071.17354},
    {18, 40, 39962383.12204},
    {20, 40, 39962590.850},
    {20, 48, 47952522.654},
    {22, 48, 47947940.677},
    {24, 52, 51940504.714},
    {26, 56, 55934935.537},
    {28, 58, 57935341.650},
    {28, 64, 63927966.228},
    {36, 86, 85910610.62468},
    {54, 132, 131904155.08346},
    {54, 136, 135907214.474},
    {79, 197, 196966570.103},
    {82, 208, 207976652.005},
    {83, 209, 208980398.599},
    {92, 238, 238050786.936},
}};
// clang-format on

}  // namespace

std::span<const Nuclide> Nuclides() { return kNuclides; }

const Nuclide* FindNuclide(int Z, int A) {
  for (const Nuclide& nuclide : kNuclides)
    if (nuclide.Z == Z && nuclide.A == A) return &nuclide;
  return nullptr;
}

double ElectronBindingEnergyMeV(int Z) {
  if (Z <= 0) return 0.0;
  const double z = Z;
  return (14.4381 * std::pow(z, 2.39) + 1.55468e-6 * std::pow(z, 5.35)) * 1e-6;
}

double IonRestEnergyMeV(const Nuclide& nuclide, int charge) {
  const double atomic = nuclide.atomicMassMicroU * 1e-6 * kAtomicMassUnitMeV;
  return atomic - charge * kElectronMassMeV + ElectronBindingEnergyMeV(nuclide.Z) -
         ElectronBindingEnergyMeV(nuclide.Z - charge);
}

}  // namespace veltrano::targets
