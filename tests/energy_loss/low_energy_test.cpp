// Slow protons and α: Andersen and Ziegler's fit in the elements, checked
// against the published tables and against itself.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "scattering/energy_loss/energy_loss.h"
#include "scattering/energy_loss/proton_fit.h"
#include "scattering/targets/elements.h"

namespace veltrano::energy_loss {
namespace {

StoppingTable TableOf(const char* beam, const char* target) {
  return StoppingTable(targets::ParseBeam(beam), targets::ParseTarget(target));
}

// Protons in aluminium around the Bragg peak (55 keV), total stopping power
// in MeV cm²/g: ICRU Report 49 (1993) as NIST's PSTAR tabulates it. Below
// 2 MeV the claim is 2 %.
struct Tabulated {
  double energy;  // MeV
  double value;   // MeV cm²/g
};

void PrintTo(const Tabulated& c, std::ostream* os) { *os << c.energy << " MeV"; }

class ProtonsInAluminium : public ::testing::TestWithParam<Tabulated> {};

TEST_P(ProtonsInAluminium, AgreeWithIcru49Within2Percent) {
  static const StoppingTable table = TableOf("p", "Al");
  EXPECT_NEAR(table.Stopping(GetParam().energy).total() / GetParam().value - 1.0, 0.0, 0.02);
}

INSTANTIATE_TEST_SUITE_P(Pstar, ProtonsInAluminium,
                         ::testing::Values(Tabulated{0.01, 296.6}, Tabulated{0.02, 386.7},
                                           Tabulated{0.055, 476.6}, Tabulated{0.1, 447.7},
                                           Tabulated{0.2, 371.5}, Tabulated{0.5, 255.0},
                                           Tabulated{1.0, 172.0}, Tabulated{1.5, 132.8},
                                           Tabulated{3.0, 82.50}));

// The CSDA range of 5 MeV α in aluminium: 5.9 mg/cm² (ICRU Report 49, as
// NIST's ASTAR tabulates it), about 22 µm.
TEST(SlowAlpha, RangeInAluminiumAsTabulated) {
  EXPECT_NEAR(TableOf("alpha", "Al").Range(5.0) / 5.9e-3 - 1.0, 0.0, 0.01);
}

// Andersen and Ziegler chose A₁ so that A₁√E meets the two-part formula at
// 10 keV: every element's five coefficients, as typed, must keep it (a slip
// in any digit that matters breaks it).
TEST(ProtonFit, BothPiecesMeetAt10KeVInEveryElement) {
  for (int Z = 1; Z <= 92; ++Z) {
    ASSERT_TRUE(HasProtonFit(Z));
    const double below = ProtonFitStopping(Z, 10.0);
    const double above = ProtonFitStopping(Z, 10.0 * (1 + 1e-9));
    EXPECT_NEAR(below / above, 1.0, 0.015) << "Z = " << Z;
  }
  EXPECT_FALSE(HasProtonFit(0));
  EXPECT_FALSE(HasProtonFit(93));
}

// From the fit's end (1 MeV) to Bethe's formula (2 MeV) the stopping falls
// as a power of T near 1/T^0.7 in every element: a coefficient typed wrong
// by a factor or a target whose fit and Bethe disagree shows up as a power
// outside [−0.9, −0.45].
TEST(ProtonFit, MeetsBethesFormulaAcrossTheBridgeInEveryElement) {
  const double from = kProtonFitHighestKeV * 1e-3;  // MeV
  for (int Z = 1; Z <= 92; ++Z) {
    const targets::Element* element = targets::ElementOfZ(Z);
    ASSERT_NE(element, nullptr) << "Z = " << Z;
    const StoppingTable table = TableOf("p", std::string(element->symbol).c_str());
    const double to = 2.0 * table.projectile().massInU();
    const double power = std::log(table.Stopping(to).electronic / table.Stopping(from).electronic) /
                         std::log(to / from);
    EXPECT_GT(power, -0.9) << element->symbol;
    EXPECT_LT(power, -0.45) << element->symbol;
  }
}

}  // namespace
}  // namespace veltrano::energy_loss
