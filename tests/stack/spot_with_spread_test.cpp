#include "scattering/stack/spot_with_spread.h"

#include <cmath>

#include <gtest/gtest.h>

#include "scattering/distribution/detector.h"
#include "scattering/targets/quantities.h"

namespace veltrano::stack {
namespace {

// One uniform layer: the lever arm is D + t/2 and σξ = θ₀ t/√12.
TEST(SpotGeometry, OfOneUniformLayer) {
  StackRequest request;
  request.beam = targets::ParseBeam("p");
  request.kineticEnergyMeV = 50;
  request.energyLoss = false;
  Layer nickel{targets::ParseTarget("Ni"), 0.5, 0.5 / 8.908 / 100, 0};
  request.layers = {nickel};
  const StackResult r = EvaluateStack(request);
  ASSERT_TRUE(r.momentsAtBack);
  const SpotGeometry spot = SpotGeometryOf(*r.momentsAtBack, 1.0);
  const double t = *nickel.thicknessMetres;
  EXPECT_NEAR(spot.leverArm, 1.0 + t / 2, 1e-12);
  EXPECT_NEAR(spot.sigma, *r.scattering->theta0 * t / std::sqrt(12.0), 1e-9 * spot.sigma);
}

// No spread, or one far below the spot: the angular spot seen from the
// lever arm.
TEST(SpotWithSpread, WithoutSpreadIsTheAngularSpot) {
  const AngularDistribution narrow(4.8e-4, 5.24);
  const SpotWithSpread blurred(narrow, {1.0, 1e-7});
  for (double radius : {2e-4, 1e-3, 3e-3})
    EXPECT_NEAR(blurred.ShareWithin(radius), ShareOnCircle(narrow, 1.0, radius), 1e-5);
  const AngularDistribution distribution(4.8e-4, 5.24);
  const SpotWithSpread spot(distribution, {1.0, 0});
  for (double radius : {2e-4, 1e-3, 3e-3, 1e-2}) {
    SCOPED_TRACE(radius);
    EXPECT_NEAR(spot.ShareWithin(radius), ShareOnCircle(distribution, 1.0, radius), 1e-12);
  }
}

// A Gaussian angular spot (many collisions) blurred by a Gaussian is the
// Gaussian of the summed variances: 1 − exp(−R²/(2(σθ² + σξ²))) per plane.
TEST(SpotWithSpread, AddsVariancesOfGaussians) {
  const double B = 1e6;
  const double chiC = 1e-3 / std::sqrt(B);  // θ₁/ₑ ≈ 1 mrad
  const AngularDistribution distribution(chiC, B);
  const double sigmaTheta = distribution.OneOverEAngle() / std::sqrt(2.0);  // at 1 m
  for (double sigma : {0.3e-3, 1e-3}) {
    const SpotWithSpread spot(distribution, {1.0, sigma});
    const double variance = sigmaTheta * sigmaTheta + sigma * sigma;
    for (double radius : {0.5e-3, 1e-3, 2e-3, 4e-3}) {
      SCOPED_TRACE(radius);
      EXPECT_NEAR(spot.ShareWithin(radius), -std::expm1(-radius * radius / (2 * variance)), 2e-6);
    }
    const double r50 = spot.Radius(0.5);
    EXPECT_NEAR(r50, std::sqrt(2 * variance * std::log(2.0)), 1e-5 * r50);
  }
}

TEST(SpotWithSpread, RadiusInvertsTheShare) {
  const AngularDistribution distribution(4.8e-4, 5.24);
  const SpotWithSpread spot(distribution, {1.2, 2e-4});
  for (double share : {0.5, 0.68, 0.9, 0.95, 0.99}) {
    SCOPED_TRACE(share);
    EXPECT_NEAR(spot.ShareWithin(spot.Radius(share)), share, 1e-6);
  }
}

}  // namespace
}  // namespace veltrano::stack
