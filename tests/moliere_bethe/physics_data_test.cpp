// Radiation lengths and equilibrium charges against published values.
#include <gtest/gtest.h>

#include "scattering/moliere_bethe/equilibrium_charge.h"
#include "scattering/moliere_bethe/radiation_length.h"

namespace veltrano::moliere_bethe {
namespace {

struct RadiationLengthCase {
  int Z;
  double A;
  double published;  // g/cm², Particle Data Group, Atomic and Nuclear Properties
};

class RadiationLengthTest : public testing::TestWithParam<RadiationLengthCase> {};

TEST_P(RadiationLengthTest, MatchesTheParticleDataGroupTable) {
  const RadiationLengthCase& c = GetParam();
  EXPECT_NEAR(RadiationLength(c.Z, c.A), c.published, 0.002 * c.published);
}

INSTANTIATE_TEST_SUITE_P(
    Elements, RadiationLengthTest,
    testing::Values(RadiationLengthCase{1, 1.008, 63.04}, RadiationLengthCase{2, 4.002602, 94.32},
                    RadiationLengthCase{4, 9.012182, 65.19}, RadiationLengthCase{6, 12.0107, 42.70},
                    RadiationLengthCase{13, 26.9815385, 24.01},
                    RadiationLengthCase{29, 63.546, 12.86},
                    RadiationLengthCase{79, 196.966569, 6.46}, RadiationLengthCase{82, 207.2, 6.37},
                    RadiationLengthCase{92, 238.02891, 6.00}));

TEST(RadiationLength, RefusesWhatIsNoElement) {
  EXPECT_THROW(RadiationLength(0, 1), std::invalid_argument);
  EXPECT_THROW(RadiationLength(99, 250), std::invalid_argument);
  EXPECT_THROW(RadiationLength(6, 0), std::invalid_argument);
}

// Nikolaev and Dmitriev's formula evaluated by hand: 238U at 11.4 MeV/u
// (β = 0.15559) carries 74.7 (GSI strips it to 73+ in carbon foils at that
// energy), 12C at 1 MeV/u (β = 0.046296) 4.89; fast ions are fully stripped,
// slow ones carry little.
TEST(EquilibriumCharge, FollowsNikolaevAndDmitriev) {
  EXPECT_NEAR(EquilibriumCharge(92, 0.15559), 74.7, 0.1);
  EXPECT_NEAR(EquilibriumCharge(6, 0.046296), 4.89, 0.02);
  EXPECT_GT(EquilibriumCharge(92, 0.9), 90.0);
  EXPECT_LT(EquilibriumCharge(92, 0.005), 10.0);
  EXPECT_LT(EquilibriumCharge(26, 0.05), EquilibriumCharge(26, 0.1));
}

}  // namespace
}  // namespace veltrano::moliere_bethe
