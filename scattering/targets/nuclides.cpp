#include "scattering/targets/nuclides.h"

#include <algorithm>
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

namespace {

// Slater's rules (J. C. Slater, Phys. Rev. 36 (1930) 57): an electron of
// effective principal number n* in a group shielded by s is bound by
// Ry (Z − s)²/n*², and the ground configuration fills the subshells in
// Madelung's order. The groups, in Slater's order: 1s | 2s2p | 3s3p | 3d |
// 4s4p | 4d | 4f | 5s5p | 5d | 5f | 6s6p | 6d | 7s7p.
struct Subshell {
  int n;
  int capacity;
  int group;  // index into the groups above
};
// clang-format off
constexpr std::array<Subshell, 19> kMadelungOrder{{
    {1, 2, 0}, {2, 2, 1}, {2, 6, 1}, {3, 2, 2}, {3, 6, 2}, {4, 2, 4}, {3, 10, 3},
    {4, 6, 4}, {5, 2, 7}, {4, 10, 5}, {5, 6, 7}, {6, 2, 10}, {4, 14, 6}, {5, 10, 8},
    {6, 6, 10}, {7, 2, 12}, {5, 14, 9}, {6, 10, 11}, {7, 6, 12},
}};
// clang-format on
constexpr int kGroups = 13;
constexpr std::array<int, kGroups> kGroupN{1, 2, 3, 3, 4, 4, 4, 5, 5, 5, 6, 6, 7};
constexpr std::array<bool, kGroups> kGroupIsSP{true, true,  true,  false, true,  false, false,
                                               true, false, false, true,  false, true};
// Slater's n* for n = 1 … 6; 4.3 for n = 7, which he did not give.
constexpr std::array<double, 8> kEffectiveN{0, 1, 2, 3, 3.7, 4.0, 4.2, 4.3};
constexpr double kRydbergEV = 13.605693122994;  // CODATA 2018

// The binding energy in eV of the atom Z stripped of `charge` electrons, by
// Slater's rules: the neutral atom's ground configuration less electrons
// from its outermost groups first (iron loses its 4s before its 3d, as it
// does; taking them in the reverse of Madelung's order instead would strip
// uranium's 5f before its 7s, which these rules bind less than nothing).
double SlaterBindingEV(int Z, int charge) {
  std::array<int, kGroups> occupancy{};
  int left = Z;
  for (const Subshell& subshell : kMadelungOrder) {
    const int taken = std::min(left, subshell.capacity);
    occupancy[static_cast<size_t>(subshell.group)] += taken;
    left -= taken;
  }
  int stripped = charge;
  for (int g = kGroups - 1; g >= 0 && stripped > 0; --g) {
    const int taken = std::min(stripped, occupancy[static_cast<size_t>(g)]);
    occupancy[static_cast<size_t>(g)] -= taken;
    stripped -= taken;
  }
  double binding = 0;
  for (int g = 0; g < kGroups; ++g) {
    const int count = occupancy[static_cast<size_t>(g)];
    if (count == 0) continue;
    const int n = kGroupN[static_cast<size_t>(g)];
    double shielding = (count - 1) * (g == 0 ? 0.30 : 0.35);
    for (int inner = 0; inner < g; ++inner) {
      const int innerN = kGroupN[static_cast<size_t>(inner)];
      const double each = !kGroupIsSP[static_cast<size_t>(g)] ? 1.0
                          : innerN == n - 1                   ? 0.85
                          : innerN < n - 1                    ? 1.0
                                                              : 0.0;
      shielding += each * occupancy[static_cast<size_t>(inner)];
    }
    const double effective = (Z - shielding) / kEffectiveN[static_cast<size_t>(n)];
    binding += count * kRydbergEV * effective * effective;
  }
  return binding;
}

}  // namespace

double RemovedElectronsBindingMeV(int Z, int charge) {
  if (Z <= 0 || charge <= 0) return 0.0;
  if (charge >= Z) return ElectronBindingEnergyMeV(Z);
  const double share = 1 - SlaterBindingEV(Z, charge) / SlaterBindingEV(Z, 0);
  return ElectronBindingEnergyMeV(Z) * share;
}

double IonRestEnergyMeV(const Nuclide& nuclide, int charge) {
  const double atomic = nuclide.atomicMassMicroU * 1e-6 * kAtomicMassUnitMeV;
  return atomic - charge * kElectronMassMeV + RemovedElectronsBindingMeV(nuclide.Z, charge);
}

}  // namespace veltrano::targets
