// The range table, the exit energy, the straggling and the passage through
// a foil.
#include <gtest/gtest.h>

#include <boost/math/quadrature/gauss_kronrod.hpp>
#include <cmath>
#include <string>

#include "scattering/energy_loss/energy_loss.h"

namespace veltrano::energy_loss {
namespace {

StoppingTable TableOf(const char* beam, const char* target) {
  return StoppingTable(targets::ParseBeam(beam), targets::ParseTarget(target));
}

// CSDA ranges of protons in liquid water, ICRU Report 49 (NIST PSTAR), g/cm².
TEST(Range, AgreesWithPublishedCsdaRanges) {
  const StoppingTable table = TableOf("p", "water");
  const struct { double energy, range; } cases[] = {{10.0, 0.1230}, {100.0, 7.718}, {200.0, 25.96}};
  for (const auto& c : cases)
    EXPECT_NEAR(table.Range(c.energy) / c.range - 1.0, 0.0, 0.005) << c.energy << " MeV";
}

// The table's integration and interpolation against an adaptive quadrature
// of ∫ dT/S over the same stopping powers: the cubic Hermite interpolation
// on ten steps per decade holds the range to 1e-4.
TEST(Range, AgreesWithAdaptiveQuadratureOfTheStoppingPower) {
  const struct {
    const char *beam, *target;
    double from, to;
  } cases[] = {{"p", "water", 0.05, 250.0},
               {"alpha", "Au", 0.1, 37.0},
               {"e-", "Pb", 0.02, 3e3},
               {"12C", "Mylar", 2.0, 3000.0},
               {"mu+", "Cu", 0.2, 5e4}};
  for (const auto& c : cases) {
    const StoppingTable table = TableOf(c.beam, c.target);
    for (const double T : {c.to, std::sqrt(c.from * c.to) * 1.037, c.from * 3.3}) {
      const double direct = boost::math::quadrature::gauss_kronrod<double, 61>::integrate(
          [&](double u) {
            const double e = std::exp(u);
            return e / table.Stopping(e).total();
          },
          std::log(c.from), std::log(T), 15, 1e-12);
      EXPECT_NEAR((table.Range(T) - table.Range(c.from)) / direct - 1.0, 0.0, 1e-4)
          << c.beam << " in " << c.target << " at " << T << " MeV";
    }
  }
}

TEST(Range, GrowsWithEnergyAndTheEnergyFallsWithDepth) {
  const StoppingTable table = TableOf("alpha", "Al");
  double previous = 0.0;
  for (double T = 1e-3; T < 1e5; T *= 1.07) {
    const double R = table.Range(T);
    EXPECT_GT(R, previous) << T;
    previous = R;
  }
  double energy = 100.0;
  for (double s = 0.01; s < table.Range(100.0); s += 0.01) {
    const double next = table.EnergyAfter(100.0, s);
    EXPECT_LT(next, energy) << s;
    energy = next;
  }
}

struct Foil {
  const char *beam, *target;
  double energy, thickness;  // MeV, g/cm²
};

class SplitFoil : public ::testing::TestWithParam<Foil> {};

// A foil split in two: the second half starts at the first half's exit
// energy and ends where the whole foil does; the energy variance carried
// through the second half adds up to the whole foil's.
TEST_P(SplitFoil, EqualsTheWholeFoil) {
  const Foil& f = GetParam();
  const StoppingTable table = TableOf(f.beam, f.target);
  const double half = f.thickness / 2;
  const double middle = table.EnergyAfter(f.energy, half);
  const double whole = table.EnergyAfter(f.energy, f.thickness);
  EXPECT_NEAR(table.EnergyAfter(middle, half) / whole, 1.0, 1e-9);

  const double s1 = table.Stopping(middle).total(), s2 = table.Stopping(whole).total();
  const double carried = table.EnergyVariance(f.energy, half) * (s2 / s1) * (s2 / s1) +
                         table.EnergyVariance(middle, half);
  EXPECT_NEAR(carried / table.EnergyVariance(f.energy, f.thickness), 1.0, 1e-6);
}

INSTANTIATE_TEST_SUITE_P(Foils, SplitFoil,
                         ::testing::Values(Foil{"p", "water", 100.0, 5.0},
                                           Foil{"p", "Au", 50.0, 3.864},
                                           Foil{"alpha", "Al", 5.0, 0.004},
                                           Foil{"e-", "water", 10.0, 2.0},
                                           Foil{"238U", "C", 2713.0, 0.01}));

TEST(Straggling, ThinFoilGivesBohrsVariance) {
  // 100 MeV protons through 1 mg/cm² of water: Ω² = (K/2) ⟨Z/A⟩ / β² ·
  // W_max (1 − β²/2) t, ⟨Z/A⟩ of water 0.555087.
  const StoppingTable table = TableOf("p", "water");
  const double T = 100.0, t = 1e-3, M = 938.27208816, m = 0.51099895;
  const double gamma = 1 + T / M, bg2 = T / M * (2 + T / M), beta2 = bg2 / (gamma * gamma);
  const double wmax = 2 * m * bg2 / (1 + 2 * gamma * m / M + (m / M) * (m / M));
  const double bohr = 0.5 * 0.307075 * 0.555087 / beta2 * wmax * (1 - beta2 / 2) * t;
  EXPECT_NEAR(table.EnergyVariance(T, t) / bohr, 1.0, 2e-3);
}

TEST(Foil, StopsOrPassesAtTheRange) {
  const StoppingTable table = TableOf("alpha", "Al");
  const double R = table.Range(5.0);
  const FoilPassage passes = ThroughFoil(table, 5.0, R * (1 - 1e-6));
  EXPECT_FALSE(passes.stops);
  EXPECT_GT(passes.exitEnergy, 0.0);
  EXPECT_LT(passes.exitEnergy, 0.05);
  const FoilPassage stops = ThroughFoil(table, 5.0, R * (1 + 1e-6));
  EXPECT_TRUE(stops.stops);
  EXPECT_EQ(stops.exitEnergy, 0.0);
  EXPECT_EQ(stops.energyLost, 5.0);
  EXPECT_DOUBLE_EQ(stops.stopDepth, R);
  EXPECT_GT(stops.meanEnergy, 0.0);
  EXPECT_LT(stops.meanEnergy, 5.0);
}

TEST(Foil, ThinFoilLosesStoppingTimesThickness) {
  const StoppingTable table = TableOf("p", "water");
  const FoilPassage p = ThroughFoil(table, 100.0, 1e-4);
  EXPECT_NEAR(p.energyLost / (p.entranceStopping.total() * 1e-4), 1.0, 1e-4);
  // Far thinner: a loss down to the last digits of T, never a gain.
  const FoilPassage film = ThroughFoil(table, 10.0, 1e-12);
  EXPECT_GE(film.energyLost, 0.0);
  EXPECT_NEAR(film.energyLost, film.entranceStopping.total() * 1e-12, 8e-15);
  // Across the 1e-4 of T where the table takes over: two halves of 0.75e-4
  // each (integrated directly) against the whole (from the table, whose
  // slope holds to 2e-4 of the loss).
  const double t = 1.5e-4 * 100.0 / p.entranceStopping.total();
  const double whole = table.EnergyAfter(100.0, t);
  EXPECT_NEAR(table.EnergyAfter(table.EnergyAfter(100.0, t / 2), t / 2) / whole, 1.0, 5e-8);
  EXPECT_NEAR(p.meanEnergy, 100.0 - p.energyLost / 2, 1e-6);
  EXPECT_DOUBLE_EQ(p.range, table.Range(100.0));
}

TEST(Foil, ReadsTheRegimeFromKappa) {
  const struct {
    const char *beam, *target;
    double energy, thickness;
    FoilPassage::Regime regime;
  } cases[] = {{"mu-", "Si", 1e4, 0.07, FoilPassage::Regime::kLandau},
               {"p", "water", 200.0, 1.0, FoilPassage::Regime::kVavilov},
               {"p", "water", 10.0, 0.1, FoilPassage::Regime::kGaussian}};
  for (const auto& c : cases) {
    const FoilPassage p = ThroughFoil(TableOf(c.beam, c.target), c.energy, c.thickness);
    EXPECT_EQ(p.regime, c.regime) << c.beam << " " << c.energy;
  }
  // In the Landau regime the most probable loss lies below the mean.
  const FoilPassage mip = ThroughFoil(TableOf("mu-", "Si"), 1e4, 0.07);
  EXPECT_GT(mip.mostProbableLoss, 0.5 * mip.energyLost);
  EXPECT_LT(mip.mostProbableLoss, mip.energyLost);
}

TEST(Foil, AbsurdInputsGiveReasonsNotInfinities) {
  const StoppingTable table = TableOf("p", "Al");
  for (const double energy : {1e300, 1e-30, -1.0, double(NAN), double(INFINITY)}) {
    try {
      ThroughFoil(table, energy, 1.0);
      ADD_FAILURE() << energy << " MeV was accepted";
    } catch (const EnergyLossError& error) {
      EXPECT_FALSE(std::string(error.what()).empty());
    }
  }
  EXPECT_THROW(ThroughFoil(table, 10.0, 0.0), EnergyLossError);
  EXPECT_THROW(ThroughFoil(table, 10.0, NAN), EnergyLossError);
  EXPECT_THROW(ThroughFoil(table, 10.0, INFINITY), EnergyLossError);
  const FoilPassage deep = ThroughFoil(table, 10.0, 1e30);
  EXPECT_TRUE(deep.stops);
  EXPECT_TRUE(std::isfinite(deep.meanEnergy) && std::isfinite(deep.stopDepth));
  // A gas pressed past any density of matter is refused, not computed.
  EXPECT_THROW(TableOf("mu-", "P10 5e40 mbar 24 C"), EnergyLossError);
  try {
    table.Stopping(1e300);
  } catch (const EnergyLossError& error) {
    EXPECT_NE(std::string(error.what()).find("above the most"), std::string::npos) << error.what();
  }
}

TEST(Table, BuiltUpToAnEnergyAnswersBelowItAsTheFullTableDoes) {
  const auto beam = targets::ParseBeam("p");
  const auto target = targets::ParseTarget("Mylar");
  const StoppingTable full(beam, target);
  const StoppingTable small(beam, target, 60.0);
  EXPECT_DOUBLE_EQ(small.Range(60.0), full.Range(60.0));
  EXPECT_DOUBLE_EQ(small.EnergyAfter(60.0, 1.0), full.EnergyAfter(60.0, 1.0));
  EXPECT_THROW(small.Range(1e4), EnergyLossError);
}

}  // namespace
}  // namespace veltrano::energy_loss
