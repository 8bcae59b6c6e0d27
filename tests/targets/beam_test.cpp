// Projectile texts: charge, rest energy and where the mass comes from.
#include "scattering/targets/beam.h"

#include <gtest/gtest.h>

#include <string>

#include "scattering/targets/input_error.h"
#include "scattering/targets/nuclides.h"

namespace veltrano::targets {
namespace {

constexpr double u = 931.49410242;
constexpr double me = 0.51099895000;

struct BeamCase {
  const char* text;
  int z;
  int massNumber;
  double restEnergyMeV;
  double tolerance;
  bool fromTable;
};

class BeamName : public ::testing::TestWithParam<BeamCase> {};

TEST_P(BeamName, GivesChargeAndRestEnergy) {
  const BeamCase& c = GetParam();
  const Beam beam = ParseBeam(c.text);
  EXPECT_EQ(beam.z, c.z);
  EXPECT_EQ(beam.massNumber, c.massNumber);
  EXPECT_NEAR(beam.restEnergyMeV, c.restEnergyMeV, c.tolerance);
  EXPECT_EQ(beam.massFromTable, c.fromTable);
  EXPECT_EQ(beam.a(), beam.restEnergyMeV / 938.279);
}

// CODATA 2018 rest energies for the named particles; for ions AME 2020's
// atomic mass less the electrons, B_e(Z) of the neutral atom added back
// (12C: 14.4381·6^2.39 + 1.55468e-6·6^5.35 eV = 1.04544 keV; an ion that
// keeps some electrons is lighter by their binding: 12C 4+ is 146.2 eV above
// the bare nucleus' electron count, where its four ionization energies sum
// to 148.0 eV).
INSTANTIATE_TEST_SUITE_P(
    Beams, BeamName,
    ::testing::Values(
        BeamCase{"p", 1, 1, 938.27208816, 0, true}, BeamCase{"Proton", 1, 1, 938.27208816, 0, true},
        BeamCase{"d", 1, 2, 1875.61294257, 0, true}, BeamCase{"t", 1, 3, 2808.92113298, 0, true},
        BeamCase{"he3", 2, 3, 2808.39160743, 0, true},
        BeamCase{"alpha", 2, 4, 3727.3794066, 0, true}, BeamCase{"α", 2, 4, 3727.3794066, 0, true},
        BeamCase{"4He", 2, 4, 3727.3794066, 0, true}, BeamCase{"e-", -1, 0, 0.51099895, 0, true},
        BeamCase{"e+", 1, 0, 0.51099895, 0, true}, BeamCase{"mu-", -1, 0, 105.6583755, 0, true},
        BeamCase{"mu+", 1, 0, 105.6583755, 0, true}, BeamCase{"pi-", -1, 0, 139.57039, 0, true},
        BeamCase{"PI+", 1, 0, 139.57039, 0, true},
        BeamCase{"12C", 6, 12, 12 * u - 6 * me + 1.04544e-3, 1e-8, true},
        BeamCase{"12c", 6, 12, 12 * u - 6 * me + 1.04544e-3, 1e-8, true},
        BeamCase{"12C 4+", 4, 12, 12 * u - 4 * me + 0.1461761e-3, 1e-9, true},
        BeamCase{"238U 92+", 92, 238, 238.050786936 * u - 92 * me + 0.76267, 1e-5, true},
        BeamCase{"208Pb +82", 82, 208, 207.976652005 * u - 82 * me + 0.56836, 1e-5, true},
        BeamCase{"54Cr", 24, 54, 54 * u, 0, false}, BeamCase{"1H", 1, 1, 938.27208816, 0, true}));

TEST(Beam, TabulatedNucleiAgreeWithCodataMasses) {
  // AME 2020 atomic masses less the electrons against CODATA 2018's nuclear
  // masses, two independent evaluations; the binding formula's error for
  // H and He is a few eV.
  EXPECT_NEAR(IonRestEnergyMeV(*FindNuclide(1, 1), 1), 938.27208816, 2e-6);
  EXPECT_NEAR(IonRestEnergyMeV(*FindNuclide(1, 2), 1), 1875.61294257, 2e-6);
  EXPECT_NEAR(IonRestEnergyMeV(*FindNuclide(1, 3), 1), 2808.92113298, 2e-6);
  EXPECT_NEAR(IonRestEnergyMeV(*FindNuclide(2, 3), 2), 2808.39160743, 5e-6);
  EXPECT_NEAR(IonRestEnergyMeV(*FindNuclide(2, 4), 2), 3727.3794066, 5e-6);
}

// What it takes to strip the outer electrons, against the sums of the
// measured ionization energies (NIST Atomic Spectra Database, Kramida et
// al.): C 11.2603 + 24.3845 + 47.8878 + 64.4935 eV, and likewise for O, Ne
// and Ar; the bare nucleus takes the whole atom's binding.
TEST(Beam, StrippedElectronsCostTheirMeasuredBinding) {
  struct Case {
    int z;
    int charge;
    double measuredEV;
  };
  for (const Case c :
       {Case{6, 4, 148.03}, Case{8, 6, 433.11}, Case{10, 8, 953.69}, Case{18, 8, 577.70}}) {
    EXPECT_NEAR(RemovedElectronsBindingMeV(c.z, c.charge) * 1e6, c.measuredEV, 0.04 * c.measuredEV)
        << c.z << " " << c.charge;
  }
  EXPECT_EQ(RemovedElectronsBindingMeV(92, 92), ElectronBindingEnergyMeV(92));
  EXPECT_EQ(RemovedElectronsBindingMeV(92, 0), 0.0);
  // Each further electron costs something, and uranium's first thirty no
  // more than twice what its outer shells hold (some 7 keV; 12 keV here).
  for (int q = 0; q < 92; ++q)
    EXPECT_GT(RemovedElectronsBindingMeV(92, q + 1), RemovedElectronsBindingMeV(92, q)) << q;
  EXPECT_LT(RemovedElectronsBindingMeV(92, 30), 15e-3);
}

TEST(Beam, NuclideTableIsOrderedAndPlausible) {
  const auto nuclides = Nuclides();
  for (size_t i = 0; i < nuclides.size(); ++i) {
    const Nuclide& n = nuclides[i];
    // A nucleus weighs its mass number in u within 1 %.
    EXPECT_NEAR(n.atomicMassMicroU * 1e-6, n.A, 0.01 * n.A) << n.Z << " " << n.A;
    if (i > 0) {
      const Nuclide& previous = nuclides[i - 1];
      EXPECT_TRUE(previous.Z < n.Z || (previous.Z == n.Z && previous.A < n.A)) << n.Z << " " << n.A;
    }
  }
}

struct BeamFault {
  const char* text;
  int column;
  const char* fault;
};

class BadBeam : public ::testing::TestWithParam<BeamFault> {};

TEST_P(BadBeam, IsNamedWithItsPlace) {
  const BeamFault& c = GetParam();
  try {
    ParseBeam(c.text);
    FAIL() << "accepted: " << c.text;
  } catch (const InputError& error) {
    EXPECT_EQ(error.Column(), c.column) << error.what();
    EXPECT_NE(error.Fault().find(c.fault), std::string::npos) << error.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, BadBeam,
    ::testing::Values(BeamFault{"", 0, "empty"}, BeamFault{"neutron", 1, "unknown projectile"},
                      BeamFault{"12Xx", 3, "unknown element symbol"},
                      BeamFault{"12", 3, "symbol must follow"},
                      BeamFault{"2Li", 1, "below the atomic number"},
                      BeamFault{"12D", 3, "unknown element symbol"},
                      BeamFault{"12C 7+", 5, "above the atomic number"},
                      BeamFault{"12C 0+", 5, "not a charge"},
                      BeamFault{"12C six", 5, "not a charge"}, BeamFault{"e- 1+", 4, "fixed"},
                      BeamFault{"p 2+", 3, "above"}, BeamFault{"12C 6+ x", 8, "unexpected"},
                      BeamFault{"12345C", 1, "too many digits"}));

}  // namespace
}  // namespace veltrano::targets
