// The corrections of ions: the Lindhard–Sørensen correction's sum against a
// high-precision evaluation, its limits (Bloch's at low speed, Mott's to
// first order in zα/β) and its shared table; Brandt and Kitagawa's
// effective charge, the Fermi speeds it takes, and the stopping of light
// ions against ICRU Report 73.
#include <gtest/gtest.h>

#include <cmath>

#include "scattering/energy_loss/energy_loss.h"
#include "scattering/energy_loss/ion_effective_charge.h"
#include "scattering/energy_loss/lindhard_sorensen.h"
#include "scattering/energy_loss/physical_constants.h"
#include "scattering/targets/elements.h"

namespace veltrano::energy_loss {
namespace {

struct Reference {
  double charge;
  double gamma;
  double value;
};

void PrintTo(const Reference& c, std::ostream* os) { *os << "Z=" << c.charge << " γ=" << c.gamma; }

class LindhardSorensenSum : public ::testing::TestWithParam<Reference> {};

// ΔL_LS from the same phase shifts in 20-digit arithmetic (mpmath's complex
// log Γ), summed to k = 600 with the same two-term tail: the double-precision
// sum with its shorter reach must agree to 1e-5.
TEST_P(LindhardSorensenSum, AgreesWithHighPrecisionEvaluation) {
  const Reference& c = GetParam();
  EXPECT_NEAR(LindhardSorensenCorrection(c.charge, c.gamma), c.value, 1e-5);
}

INSTANTIATE_TEST_SUITE_P(
    PointNucleus, LindhardSorensenSum,
    ::testing::Values(Reference{92, 1.05, -1.08162737291}, Reference{92, 2.0, 1.09091756487},
                      Reference{92, 10.0, 1.47554594129}, Reference{50, 1.2, 0.0978924478685},
                      Reference{8, 1.5, 0.0679445703281}, Reference{3, 100.0, 0.0347609618557}));

// At low speed, whatever η = zα/β, the Dirac phase shifts become
// Schrödinger's and ΔL_LS becomes Bloch's correction (Lindhard and
// Sørensen's nonrelativistic limit): here at β = 10⁻³, where the
// relativistic remainder is of order β².
class LowSpeedLimit : public ::testing::TestWithParam<double> {};

TEST_P(LowSpeedLimit, IsBlochsCorrection) {
  const double eta = GetParam();
  const double beta = 1e-3;
  const double charge = eta * beta / kFineStructure;
  const double gamma = 1.0 / std::sqrt(1.0 - beta * beta);
  const double bloch = BlochCorrection(eta);
  EXPECT_NEAR(LindhardSorensenCorrection(charge, gamma), bloch, 1e-5) << "Bloch " << bloch;
}

INSTANTIATE_TEST_SUITE_P(Eta, LowSpeedLimit, ::testing::Values(0.2, 1.0, 3.0, 8.0));

// Bloch's correction itself against ψ(1) − Re ψ(1 + iy) (Abramowitz and
// Stegun 6.3.17), evaluated in 20-digit arithmetic (mpmath).
TEST(BlochCorrection, IsTheDigammaDifference) {
  EXPECT_EQ(BlochCorrection(0.0), 0.0);
  EXPECT_NEAR(BlochCorrection(0.3), -0.10046077151406008, 1e-9);
  EXPECT_NEAR(BlochCorrection(1.0), -0.67186598552400984, 1e-9);
  EXPECT_NEAR(BlochCorrection(5.0), -2.1900005095172794, 1e-9);
}

// To first order in η at any speed the correction is Mott's term πηβ²/2
// (with Bloch's −1.202 η², the rest of order η²): the remainder after both
// must shrink as η², which a wrong first-order coefficient would not.
TEST(LindhardSorensen, ToFirstOrderIsMottsTerm) {
  for (double gamma : {1.5, 3.0, 20.0})
    for (double eta : {0.003, 0.006}) {
      const double beta = std::sqrt(1.0 - 1.0 / (gamma * gamma));
      const double charge = eta * beta / kFineStructure;
      const double mott = 0.5 * kPi * eta * beta * beta;
      const double rest = LindhardSorensenCorrection(charge, gamma) - BlochCorrection(eta) - mott;
      EXPECT_LT(std::fabs(rest), 3.0 * eta * eta) << "γ " << gamma << " η " << eta;
    }
}

// The shared table reads as the direct sum between its nodes, and its gain
// over the α's Bloch and Mott terms (πηβ²/2, η = 2α/β) as their difference.
TEST(LindhardSorensenTable, ReadsAsTheSumBetweenItsNodes) {
  for (int Z : {3, 26, 92}) {
    const LindhardSorensenTable& table = LindhardSorensenTable::OfCharge(Z);
    for (double betaGamma : {0.0712, 0.333, 1.234, 7.77, 345.6}) {
      const double direct = LindhardSorensenCorrection(Z, std::sqrt(1.0 + betaGamma * betaGamma));
      EXPECT_NEAR(table.Correction(betaGamma), direct, 2e-6) << "Z " << Z << " βγ " << betaGamma;
      const double beta = betaGamma / std::sqrt(1.0 + betaGamma * betaGamma);
      const double alphaTerms = BlochCorrection(2.0 * kFineStructure / beta) +
                                0.5 * kPi * (2.0 * kFineStructure / beta) * beta * beta;
      EXPECT_NEAR(table.GainOverAlpha(betaGamma), direct - alphaTerms, 2e-6);
    }
  }
  EXPECT_EQ(&LindhardSorensenTable::OfCharge(26), &LindhardSorensenTable::OfCharge(26));
}

// What ΔL_LS adds over an α's Bloch and Mott terms is negative at low speed
// (the ion's own Bloch term is larger) and positive at high speed (its exact
// relativistic gain is): for every ion it changes sign once, for ²³⁸U near
// βγ = 0.68 (194 MeV/u), so the stopping takes the bare nucleus' from there
// on.
TEST(LindhardSorensenTable, GainOverTheAlphaChangesSignOnceForEveryIon) {
  for (int Z = 3; Z <= 98; ++Z) {
    const LindhardSorensenTable& table = LindhardSorensenTable::OfCharge(Z);
    int changes = 0;
    double crossing = 0.0;
    bool positive = table.GainOverAlpha(0.05) > 0.0;
    EXPECT_FALSE(positive) << Z;
    for (double u = std::log(0.05); u < std::log(3000.0); u += 0.02) {
      const bool now = table.GainOverAlpha(std::exp(u)) > 0.0;
      if (now != positive) {
        ++changes;
        crossing = std::exp(u);
      }
      positive = now;
    }
    EXPECT_EQ(changes, 1) << Z;
    if (Z == 92) {
      EXPECT_NEAR(crossing, 0.68, 0.02);
    }
  }
}

// A slow ion stops as Hubert, Bimbot and Gauvin's α of the same speed times
// (z_eff/2)²; a fast one as a bare nucleus with its Lindhard–Sørensen
// correction, which for ²³⁸U at 1 GeV/u (γ = 2.07, ΔL_LS ≈ 1.1 against a
// stopping number near 7.6 in gold) lifts it by 12–16 % above Z₁²/4 times
// the α's, and at 50 MeV/u, where the fitted charge holds, not at all.
TEST(IonStopping, TakesTheBareNucleusCorrectionOnlyWhereItIsFast) {
  const StoppingTable uranium(targets::ParseBeam("238U"), targets::ParseTarget("Au"));
  const StoppingTable alpha(targets::ParseBeam("alpha"), targets::ParseTarget("Au"));
  const auto ratio = [&](double perU) {
    const double z = 92.0;
    return uranium.Stopping(perU * uranium.projectile().massInU()).electronic /
           (z * z / 4.0 * alpha.Stopping(perU * alpha.projectile().massInU()).electronic);
  };
  EXPECT_GT(ratio(1000.0), 1.12);
  EXPECT_LT(ratio(1000.0), 1.16);
  EXPECT_LT(ratio(50.0), 0.97);  // the fitted charge: not yet bare
}

// Ashcroft and Mermin's Fermi speeds are those of a free-electron gas,
// v_F = (ħ/m)(3π² n)^(1/3), n = ρ N_A valence / A: from the densities of the
// element table (at room temperature; theirs of the alkali metals at 5 K,
// some 3 % denser) each typed value must follow within 3 %.
TEST(FermiSpeed, TabulatedMetalsAreFreeElectronGases) {
  constexpr double kHbarOverMass = 1.15767636;  // ħ/m_e, cm²/s
  int found = 0;
  for (const targets::Element& element : targets::Elements()) {
    const FreeElectronMetal* metal = FindFreeElectronMetal(element.Z);
    if (!metal) continue;
    ++found;
    const double n = element.density * kAvogadro * metal->valence / element.atomicWeight;
    const double speed = kHbarOverMass * std::cbrt(3.0 * kPi * kPi * n) * 1e-8;
    EXPECT_NEAR(speed / metal->fermiSpeed, 1.0, 0.03) << element.symbol;
  }
  EXPECT_EQ(found, 21);
  // Aluminium's 2.03e8 cm/s in units of v₀ = 2.188e8 cm/s; carbon takes v₀;
  // a compound, the mean over its electrons.
  const auto speedOf = [](const char* target) {
    return FermiSpeed(MakeAbsorber(targets::ParseTarget(target)));
  };
  EXPECT_NEAR(speedOf("Al"), 0.9279, 1e-4);
  EXPECT_EQ(speedOf("C"), 1.0);
  EXPECT_NEAR(speedOf("Al2O3"), (26.0 * 0.9279 + 24.0) / 50.0, 1e-4);
}

// ζ never falls as the speed grows and nears 1 (the ion is bare). Where the
// ion has lost most of its electrons, ζZ₁ is the mean charge of Pierce and
// Blann's stripping rule,
//   Z₁ (1 − exp(−0.95 v / (v₀ Z₁^(2/3)))),
// within 5 % (both describe measured equilibrium charges). A slow heavy ion
// in a metal keeps most of its electrons.
TEST(BrandtKitagawa, ChargeFractionGrowsToTheFullCharge) {
  for (int Z : {3, 8, 18, 54, 92}) {
    double previous = 0.0;
    for (double v = 0.1; v < 137.0; v *= 1.5) {
      const double zeta = BrandtKitagawaChargeFraction(Z, v, 1.0);
      EXPECT_GE(zeta, previous) << "Z " << Z << " v " << v;
      EXPECT_LE(zeta, 1.0);
      previous = zeta;
    }
    EXPECT_GT(previous, 0.98) << Z;                 // at v = 98 v₀, β = 0.72
    const double v = 1.5 * std::pow(Z, 2.0 / 3.0);  // y_r ≈ 1.5: two thirds stripped
    const double pierceBlann = 1.0 - std::exp(-0.95 * v / std::pow(Z, 2.0 / 3.0));
    EXPECT_NEAR(BrandtKitagawaChargeFraction(Z, v, 1.0) / pierceBlann, 1.0, 0.05) << Z;
  }
  EXPECT_LT(BrandtKitagawaChargeFraction(92, 2.0, 0.64), 0.1);
}

// The electronic stopping of ions from Li to Ar against ICRU Report 73
// (Stopping of Ions Heavier Than Helium, 2005; for liquid water its 2009
// revision), in light to heaviest targets and in water, from 25 keV/u, where
// the ion keeps most of its electrons, to 10 MeV/u (carbon in water to
// 300 MeV/u). Measured: within −47 … +37 % at 25 keV/u, −25 … +14 % at
// 0.1 MeV/u, and within 7 % at 1 and 10 MeV/u; carbon in water within 2.1 %
// at every energy. Below 0.1 MeV/u the effective charge rests on the
// screening length of the ion's bound electrons: the variational one of
// Brandt and Kitagawa gave −25 … −78 % at 25 keV/u and down to −38 % at
// 0.1 MeV/u.
struct Icru73Row {
  const char* ion;
  const char* target;
  double energyPerU;       // MeV/u
  double electronic;       // MeV cm²/g
  double tolerance = 0.0;  // relative; 0: 50 % below 0.05 MeV/u, 25 % below 0.5, else 10 %
};

void PrintTo(const Icru73Row& r, std::ostream* os) {
  *os << r.ion << " " << r.energyPerU << " MeV/u in " << r.target;
}

class SlowIonStopping : public ::testing::TestWithParam<Icru73Row> {};

TEST_P(SlowIonStopping, AgreesWithIcru73) {
  const Icru73Row& r = GetParam();
  const StoppingTable table(targets::ParseBeam(r.ion), targets::ParseTarget(r.target));
  const double computed = table.Stopping(r.energyPerU * table.projectile().massInU()).electronic;
  const double band = r.energyPerU < 0.05 ? 0.5 : r.energyPerU < 0.5 ? 0.25 : 0.1;
  const double tolerance = r.tolerance > 0.0 ? r.tolerance : band;
  EXPECT_NEAR(computed / r.electronic - 1.0, 0.0, tolerance) << computed;
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Icru73, SlowIonStopping,
    ::testing::Values(
        Icru73Row{"7Li", "Al", 0.025, 1388}, Icru73Row{"7Li", "Al", 0.1, 2093},
        Icru73Row{"7Li", "Al", 1, 1459}, Icru73Row{"7Li", "Al", 10, 301.8},
        Icru73Row{"12C", "Al", 0.025, 2284}, Icru73Row{"12C", "Al", 0.1, 4332},
        Icru73Row{"12C", "Al", 1, 4608}, Icru73Row{"12C", "Al", 10, 1212},
        Icru73Row{"16O", "Al", 0.025, 2648}, Icru73Row{"16O", "Al", 0.1, 5525},
        Icru73Row{"16O", "Al", 1, 7059}, Icru73Row{"16O", "Al", 10, 2170},
        Icru73Row{"40Ar", "Al", 0.025, 3756}, Icru73Row{"40Ar", "Al", 0.1, 8956},
        Icru73Row{"40Ar", "Al", 1, 19300}, Icru73Row{"40Ar", "Al", 10, 10070},
        Icru73Row{"12C", "Cu", 0.025, 1062}, Icru73Row{"12C", "Cu", 0.1, 2667},
        Icru73Row{"12C", "Cu", 1, 3258}, Icru73Row{"12C", "Cu", 10, 993.2},
        Icru73Row{"16O", "Cu", 0.025, 1180}, Icru73Row{"16O", "Cu", 0.1, 3225},
        Icru73Row{"16O", "Cu", 1, 4946}, Icru73Row{"16O", "Cu", 10, 1760},
        Icru73Row{"12C", "Pb", 0.025, 666.5}, Icru73Row{"12C", "Pb", 0.1, 1242},
        Icru73Row{"12C", "Pb", 1, 1543}, Icru73Row{"12C", "Pb", 10, 618.4},
        Icru73Row{"40Ar", "Pb", 0.025, 1554}, Icru73Row{"40Ar", "Pb", 0.1, 3265},
        Icru73Row{"40Ar", "Pb", 1, 6901}, Icru73Row{"40Ar", "Pb", 10, 4824},
        Icru73Row{"7Li", "U", 0.025, 415.8}, Icru73Row{"7Li", "U", 0.1, 613.9},
        Icru73Row{"7Li", "U", 1, 462.3}, Icru73Row{"7Li", "U", 10, 144.3},
        Icru73Row{"40Ar", "U", 0.025, 1419}, Icru73Row{"40Ar", "U", 0.1, 3181},
        Icru73Row{"40Ar", "U", 1, 6463}, Icru73Row{"40Ar", "U", 10, 4412},
        Icru73Row{"12C", "water", 0.025, 3603.7, 0.025},
        Icru73Row{"12C", "water", 0.1, 7387.2, 0.025},
        Icru73Row{"12C", "water", 1, 6884.0, 0.025},
        Icru73Row{"12C", "water", 10, 1630.2, 0.025},
        Icru73Row{"12C", "water", 100, 260.28, 0.025},
        Icru73Row{"12C", "water", 300, 126.24, 0.025}));
// clang-format on

}  // namespace
}  // namespace veltrano::energy_loss
