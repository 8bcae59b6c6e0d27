// The distribution of one foil in the lab's angles: normalisation, the 1/e
// angle, the limits, Molière's expansion beside it, and the table's angles.
#include "scattering/distribution/angular_distribution.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>
#include <utility>
#include <vector>

#include <boost/math/quadrature/gauss_kronrod.hpp>

#include "scattering/distribution/distribution_table.h"

namespace veltrano {
namespace {

constexpr double kChiC = 4.80842630355435e-4;  // 50 MeV p, 1 mg/cm² Ni

class DistributionOfOneFoil : public ::testing::TestWithParam<double> {};

// Over the whole solid angle (small angles: dΩ = θ dθ dφ), independently of
// the code's own share: Gauss–Kronrod on [0, ∞) of the density, plus the
// share that passes unscattered.
TEST_P(DistributionOfOneFoil, IntegratesToOneWithTheUnscatteredShare) {
  const AngularDistribution distribution(kChiC, GetParam());
  const double scattered = boost::math::quadrature::gauss_kronrod<double, 61>::integrate(
      [&](double theta) { return 2 * std::numbers::pi * theta * distribution.DensityPerSr(theta); },
      0, std::numeric_limits<double>::infinity(), 15, 1e-13);
  EXPECT_NEAR(scattered + distribution.Unscattered(), 1, 1e-10);
  EXPECT_NEAR(distribution.ShareWithin(0), distribution.Unscattered(), 1e-15);
  // Far out the share beyond θ is the single-scattering tail 1/(Bϑ²).
  const double wide = 200 * kChiC * std::sqrt(GetParam());
  EXPECT_NEAR(distribution.ShareBeyond(wide) * GetParam() * 200 * 200, 1, 2e-3);
  EXPECT_NEAR(distribution.ShareWithin(wide) + distribution.ShareBeyond(wide), 1, 1e-15);
}

TEST_P(DistributionOfOneFoil, OneOverEAngleIsTheFirstCrossing) {
  const AngularDistribution distribution(kChiC, GetParam());
  const double angle = distribution.OneOverEAngle();
  EXPECT_NEAR(distribution.RelativeDensity(angle), 1 / std::numbers::e, 1e-13);
  for (double fraction = 0; fraction < 0.999; fraction += 0.01)
    EXPECT_GT(distribution.RelativeDensity(fraction * angle), 1 / std::numbers::e);
  EXPECT_NEAR(distribution.GaussianRelative(angle), 1 / std::numbers::e, 1e-15);
  EXPECT_DOUBLE_EQ(distribution.ProjectedRmsAngle() * std::numbers::sqrt2, angle);
  // Far out the single-scattering tail carries the density.
  const double farOut = 30 * kChiC * std::sqrt(GetParam());
  EXPECT_NEAR(distribution.SingleScatteringRelative(farOut) / distribution.RelativeDensity(farOut),
              1, 0.03);
}

INSTANTIATE_TEST_SUITE_P(ThinToThickFoils, DistributionOfOneFoil,
                         ::testing::Values(1.0, 1.38, 3.0, 5.24028129840844, 10.0, 30.0));

// Molière's expansion beside it: negative in the shoulder for few
// collisions (B = 1.38, the foil of 0.08 mg/cm²), positive from B ≈ 1.5 on.
TEST(MoliereBesideTheTransportSolution, NegativeOnlyForFewCollisions) {
  const AngularDistribution thin(1.36002833843162e-4, 1.38094678954639);
  const std::optional<double> negative = MoliereNegativeFrom(thin, 10 * thin.OneOverEAngle());
  ASSERT_TRUE(negative.has_value());
  EXPECT_NEAR(thin.MoliereRelative(*negative), 0, 1e-14);
  EXPECT_GT(thin.MoliereRelative(*negative * 0.99), 0);
  EXPECT_LT(thin.MoliereRelative(*negative * 1.01), 0);
  const AngularDistribution nickel(kChiC, 5.24028129840844);
  EXPECT_FALSE(MoliereNegativeFrom(nickel, 10 * nickel.OneOverEAngle()).has_value());
}

// Far beyond the table (a cone of any size may be asked for): the limits.
TEST(DistributionOfOneFoil, FarOutTheLimits) {
  const AngularDistribution distribution(1e-3, 5);
  for (const double theta : {1e3, 1e160, std::numeric_limits<double>::infinity()}) {
    EXPECT_NEAR(distribution.ShareWithin(theta), 1, 1e-12) << theta;
    EXPECT_NEAR(distribution.RelativeDensity(theta), 0, 1e-20) << theta;
    EXPECT_NEAR(distribution.ProjectedShareWithin(theta), 1, 1e-12) << theta;
  }
}

TEST(DistributionOfOneFoil, NeedsFiniteChiCAndBFromOne) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (const auto& [chiC, b] : {std::pair{0.0, 5.0},
                                {-1e-3, 5.0},
                                {1e-3, 0.0},
                                {1e-3, 0.999},
                                {inf, 5.0},
                                {1e-3, inf},
                                {nan, 5.0},
                                {1e-3, nan},
                                {1e-3, 1e16},
                                {1e305, 1e10}})
    EXPECT_THROW(AngularDistribution(chiC, b), std::invalid_argument) << chiC << " " << b;
}

// --- The table. -------------------------------------------------------------

TEST(DistributionTable, RunsFromZeroToTenThetasDenserInTheCore) {
  const double theta = 0.0544306064778778;
  const std::vector<double> angles = TableAnglesDegrees(theta);
  ASSERT_EQ(angles.size(), 221u);
  EXPECT_EQ(angles.front(), 0);
  EXPECT_NEAR(angles.back(), 10 * theta, 1e-15);
  for (size_t i = 1; i < angles.size(); ++i) ASSERT_GT(angles[i], angles[i - 1]) << i;
  EXPECT_NEAR(angles[150], 3 * theta, 1e-15);
  EXPECT_NEAR(angles[151] - angles[150], 5 * (angles[1] - angles[0]), 1e-15);
  EXPECT_THROW(TableAnglesDegrees(0), std::invalid_argument);
  EXPECT_THROW(TableAnglesDegrees(std::numeric_limits<double>::quiet_NaN()), std::invalid_argument);
}

TEST(DistributionTable, StopsAt180Degrees) {
  // θ = 25°: steps of 0.5° to 75°, then of 2.5° up to 180°, not to 250°.
  const std::vector<double> angles = TableAnglesDegrees(25);
  EXPECT_LE(angles.back(), 180);
  EXPECT_GE(angles.back(), 177.5);
  EXPECT_GE(angles.size(), 151u + 41u);
}

}  // namespace
}  // namespace veltrano
