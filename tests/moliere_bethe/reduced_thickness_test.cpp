#include "scattering/moliere_bethe/reduced_thickness.h"

#include <cmath>

#include <gtest/gtest.h>

#include "scattering/distribution/angular_distribution.h"

namespace veltrano::moliere_bethe {
namespace {

TEST(ReducedThickness, SolvesBMinusLogBToTheLastBits) {
  for (double b : {1.0000001, 1.5, 2.0, 4.67, 10.0, 25.0, 1e6}) {
    SCOPED_TRACE(b);
    const std::optional<double> B = ReducedThickness(b);
    ASSERT_TRUE(B.has_value());
    EXPECT_GE(*B, 1);
    // Near b = 1 the root is double, so only the residual is sharp there.
    EXPECT_NEAR(*B - std::log(*B), b, 4e-15 * b);
  }
}

TEST(ReducedThickness, HasNoRootBelowOne) {
  for (double b : {0.999, 0.0, -3.0, std::nan("")}) EXPECT_FALSE(ReducedThickness(b).has_value());
}

// Between the series' nodes, against the transport solution's own 1/e angle.
TEST(ReducedOneOverEAngle, FollowsTheTransportSolution) {
  for (double B : {1.0, 1.37, 2.0, 2.9, 4.01, 6.3, 9.99, 17.3, 150.0, 3.3e4, 1e15}) {
    SCOPED_TRACE(B);
    const double exact = AngularDistribution(1 / std::sqrt(B), B).OneOverEAngle();
    EXPECT_NEAR(ReducedOneOverEAngle(B), exact, 1e-9 * exact);
  }
  EXPECT_THROW(ReducedOneOverEAngle(0.99), std::invalid_argument);
}

}  // namespace
}  // namespace veltrano::moliere_bethe
