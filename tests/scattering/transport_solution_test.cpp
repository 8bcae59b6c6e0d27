// The transport solution against an independent 30-digit computation of the
// same integrals (tools/transport_reference), its exact properties, and its
// limit for many collisions, Molière's expansion.
#include "scattering/distribution/transport_solution.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "scattering/distribution/moliere_functions.h"

namespace veltrano {
namespace {

struct ReferenceRow {
  double b;
  double reducedAngle;
  double density;
  double shareWithin;
  double projectedDensity;
  double projectedShareWithin;
};

constexpr ReferenceRow kReference[] = {
#include "tests/scattering/transport_reference.inc"
};

TEST(TransportSolution, AgreesWithTheIndependentReference) {
  for (const ReferenceRow& row : kReference) {
    SCOPED_TRACE(::testing::Message() << "B = " << row.b << ", angle " << row.reducedAngle);
    const TransportSolution solution(row.b);
    EXPECT_NEAR(solution.Density(row.reducedAngle), row.density, 1e-10 * row.density);
    EXPECT_NEAR(solution.ShareWithin(row.reducedAngle), row.shareWithin, 1e-13);
    EXPECT_NEAR(solution.ProjectedDensity(row.reducedAngle), row.projectedDensity,
                1e-10 * row.projectedDensity);
    EXPECT_NEAR(solution.ProjectedShareWithin(row.reducedAngle), row.projectedShareWithin, 1e-13);
  }
}

// For many collisions the solution tends to Molière's expansion, whose
// terms in 1/B³ are left out: at ϑ = 0 the difference falls like 1/B³
// (8.1e-3 at B = 10, 8.6e-4 at B = 20), slowed a little by powers of ln B.
TEST(TransportSolution, TendsToMoliereLikeOneOverBCubed) {
  const auto difference = [](double b) {
    return TransportSolution(b).Density(0) - SumOverPowersOfB(EvaluateMoliereTerms(0).f, b);
  };
  EXPECT_NEAR(difference(10), 8.1e-3, 0.05e-3);
  EXPECT_NEAR(difference(20), 8.6e-4, 0.05e-4);
  for (const double b : {20.0, 40.0, 80.0}) {
    const double ratio = difference(b) / difference(2 * b);
    EXPECT_GT(ratio, 6) << b;
    EXPECT_LT(ratio, 10) << b;
  }
}

class TransportSolutionOfB : public ::testing::TestWithParam<double> {};

// Positive, falling, F rising to 1; the projected density integrates to the
// share within ±v; the two ways (real axis, branch cut) meet without a step.
TEST_P(TransportSolutionOfB, IsADistribution) {
  const TransportSolution solution(GetParam());
  double lastDensity = solution.Density(0);
  double lastShare = solution.ShareWithin(0);
  EXPECT_NEAR(lastShare, std::exp(-solution.MeanCollisions()), 1e-16);
  for (double angle = 0.01; angle < 60; angle *= 1.05) {
    const double density = solution.Density(angle);
    const double share = solution.ShareWithin(angle);
    ASSERT_GT(density, 0) << angle;
    ASSERT_LE(density, lastDensity) << angle;
    ASSERT_GE(share, lastShare) << angle;
    EXPECT_NEAR(share + solution.ShareBeyond(angle), 1, 1e-15) << angle;
    lastDensity = density;
    lastShare = share;
  }
  EXPECT_NEAR(solution.ShareBeyond(1e4) * GetParam() * 1e8, 1, 1e-3);
  const double cut = solution.CutFromReducedAngle();
  // Within the real axis's rounding, 1e-15 of S_T(0): for B up to 100 also
  // within 1e-10 relative.
  EXPECT_NEAR(solution.Density(cut * (1 - 1e-12)), solution.Density(cut),
              (GetParam() <= 100 ? 1e-10 * solution.Density(cut) : 0) + 1e-15);
}

INSTANTIATE_TEST_SUITE_P(FewToManyCollisions, TransportSolutionOfB,
                         ::testing::Values(1.0, 1.38, 2.0, 3.0, 4.5, 7.0, 10.0, 20.0, 100.0, 1e6));

}  // namespace
}  // namespace veltrano
