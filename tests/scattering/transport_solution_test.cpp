// The transport solution against an independent 30-digit computation of the
// same integrals (tools/transport_reference), its exact properties, and its
// limit for many collisions, Molière's expansion.
#include "scattering/distribution/transport_solution.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

#include <boost/math/quadrature/gauss_kronrod.hpp>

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

// Through the hand-over from the real axis to the branch cut: angles at
// short steps where either way is at its least accurate, for B where the
// hand-over moves (1.408, 3.22, 6.796 were where an earlier choice let the
// cut in too early, 2e-8 off) and for many collisions.
constexpr ReferenceRow kHandOverReference[] = {
#include "tests/scattering/transport_reference_bands.inc"
};

// The accuracy the header states.
constexpr double kDensityAccuracy = 4e-12;  // relative
constexpr double kShareAccuracy = 4e-15;    // absolute

void ExpectAgreement(const ReferenceRow& row) {
  SCOPED_TRACE(::testing::Message() << "B = " << row.b << ", angle " << row.reducedAngle);
  const TransportSolution solution(row.b);
  EXPECT_NEAR(solution.Density(row.reducedAngle), row.density, kDensityAccuracy * row.density);
  EXPECT_NEAR(solution.ShareWithin(row.reducedAngle), row.shareWithin, kShareAccuracy);
  EXPECT_NEAR(solution.ProjectedDensity(row.reducedAngle), row.projectedDensity,
              kDensityAccuracy * row.projectedDensity);
  EXPECT_NEAR(solution.ProjectedShareWithin(row.reducedAngle), row.projectedShareWithin,
              kShareAccuracy);
}

TEST(TransportSolution, AgreesWithTheIndependentReference) {
  for (const ReferenceRow& row : kReference) ExpectAgreement(row);
}

TEST(TransportSolution, AgreesWithTheReferenceThroughTheHandOver) {
  for (const ReferenceRow& row : kHandOverReference) ExpectAgreement(row);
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

class ProjectedOfB : public ::testing::TestWithParam<double> {};

// The projected angle's distribution: P positive and falling; 2∫₀^∞ P dv
// is the scattered share 1 − e^(−Ω₀), and the share within ±v is the spike
// plus 2∫₀^v P (both by Gauss–Kronrod, independently of the code's own
// shares); far out P is the single-scattering tail of one plane,
// ∫ 2/(B(v² + y²)²) dy / 2π = 1/(2Bv³), approached from above: the core's
// spread adds about 3/v² to it and the tail's own about (6 ln v / B)/v².
TEST_P(ProjectedOfB, IsTheDistributionOfOnePlane) {
  const TransportSolution solution(GetParam());
  const auto density = [&](double v) { return solution.ProjectedDensity(v); };
  double last = solution.ProjectedDensity(0);
  for (double v = 0.01; v < 1e3; v *= 1.1) {
    const double p = solution.ProjectedDensity(v);
    ASSERT_GT(p, 0) << v;
    ASSERT_LE(p, last) << v;
    last = p;
  }
  using Rule = boost::math::quadrature::gauss_kronrod<double, 61>;
  const double scattered = 1 - solution.Unscattered();
  EXPECT_NEAR(2 * Rule::integrate(density, 0, std::numeric_limits<double>::infinity(), 15, 1e-13),
              scattered, 1e-11);
  EXPECT_EQ(solution.ProjectedShareWithin(0), solution.Unscattered());
  double from = 0;
  double integral = 0;
  for (const double v : {0.3, 1.0, 2.5, 6.0, 20.0, 100.0}) {
    integral += Rule::integrate(density, from, v, 15, 1e-13);
    from = v;
    EXPECT_NEAR(solution.ProjectedShareWithin(v), solution.Unscattered() + 2 * integral, 1e-12)
        << v;
  }
  for (const double v : {30.0, 100.0, 1e3, 1e4}) {
    const double tail = solution.ProjectedDensity(v) * 2 * GetParam() * v * v * v;
    EXPECT_GT(tail, 1) << v;
    EXPECT_LT(tail, 1 + (4 + 7 * std::log(v) / GetParam()) / (v * v)) << v;
  }
}

INSTANTIATE_TEST_SUITE_P(FewToManyCollisions, ProjectedOfB,
                         ::testing::Values(1.0, 1.38, 3.0, 5.24, 10.0, 20.0, 100.0));

}  // namespace
}  // namespace veltrano
