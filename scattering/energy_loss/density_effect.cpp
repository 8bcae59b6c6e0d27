#include "scattering/energy_loss/density_effect.h"

#include <array>
#include <cmath>

#include "scattering/energy_loss/physical_constants.h"

namespace veltrano::energy_loss {
namespace {

struct Row {
  std::string_view name;  // element symbol or material name
  double I, minusC, x0, x1, a, m, delta0, density;
};

// Sternheimer, Berger and Seltzer, Atomic Data and Nuclear Data Tables 30
// (1984) 261, Tables 1 and 2 (I in eV, density in g/cm³; the gases at 20 °C
// and 1 atm). Each row satisfies −C̄ = 2 ln(I/ħω_p) + 1 and is continuous
// at X₀, which the tests check.
// clang-format off
constexpr std::array<Row, 26> kRows{{
    {"H", 19.2, 9.5835, 1.8639, 3.2718, 0.14092, 5.7273, 0.00, 8.37480e-5},
    {"He", 41.8, 11.1393, 2.2017, 3.6122, 0.13443, 5.8347, 0.00, 1.66322e-4},
    {"Be", 63.7, 2.7847, 0.0592, 1.6922, 0.80392, 2.4339, 0.14, 1.848},
    {"C", 78.0, 2.9925, -0.0351, 2.4860, 0.20240, 3.0036, 0.10, 2.0},
    {"N", 82.0, 10.5400, 1.7378, 4.1323, 0.15349, 3.2125, 0.00, 1.16528e-3},
    {"O", 95.0, 10.7004, 1.7541, 4.3213, 0.11778, 3.2913, 0.00, 1.33151e-3},
    {"Al", 166.0, 4.2395, 0.1708, 3.0127, 0.08024, 3.6345, 0.12, 2.6989},
    {"Si", 173.0, 4.4351, 0.2014, 2.8715, 0.14921, 3.2546, 0.14, 2.33},
    {"Ar", 188.0, 11.9480, 1.7635, 4.4855, 0.19714, 2.9618, 0.00, 1.66201e-3},
    {"Ti", 233.0, 4.4450, 0.0957, 3.0386, 0.15662, 3.0302, 0.12, 4.54},
    {"Fe", 286.0, 4.2911, -0.0012, 3.1531, 0.14680, 2.9632, 0.12, 7.874},
    {"Ni", 311.0, 4.3115, -0.0566, 3.1851, 0.16496, 2.8430, 0.10, 8.902},
    {"Cu", 322.0, 4.4190, -0.0254, 3.2792, 0.14339, 2.9044, 0.08, 8.96},
    {"Ag", 470.0, 5.0630, 0.0657, 3.1074, 0.24585, 2.6899, 0.14, 10.5},
    {"W", 727.0, 5.4059, 0.2167, 3.4960, 0.15509, 2.8447, 0.14, 19.3},
    {"Pt", 790.0, 5.4732, 0.1484, 3.6212, 0.11128, 3.0417, 0.12, 21.45},
    {"Au", 790.0, 5.5747, 0.2021, 3.6979, 0.09756, 3.1101, 0.14, 19.32},
    {"Pb", 823.0, 6.2018, 0.3776, 3.8073, 0.09359, 3.1608, 0.14, 11.35},
    {"U", 890.0, 5.8694, 0.2260, 3.3721, 0.19677, 2.8171, 0.14, 18.95},
    {"water", 75.0, 3.5017, 0.2400, 2.8004, 0.09116, 3.4773, 0.00, 1.0},
    {"air", 85.7, 10.5961, 1.7418, 4.2759, 0.10914, 3.3994, 0.00, 1.20479e-3},
    {"polyethylene", 57.4, 3.0016, 0.1370, 2.5177, 0.12108, 3.4292, 0.00, 0.94},
    {"Mylar", 78.7, 3.3262, 0.1562, 2.6507, 0.12679, 3.3076, 0.00, 1.4},
    {"Kapton", 79.6, 3.3497, 0.1509, 2.5631, 0.15972, 3.1921, 0.00, 1.42},
    {"PMMA", 74.0, 3.3297, 0.1824, 2.6681, 0.11433, 3.3836, 0.00, 1.19},
    {"polystyrene", 68.7, 3.2999, 0.1647, 2.5031, 0.16454, 3.2224, 0.00, 1.06},
}};
// clang-format on

}  // namespace

double DensityEffect(const DensityEffectParameters& p, double betaGamma) {
  if (!(betaGamma > 0.0)) return 0.0;
  const double x = std::log10(betaGamma);
  if (x >= p.x1) return 2.0 * kLn10 * x - p.minusC;
  if (x >= p.x0) return 2.0 * kLn10 * x - p.minusC + p.a * std::pow(p.x1 - x, p.m);
  return p.delta0 > 0.0 ? p.delta0 * std::pow(10.0, 2.0 * (x - p.x0)) : 0.0;
}

double PlasmaEnergyEV(double density, double zOverA) {
  return 28.816 * std::sqrt(density * zOverA);
}

std::optional<TabulatedDensityEffect> SternheimerBergerSeltzer(std::string_view name) {
  for (const Row& row : kRows)
    if (row.name == name)
      return TabulatedDensityEffect{
          {row.minusC, row.x0, row.x1, row.a, row.m, row.delta0}, row.I, row.density};
  return std::nullopt;
}

DensityEffectParameters SternheimerPeierls(double I, double plasmaEnergy, bool gas) {
  const double minusC = 2.0 * std::log(I / plasmaEnergy) + 1.0;
  double x0 = 0.0, x1 = 0.0;
  if (!gas) {
    if (I < 100.0) {
      x0 = minusC < 3.681 ? 0.2 : 0.326 * minusC - 1.0;
      x1 = 2.0;
    } else {
      x0 = minusC < 5.215 ? 0.2 : 0.326 * minusC - 1.5;
      x1 = 3.0;
    }
  } else {
    x1 = 4.0;
    if (minusC < 10.0) {
      x0 = 1.6;
    } else if (minusC < 10.5) {
      x0 = 1.7;
    } else if (minusC < 11.0) {
      x0 = 1.8;
    } else if (minusC < 11.5) {
      x0 = 1.9;
    } else if (minusC < 12.25) {
      x0 = 2.0;
    } else if (minusC < 13.804) {
      x0 = 2.0;
      x1 = 5.0;
    } else {
      x0 = 0.326 * minusC - 2.5;
      x1 = 5.0;
    }
  }
  const double m = 3.0;
  const double a = (minusC - 2.0 * kLn10 * x0) / std::pow(x1 - x0, m);
  return {minusC, x0, x1, a, m, 0.0};
}

DensityEffectParameters RescaledForDensity(const DensityEffectParameters& p, double ratio) {
  DensityEffectParameters scaled = p;
  scaled.minusC = p.minusC - std::log(ratio);
  scaled.x0 = p.x0 - 0.5 * std::log10(ratio);
  scaled.x1 = p.x1 - 0.5 * std::log10(ratio);
  return scaled;
}

}  // namespace veltrano::energy_loss
