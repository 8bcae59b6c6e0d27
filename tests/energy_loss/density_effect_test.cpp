// The density effect: the published parameter rows, the general rule and
// the rescaling of a gas.
#include "scattering/energy_loss/density_effect.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "scattering/energy_loss/absorber.h"
#include "scattering/targets/target.h"

namespace veltrano::energy_loss {
namespace {

class TabulatedRow : public ::testing::TestWithParam<const char*> {};

// Each row of Sternheimer, Berger and Seltzer's table obeys two relations of
// its own: −C̄ = 2 ln(I/ħω_p) + 1 from I and the density, and δ continuous
// at X₀ (δ(X₀) = δ₀). A wrong digit in any of −C̄, X₀, X₁, a or m breaks one.
TEST_P(TabulatedRow, ObeysItsDefiningRelations) {
  const std::string name = GetParam();
  const auto row = SternheimerBergerSeltzer(name);
  ASSERT_TRUE(row.has_value()) << name;
  const targets::Target target = targets::ParseTarget(name);
  double zOverA = 0.0;
  for (const auto& c : target.components)
    zOverA += c.massFraction * c.element->Z / c.element->atomicWeight;
  const double plasma = PlasmaEnergyEV(row->density, zOverA);
  const auto& p = row->parameters;
  EXPECT_NEAR(p.minusC, 2.0 * std::log(row->meanExcitationEnergy / plasma) + 1.0, 2e-3) << name;
  const double atX0 = 2.0 * std::log(10.0) * p.x0 - p.minusC + p.a * std::pow(p.x1 - p.x0, p.m);
  EXPECT_NEAR(atX0, p.delta0, 6e-3) << name;
  EXPECT_DOUBLE_EQ(row->meanExcitationEnergy, target.meanExcitationEnergy) << name;
}

INSTANTIATE_TEST_SUITE_P(Elements, TabulatedRow,
                         ::testing::Values("H", "He", "Be", "C", "N", "O", "Al", "Si", "Ar", "Ti",
                                           "Fe", "Ni", "Cu", "Ag", "W", "Pt", "Au", "Pb", "U"));
INSTANTIATE_TEST_SUITE_P(Materials, TabulatedRow,
                         ::testing::Values("water", "air", "polyethylene", "Mylar", "Kapton",
                                           "PMMA", "polystyrene"));

TEST(DensityEffect, HasTheHighEnergyLimitAndIsContinuousAtX1) {
  const auto p = SternheimerBergerSeltzer("Cu")->parameters;
  const double at = std::pow(10.0, p.x1);
  EXPECT_NEAR(DensityEffect(p, at * (1 - 1e-9)), DensityEffect(p, at * (1 + 1e-9)), 1e-6);
  // Far above X₁: δ → 2 ln(βγ) − C̄ exactly.
  EXPECT_DOUBLE_EQ(DensityEffect(p, 1e5), 2.0 * std::log(1e5) - p.minusC);
  // A conductor below X₀ keeps a small δ₀ 10^(2(X−X₀)); an insulator none.
  EXPECT_GT(DensityEffect(p, 0.1), 0.0);
  EXPECT_EQ(DensityEffect(SternheimerBergerSeltzer("water")->parameters, 0.1), 0.0);
}

TEST(DensityEffect, GeneralRuleIsContinuousAtX0) {
  for (const bool gas : {false, true})
    for (const double I : {20.0, 75.0, 150.0, 800.0})
      for (const double plasma : {0.7, 20.0, 60.0}) {
        const auto p = SternheimerPeierls(I, plasma, gas);
        const double atX0 =
            2.0 * std::log(10.0) * p.x0 - p.minusC + p.a * std::pow(p.x1 - p.x0, p.m);
        EXPECT_NEAR(atX0, 0.0, 1e-12) << I << " " << plasma << " " << gas;
      }
}

// A gas at another density: ħω_p ∝ √ρ, so −C̄ shifts by −ln(ρ'/ρ); the
// asymptote 2 ln(βγ) − C̄ follows exactly.
TEST(DensityEffect, ArgonAtTenAtmospheresIsRescaled) {
  const Absorber normal = MakeAbsorber(targets::ParseTarget("Ar"));
  const Absorber dense = MakeAbsorber(targets::ParseTarget("Ar 10 atm"));
  EXPECT_NEAR(dense.densityEffect.minusC, normal.densityEffect.minusC - std::log(10.0), 1e-12);
  EXPECT_NEAR(dense.densityEffect.x0, normal.densityEffect.x0 - 0.5, 1e-12);
  EXPECT_NEAR(DensityEffect(dense.densityEffect, 1e6) - DensityEffect(normal.densityEffect, 1e6),
              std::log(10.0), 1e-9);
}

TEST(Absorber, SaysWhichMeanExcitationEnergyAndDensityEffectItUses) {
  const Absorber water = MakeAbsorber(targets::ParseTarget("water"));
  EXPECT_EQ(water.meanExcitationEnergy, 75.0);
  EXPECT_EQ(water.excitationOrigin, "the material's measured value");
  EXPECT_EQ(water.densityEffectOrigin, "Sternheimer, Berger and Seltzer (1984)");

  const Absorber formula = MakeAbsorber(targets::ParseTarget("C2H4 0.94 g/cm3"));
  EXPECT_EQ(formula.excitationOrigin, "Bragg's additivity rule over the elements");
  EXPECT_NE(formula.meanExcitationEnergy, 57.4);
  EXPECT_EQ(formula.densityEffectOrigin, "Sternheimer and Peierls' general rule (1971)");

  const Absorber given = MakeAbsorber(targets::ParseTarget("water"), 78.0);
  EXPECT_EQ(given.meanExcitationEnergy, 78.0);
  EXPECT_EQ(given.excitationOrigin, "given");

  EXPECT_FALSE(MakeAbsorber(targets::ParseTarget("C2H4")).hasDensityEffect);
  for (const double bad : {0.0, -1.0, double(NAN), double(INFINITY), 1e9})
    EXPECT_THROW(MakeAbsorber(targets::ParseTarget("water"), bad), std::invalid_argument) << bad;
}

}  // namespace
}  // namespace veltrano::energy_loss
