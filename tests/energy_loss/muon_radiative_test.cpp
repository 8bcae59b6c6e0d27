// The radiative energy loss of muons and pions: bremsstrahlung, pair
// production and photonuclear interactions, against the published muon
// critical energies and the formulas' own limits.
#include <gtest/gtest.h>

#include <cmath>
#include <thread>

#include "scattering/energy_loss/energy_loss.h"
#include "scattering/energy_loss/muon_radiative.h"
#include "scattering/energy_loss/physical_constants.h"

namespace veltrano::energy_loss {
namespace {

StoppingTable TableOf(const char* beam, const char* target) {
  return StoppingTable(targets::ParseBeam(beam), targets::ParseTarget(target));
}

// The kinetic energy (MeV) where the radiative loss of a muon overtakes its
// ionisation, by bisection in ln T.
double CriticalEnergy(const StoppingTable& table) {
  double lo = 1e4, hi = 1e7;
  for (int i = 0; i < 60; ++i) {
    const double mid = std::sqrt(lo * hi);
    const StoppingPower s = table.Stopping(mid);
    (s.radiative < s.electronic ? lo : hi) = mid;
  }
  return std::sqrt(lo * hi);
}

struct CriticalCase {
  const char* target;
  int Z;
  double tolerance;  // relative
};

void PrintTo(const CriticalCase& c, std::ostream* os) { *os << c.target; }

class MuonCriticalEnergy : public ::testing::TestWithParam<CriticalCase> {};

// The Particle Data Group's fit to the muon critical energies of Groom,
// Mokhov and Striganov's tables for solids and liquids (Review of Particle
// Physics, "Passage of particles through matter", section on muon energy
// loss at high energy): E_μc = 5700 GeV / (Z + 1.47)^0.838, the total energy.
// Within 1 % in Al and Si, 3.5 % low in Fe, 4.5 % in Cu, 5.5 % in Pb and
// 6.5 % in U (the fit's own scatter about the tables is some percent; our
// bremsstrahlung and pair production carry no Coulomb correction, which
// grows with Z): the tolerances are what is achieved.
TEST_P(MuonCriticalEnergy, AgreesWithThePublishedFit) {
  const CriticalCase& c = GetParam();
  const double published = 5700e3 / std::pow(c.Z + 1.47, 0.838);
  const double computed = CriticalEnergy(TableOf("mu-", c.target)) + kMuonMassMeV;
  EXPECT_NEAR(computed / published - 1.0, 0.0, c.tolerance)
      << computed * 1e-3 << " GeV against " << published * 1e-3;
}

INSTANTIATE_TEST_SUITE_P(
    Pdg, MuonCriticalEnergy,
    ::testing::Values(CriticalCase{"Al", 13, 0.01}, CriticalCase{"Si", 14, 0.01},
                      CriticalCase{"Fe", 26, 0.04}, CriticalCase{"Cu", 29, 0.05},
                      CriticalCase{"Pb", 82, 0.06}, CriticalCase{"U", 92, 0.07}));

// Muons in polyethylene, energy by energy, against Groom, Mokhov and
// Striganov's tables (At. Data Nucl. Data Tables 78 (2001) 183, the table of
// muons in polyethylene, whose density effect is that of 0.89 g/cm³): the
// total stopping power and the CSDA range. Up to 100 GeV, where the
// radiative loss is under 7 % of the total, both within 0.3 % (measured
// −0.13 … +0.02 % and +0.04 … +0.15 %). Above, the total is high by what our
// bremsstrahlung, pair production and photonuclear loss together exceed
// theirs, a steady +1.5 … +1.7 % of the radiative part from 140 GeV to
// 100 TeV (+1.6 % in the total, −1.2 % in the range at 100 TeV): within 2 %
// for the stopping power and 1.5 % for the range.
struct GroomRow {
  double energy;    // MeV, kinetic
  double stopping;  // MeV cm²/g, total
  double range;     // g/cm², CSDA
};

void PrintTo(const GroomRow& r, std::ostream* os) { *os << r.energy << " MeV"; }

class MuonsInPolyethylene : public ::testing::TestWithParam<GroomRow> {};

TEST_P(MuonsInPolyethylene, AgreeWithGroomMokhovAndStriganov) {
  const GroomRow& r = GetParam();
  static const StoppingTable table(targets::ParseBeam("mu-"),
                                   targets::ParseTarget("polyethylene 0.89 g/cm3"));
  const bool ionisation = r.energy <= 1e5;
  EXPECT_NEAR(table.Stopping(r.energy).total() / r.stopping - 1.0, 0.0, ionisation ? 0.003 : 0.02);
  EXPECT_NEAR(table.Range(r.energy) / r.range - 1.0, 0.0, ionisation ? 0.003 : 0.015);
}

INSTANTIATE_TEST_SUITE_P(
    Groom2001, MuonsInPolyethylene,
    ::testing::Values(GroomRow{10.0, 8.467, 0.6596}, GroomRow{40.0, 3.401, 7.215},
                      GroomRow{100.0, 2.384, 29.37}, GroomRow{300.0, 2.081, 122.4},
                      GroomRow{1e3, 2.191, 451.2}, GroomRow{4e3, 2.430, 1736.0},
                      GroomRow{1e4, 2.584, 4119.0}, GroomRow{4e4, 2.828, 1.512e4},
                      GroomRow{1e5, 3.065, 3.544e4}, GroomRow{4e5, 3.935, 1.213e5},
                      GroomRow{1e6, 5.584, 2.487e5}, GroomRow{4e6, 13.897, 5.783e5},
                      GroomRow{1e7, 30.902, 8.607e5}, GroomRow{1e8, 295.995, 1.634e6}));

// The kept grid gives the integrals themselves (within 1e-4 from 10 GeV, 2e-3
// below, where pair production sets in and the radiative loss is under 1 %
// of the total), and a compound sums its elements by their mass fractions.
TEST(MuonRadiative, TheGridHoldsTheIntegralsAndCompoundsAddByMass) {
  const double M = kMuonMassMeV;
  const Absorber iron = MakeAbsorber(targets::ParseTarget("Fe"));
  const Absorber water = MakeAbsorber(targets::ParseTarget("water"));
  const MuonRadiativeStopping inIron(iron, M), inWater(water, M);
  for (double T : {3.7e3, 2.9e4, 4.4e5, 6.1e7}) {  // between the grid's nodes
    const double tolerance = T < 1e4 ? 2e-3 : 1e-4;
    const RadiativeLossRates grid = inIron.Rates(T);
    const RadiativeLossRates direct = ElementRadiativeRates(26, 55.845, M, T + M);
    EXPECT_NEAR(grid.bremsstrahlung / direct.bremsstrahlung, 1.0, tolerance) << T;
    EXPECT_NEAR(grid.pairProduction / direct.pairProduction, 1.0, tolerance) << T;
    EXPECT_NEAR(grid.photonuclear / direct.photonuclear, 1.0, tolerance) << T;
    double sum = 0.0;
    for (const AbsorberElement& e : water.elements)
      sum += e.massFraction * ElementRadiativeRates(e.Z, e.atomicWeight, M, T + M).total();
    EXPECT_NEAR(inWater.Rates(T).total() / sum, 1.0, tolerance) << T;
    EXPECT_NEAR(inIron.Stopping(T) / (grid.total() * (T + M)), 1.0, 1e-12);
  }
}

// At very high energy the screening is complete (δ → 0): the
// bremsstrahlung's b tends to
//   (16/3) α (N_A/A) (r_e m/M)² Z [Z ln(B Z^(−1/3) M/(D'_n m)) + ln(B' Z^(−2/3) M/m)] · ¾,
// and the total b grows ever more slowly with E.
TEST(MuonRadiative, TheRateTendsToAConstantAtHighEnergy) {
  const double M = kMuonMassMeV, m = kElectronMassMeV;
  for (const auto& [Z, A] : {std::pair{8, 15.999}, std::pair{26, 55.845}, std::pair{82, 207.2}}) {
    const double z13 = std::cbrt(double(Z));
    const double Dn = std::pow(1.54 * std::pow(A, 0.27), 1.0 - 1.0 / Z);
    const double re = kClassicalElectronRadiusCm * m / M;
    const double limit =
        16.0 / 3.0 * kFineStructure * kAvogadro / A * re * re * Z *
        (Z * std::log(183.0 / z13 * M / (Dn * m)) + std::log(1429.0 / (z13 * z13) * M / m)) * 0.75;
    EXPECT_NEAR(BremsstrahlungRate(Z, A, M, 1e13) / limit, 1.0, 2e-3) << Z;
    const double at1 = ElementRadiativeRates(Z, A, M, 1e6).total();
    const double at10 = ElementRadiativeRates(Z, A, M, 1e7).total();
    const double at100 = ElementRadiativeRates(Z, A, M, 1e8).total();
    EXPECT_GT(at10, at1) << Z;
    EXPECT_LT(at100 / at10, at10 / at1) << Z;
    EXPECT_LT(at100 / at10, 1.06) << Z;
  }
}

// Below about 1 GeV the radiative loss is negligible: none below E = 2M,
// under 0.2 % of the loss at 1 GeV even in lead (0.05 % in water).
TEST(MuonRadiative, IsNegligibleBelowAGeV) {
  for (const auto& [target, share] : {std::pair{"water", 5e-4}, std::pair{"Pb", 2e-3}}) {
    const StoppingTable table = TableOf("mu-", target);
    EXPECT_EQ(table.Stopping(100.0).radiative, 0.0) << target;
    for (double T : {300.0, 1000.0}) {
      const StoppingPower s = table.Stopping(T);
      EXPECT_GT(s.radiative, 0.0) << target << " " << T;
      EXPECT_LT(s.radiative / s.total(), share) << target << " " << T;
    }
  }
}

// The radiative processes do not tell μ⁺ from μ⁻ (nor π⁺ from π⁻); the
// heavier pion radiates less than the muon of the same energy.
TEST(MuonRadiative, IsTheSameForBothCharges) {
  for (const char* target : {"water", "Pb"})
    for (double T : {1e4, 1e6}) {
      EXPECT_EQ(TableOf("mu+", target).Stopping(T).radiative,
                TableOf("mu-", target).Stopping(T).radiative);
      EXPECT_EQ(TableOf("pi+", target).Stopping(T).radiative,
                TableOf("pi-", target).Stopping(T).radiative);
      EXPECT_LT(TableOf("pi+", target).Stopping(T).radiative,
                TableOf("mu+", target).Stopping(T).radiative);
    }
}

// The range and the exit energy carry the radiative loss: a 1 TeV muon in
// lead, where it exceeds the ionisation, loses at the entrance the total.
TEST(MuonRadiative, EntersTheRangeAndTheExitEnergy) {
  const StoppingTable table = TableOf("mu-", "Pb");
  const double T = 1e6, t = 1.0;  // g/cm²
  const StoppingPower s = table.Stopping(T);
  EXPECT_GT(s.radiative, s.electronic);
  EXPECT_NEAR((T - table.EnergyAfter(T, t)) / (s.total() * t), 1.0, 1e-3);
  // A thick layer: the range table against dT/ds = −S integrated directly.
  const double depth = 5e4;
  double energy = T;
  const int steps = 20000;
  const double h = depth / steps;
  for (int i = 0; i < steps; ++i) {
    const double k1 = table.Stopping(energy).total();
    const double k2 = table.Stopping(energy - 0.5 * h * k1).total();
    const double k3 = table.Stopping(energy - 0.5 * h * k2).total();
    const double k4 = table.Stopping(energy - h * k3).total();
    energy -= h * (k1 + 2 * k2 + 2 * k3 + k4) / 6;
  }
  EXPECT_NEAR(table.EnergyAfter(T, depth) / energy, 1.0, 1e-4);
}

// Threads that meet a new element at once compute its grid once and agree.
TEST(MuonRadiative, IsSafeToComputeFromSeveralThreads) {
  const Absorber tin = MakeAbsorber(targets::ParseTarget("Sn"));
  double results[4] = {};
  std::thread threads[4];
  for (int i = 0; i < 4; ++i)
    threads[i] = std::thread(
        [&, i] { results[i] = MuonRadiativeStopping(tin, kMuonMassMeV).Stopping(2.5e5); });
  for (std::thread& thread : threads) thread.join();
  for (double r : results) EXPECT_EQ(r, results[0]);
  EXPECT_GT(results[0], 0.0);
}

}  // namespace
}  // namespace veltrano::energy_loss
