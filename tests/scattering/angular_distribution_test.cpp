// Molière's distribution against an independent 50-digit computation of the
// same integrals and against the published values of its functions.
#include "scattering/distribution/angular_distribution.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <utility>
#include <vector>
#include <stdexcept>

#include <boost/math/quadrature/gauss_kronrod.hpp>

#include "tests/scattering/moliere_reference.h"

namespace veltrano {
namespace {

// --- The functions of the reduced angle. ----------------------------------

struct PublishedValue {
  const char* name;
  double (*function)(double);
  double reducedAngle;
  double value;
  double halfLastDigit;  // the printed digits are all correct
  friend void PrintTo(const PublishedValue& c, std::ostream* os) { *os << c.name; }
};

class MoliereFunctionsPublished : public ::testing::TestWithParam<PublishedValue> {};

TEST_P(MoliereFunctionsPublished, AgreeToThePrintedDigits) {
  const PublishedValue& c = GetParam();
  EXPECT_NEAR(c.function(c.reducedAngle), c.value, c.halfLastDigit);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MoliereFunctionsPublished,
    ::testing::Values(PublishedValue{"f1_at_1", MoliereF1, 1, -0.52848, 0.5e-5},
                      PublishedValue{"f1_at_2", MoliereF1, 2, 0.078229, 0.5e-6},
                      PublishedValue{"f2_at_0", MoliereF2, 0, 2.49293, 0.5e-5},
                      PublishedValue{"f2_at_1", MoliereF2, 1, -0.63588, 0.5e-5},
                      PublishedValue{"f2_at_3", MoliereF2, 3, -0.035685, 0.5e-6},
                      PublishedValue{"f2_at_10", MoliereF2, 10, 2.36816e-5, 0.5e-10},
                      // f1(0) = 2 − 2γ, f0 and its integral in closed form.
                      PublishedValue{"f1_at_0", MoliereF1, 0, 2 - 2 * std::numbers::egamma, 1e-15},
                      PublishedValue{"f0_at_1_5", MoliereF0, 1.5, 2 * std::exp(-2.25), 1e-16},
                      PublishedValue{"f0_within_1_5", MoliereF0Within, 1.5, 1 - std::exp(-2.25),
                                     1e-16}),
    [](const ::testing::TestParamInfo<PublishedValue>& value) {
      return std::string(value.param.name);
    });

// Across the whole range, at the points where the evaluation changes method
// (ϑ = 8) and far out in the tail, for the B of thin and thick foils.
class MoliereAgainstReference : public ::testing::TestWithParam<double> {};

TEST_P(MoliereAgainstReference, DensityShareAndFunctions) {
  const double reduced = GetParam();
  const test::MoliereReferenceValues reference = test::MoliereByQuadrature(reduced);
  const double f0 = 2 * std::exp(-reduced * reduced);
  const double within0 = -std::expm1(-reduced * reduced);
  const auto s = [&](double b) { return f0 + reference.f1 / b + reference.f2 / (b * b); };
  const auto share = [&](double b) {
    return within0 + reference.within1 / b + reference.within2 / (b * b);
  };

  // The reference quadrature itself, against f1's closed form.
  if (reduced > 0) {
    const double closedForm = test::MoliereF1ClosedForm(reduced);
    EXPECT_NEAR(reference.f1, closedForm, 1e-14 * std::fabs(closedForm));
  }
  // Each function, where it is not near a zero, to 1e-10 relative.
  EXPECT_NEAR(MoliereF1(reduced), reference.f1, 1e-10 * std::fabs(reference.f1) + 1e-15);
  EXPECT_NEAR(MoliereF2(reduced), reference.f2, 1e-10 * std::fabs(reference.f2) + 1e-15);
  EXPECT_NEAR(MoliereF1Within(reduced), reference.within1, 1e-12);
  EXPECT_NEAR(MoliereF2Within(reduced), reference.within2, 1e-12);

  for (const double b : {3.0, 4.5, 10.0, 30.0}) {
    SCOPED_TRACE(::testing::Message() << "B = " << b);
    const double chiC = 4.8e-4;
    const AngularDistribution distribution(chiC, b);
    const double theta = reduced * chiC * std::sqrt(b);
    const double density = s(b) / (2 * std::numbers::pi * chiC * chiC * b);
    EXPECT_NEAR(distribution.DensityPerSr(theta), density, 1e-8 * density);
    static const test::MoliereReferenceValues atZero = test::MoliereByQuadrature(0);
    const double relative = s(b) / (2 + atZero.f1 / b + atZero.f2 / (b * b));
    EXPECT_NEAR(distribution.RelativeDensity(theta), relative, 1e-8 * relative);
    EXPECT_NEAR(distribution.ShareWithin(theta), share(b), 1e-10);
  }
}

#ifndef VELTRANO_REDUCED_REFERENCE_GRID
INSTANTIATE_TEST_SUITE_P(Grid, MoliereAgainstReference,
                         ::testing::Values(0.0, 0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 2.5, 3.0, 3.5,
                                           4.0, 5.0, 6.0, 7.0, 7.5, 7.99, 8.0, 8.01, 9.0, 10.0,
                                           12.0, 15.0, 20.0, 25.0));
#else
// Under the sanitizers the 50-digit reference runs ten times slower: a few
// points suffice there to exercise every path.
INSTANTIATE_TEST_SUITE_P(Grid, MoliereAgainstReference,
                         ::testing::Values(0.0, 1.0, 3.0, 7.99, 8.01, 25.0));
#endif

// --- The distribution of one foil. ----------------------------------------

class MoliereDistribution : public ::testing::TestWithParam<double> {
 protected:
  static constexpr double kChiC = 4.80842630355435e-4;  // 50 MeV p, 1 mg/cm² Ni
};

// Over the whole solid angle (small angles: dΩ = θ dθ dφ), independently of
// the code's own integrals: Gauss–Kronrod on [0, ∞) of the density.
TEST_P(MoliereDistribution, IntegratesToOne) {
  const AngularDistribution distribution(kChiC, GetParam());
  const double total = boost::math::quadrature::gauss_kronrod<double, 61>::integrate(
      [&](double theta) { return 2 * std::numbers::pi * theta * distribution.DensityPerSr(theta); },
      0, std::numeric_limits<double>::infinity(), 15, 1e-13);
  EXPECT_NEAR(total, 1, 1e-10);
  // The share within a large cone approaches 1 as the tail 1 − 1/(Bϑ²).
  const double wide = 200 * kChiC * std::sqrt(GetParam());
  EXPECT_NEAR(distribution.ShareWithin(wide), 1 - 1 / (GetParam() * 200 * 200), 1e-8);
}

TEST_P(MoliereDistribution, OneOverEAngleIsTheFirstCrossing) {
  const AngularDistribution distribution(kChiC, GetParam());
  const double angle = distribution.OneOverEAngle();
  EXPECT_NEAR(distribution.RelativeDensity(angle), 1 / std::numbers::e, 1e-14);
  for (double fraction = 0; fraction < 0.999; fraction += 0.01)
    EXPECT_GT(distribution.RelativeDensity(fraction * angle), 1 / std::numbers::e);
  // The Gaussian of the same 1/e angle, and the tail, relative to S(0).
  EXPECT_NEAR(distribution.GaussianRelative(angle), 1 / std::numbers::e, 1e-15);
  EXPECT_DOUBLE_EQ(distribution.GaussianRelative(0), 1);
  const double reduced = 20;
  const double farOut = reduced * kChiC * std::sqrt(GetParam());
  EXPECT_NEAR(distribution.SingleScatteringRelative(farOut) / distribution.RelativeDensity(farOut),
              1, 0.03);
}

TEST_P(MoliereDistribution, TrustedFromBOfFourAndAHalf) {
  EXPECT_EQ(AngularDistribution(kChiC, GetParam()).Trusted(), GetParam() >= 4.5);
}

INSTANTIATE_TEST_SUITE_P(ThinToThickFoils, MoliereDistribution,
                         ::testing::Values(3.0, 4.4999, 4.5, 5.24028129840844, 10.0, 30.0));

// Far beyond the table (a cone of any size may be asked for): the limits.
TEST(MoliereDistribution, FarOutTheLimits) {
  const AngularDistribution distribution(1e-3, 5);
  for (const double theta : {1e3, 1e160, std::numeric_limits<double>::infinity()}) {
    EXPECT_NEAR(distribution.ShareWithin(theta), 1, 1e-12) << theta;
    EXPECT_NEAR(distribution.RelativeDensity(theta), 0, 1e-20) << theta;
  }
}

TEST(MoliereDistribution, NeedsPositiveFiniteChiCAndB) {
  const double inf = std::numeric_limits<double>::infinity();
  const double nan = std::numeric_limits<double>::quiet_NaN();
  for (const auto& [chiC, b] : {std::pair{0.0, 5.0},
                                {-1e-3, 5.0},
                                {1e-3, 0.0},
                                {1e-3, -2.0},
                                {inf, 5.0},
                                {1e-3, inf},
                                {nan, 5.0},
                                {1e-3, nan},
                                {1e-3, 1e-200}})
    EXPECT_THROW(AngularDistribution(chiC, b), std::invalid_argument) << chiC << " " << b;
}

// --- The table. -------------------------------------------------------------

TEST(DistributionTable, RunsFromZeroToTenThetasDenserInTheCore) {
  const double theta = 0.0544306064778778;
  const std::vector<double> angles = TableAnglesDegrees(theta);
  ASSERT_GE(angles.size(), 200u);
  EXPECT_EQ(angles.front(), 0);
  EXPECT_GE(angles.back(), 10 * theta * (1 - 1e-15));
  for (size_t i = 1; i < angles.size(); ++i) ASSERT_GT(angles[i], angles[i - 1]) << i;
  EXPECT_LT(4 * (angles[1] - angles[0]), angles.back() - angles[angles.size() - 2]);
  EXPECT_THROW(TableAnglesDegrees(0), std::invalid_argument);
  EXPECT_THROW(TableAnglesDegrees(std::numeric_limits<double>::quiet_NaN()), std::invalid_argument);
}

TEST(DistributionTable, RowsAreTheDistributionAtTheirAngles) {
  const AngularDistribution distribution(4.80842630355435e-4, 5.24028129840844);
  const double theta = 0.0544306064778778;
  const std::vector<DistributionRow> rows = Tabulate(distribution, theta);
  ASSERT_EQ(rows.size(), TableAnglesDegrees(theta).size());
  for (const DistributionRow& row : rows) {
    const double radians = row.thetaDegrees * std::numbers::pi / 180;
    EXPECT_DOUBLE_EQ(row.densityPerSr, distribution.DensityPerSr(radians));
    EXPECT_DOUBLE_EQ(row.relativeDensity, distribution.RelativeDensity(radians));
    EXPECT_DOUBLE_EQ(row.fractionWithin, distribution.ShareWithin(radians));
    EXPECT_DOUBLE_EQ(row.gaussianRelative, distribution.GaussianRelative(radians));
    EXPECT_DOUBLE_EQ(row.singleScatteringRelative, distribution.SingleScatteringRelative(radians));
  }
  EXPECT_EQ(rows.front().relativeDensity, 1);
  EXPECT_EQ(rows.front().fractionWithin, 0);
}

}  // namespace
}  // namespace veltrano
