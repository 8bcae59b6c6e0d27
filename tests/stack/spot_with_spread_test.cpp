#include "scattering/stack/spot_with_spread.h"

#include <cmath>
#include <stdexcept>
#include <utility>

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

// The share on a rectangle with no spread, or one far below the spot, is the
// plane's share at the lever arm.
TEST(SpotWithSpreadOnRectangle, WithoutSpreadIsTheAngularSpot) {
  const AngularDistribution distribution(1e-3, 5.24);
  struct Case {
    double width, height;
  };
  for (const Case c : {Case{1e-3, 1e-3}, Case{4e-3, 10e-3}, Case{30e-3, 2e-3}}) {
    SCOPED_TRACE(c.width / c.height);
    const double plane = ShareOnRectangle(distribution, 1.1, c.width, c.height);
    EXPECT_EQ(SpotWithSpread(distribution, {1.1, 0}).ShareOnRectangle(c.width, c.height), plane);
    EXPECT_NEAR(SpotWithSpread(distribution, {1.1, 1e-8}).ShareOnRectangle(c.width, c.height),
                plane, 1e-6);
  }
}

// A Gaussian angular spot blurred by a Gaussian: per plane the Gaussian of
// the summed variances, so the share is erf(X/√(2V)) erf(Y/√(2V)).
TEST(SpotWithSpreadOnRectangle, AddsVariancesOfGaussians) {
  const double B = 1e6;
  const AngularDistribution distribution(1e-3 / std::sqrt(B), B);
  const double sigmaTheta = distribution.OneOverEAngle() / std::sqrt(2.0);
  for (double sigma : {0.3e-3, 1e-3, 3e-3}) {
    const SpotWithSpread spot(distribution, {1.0, sigma});
    const double spread = std::sqrt(2 * (sigmaTheta * sigmaTheta + sigma * sigma));
    for (const auto& [width, height] : {std::pair{1e-3, 1e-3}, {2e-3, 6e-3}, {8e-3, 0.5e-3}}) {
      SCOPED_TRACE(sigma);
      EXPECT_NEAR(spot.ShareOnRectangle(width, height),
                  std::erf(width / 2 / spread) * std::erf(height / 2 / spread), 1e-6);
    }
  }
}

// Against a brute-force sum over a Cartesian grid of the landing plane:
// Simpson's rule over the quarter |x| < W/2 + 9σξ, |y| < H/2 + 9σξ of the
// scattered density g(ρ) = f(θ) (θ/ρ) dθ/dρ times the two Gaussian chances,
// for Molière's spot (B = 5.24) with σξ as wide as its core.
TEST(SpotWithSpreadOnRectangle, MatchesAGridOverThePlane) {
  const AngularDistribution distribution(1e-3, 5.24);
  const double lever = 1.0;
  const double sigma = 2e-3;
  const double halfX = 2e-3;
  const double halfY = 5e-3;
  const auto inside = [&](double u, double half) {
    return 0.5 * (std::erf((half - u) / (sigma * std::sqrt(2.0))) +
                  std::erf((half + u) / (sigma * std::sqrt(2.0))));
  };
  const auto g = [&](double rho) {
    const double theta = std::atan(rho / lever);
    const double thetaOverRho = rho == 0 ? 1 / lever : theta / rho;
    return distribution.DensityPerSr(theta) * thetaOverRho * lever / (lever * lever + rho * rho);
  };
  const int n = 240;  // even
  const double endX = halfX + 9 * sigma;
  const double endY = halfY + 9 * sigma;
  const auto weight = [n](int i) { return i == 0 || i == n ? 1.0 : i % 2 == 1 ? 4.0 : 2.0; };
  double sum = 0;
  for (int i = 0; i <= n; ++i) {
    const double x = endX * i / n;
    const double px = inside(x, halfX);
    for (int j = 0; j <= n; ++j) {
      const double y = endY * j / n;
      sum += weight(i) * weight(j) * g(std::hypot(x, y)) * px * inside(y, halfY);
    }
  }
  const double grid = 4 * sum * (endX / n / 3) * (endY / n / 3) +
                      distribution.Unscattered() * inside(0, halfX) * inside(0, halfY);
  const SpotWithSpread spot(distribution, {lever, sigma});
  EXPECT_NEAR(spot.ShareOnRectangle(2 * halfX, 2 * halfY), grid, 1e-6);
  // The blur takes a visible share off the rectangle.
  EXPECT_LT(spot.ShareOnRectangle(2 * halfX, 2 * halfY) + 0.05,
            ShareOnRectangle(distribution, lever, 2 * halfX, 2 * halfY));
}

// A spread far wider than the angular spot: the Gaussian alone,
// erf(X/(√2 σξ)) erf(Y/(√2 σξ)).
TEST(SpotWithSpreadOnRectangle, WideSpreadIsTheGaussianAlone) {
  const AngularDistribution distribution(1e-3, 5.24);
  const double sigma = 0.5;
  const SpotWithSpread spot(distribution, {1.0, sigma});
  const double scale = sigma * std::sqrt(2.0);
  EXPECT_NEAR(spot.ShareOnRectangle(0.4, 1.0), std::erf(0.2 / scale) * std::erf(0.5 / scale), 1e-4);
  EXPECT_THROW(spot.ShareOnRectangle(0, 1), std::invalid_argument);
}

}  // namespace
}  // namespace veltrano::stack
