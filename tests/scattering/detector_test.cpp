// What a detector sees: the share on a rectangle against an independent
// integration of the two-dimensional density, and the spot radii against
// the share they are meant to hold.
#include "scattering/distribution/detector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <ostream>
#include <string>
#include <utility>

#include <boost/math/quadrature/gauss_kronrod.hpp>

namespace veltrano {
namespace {

// ∫₀^end f, cut where the beam's scale changes (reduced angles 1/4, 1/2, 1,
// 2, 4, …) and each piece by adaptive Gauss–Kronrod to 1e-12 of itself, far
// below the 1e-10 asked of the share.
template <typename F>
double IntegrateFromZero(F f, double end) {
  double sum = 0;
  double from = 0;
  for (double to = std::min(0.25, end); from < end; to = std::min(2 * to, end)) {
    sum += boost::math::quadrature::gauss_kronrod<double, 21>::integrate(f, from, to, 8, 1e-12);
    from = to;
  }
  return sum;
}

// The share on the centred rectangle in Cartesian reduced angles: the
// scattered particles have the density S_T(√(x² + y²)) / (2π) per unit x y
// (∫ S_T w dw = 1 − e^(−Ω₀)), four quarters of it, and the unscattered spike.
double CartesianShare(const AngularDistribution& distribution, double distance, double width,
                      double height) {
  const double halfX = distribution.ReducedAngle(std::atan2(width / 2, distance));
  const double halfY = distribution.ReducedAngle(std::atan2(height / 2, distance));
  const TransportSolution& transport = distribution.Transport();
  const double quarter = IntegrateFromZero(
      [&](double x) {
        return IntegrateFromZero([&](double y) { return transport.Density(std::hypot(x, y)); },
                                 halfY);
      },
      halfX);
  return transport.Unscattered() + 4 * quarter / (2 * std::numbers::pi);
}

struct RectangleCase {
  std::string name;
  double chiC;
  double B;
  double distance;
  double width;
  double height;
};

std::ostream& operator<<(std::ostream& out, const RectangleCase& c) { return out << c.name; }

// 50 MeV protons through 0.08, 1 and 100 mg/cm² of nickel, a foil of B = 20,
// and one of B = 100 whose core is all but Gaussian.
constexpr double kFewChiC = 1.36002833843162e-4, kFewB = 1.38094678954639;
constexpr double kNickelChiC = 4.80842630355435e-4, kNickelB = 5.24028129840844;
constexpr double kThickChiC = 4.80842630355435e-3, kThickB = 10.5446995991603;
constexpr double kManyChiC = 1e-3, kManyB = 20;

class RectangleShare : public ::testing::TestWithParam<RectangleCase> {};

TEST_P(RectangleShare, AgreesWithCartesianIntegration) {
  const RectangleCase& c = GetParam();
  const AngularDistribution distribution(c.chiC, c.B);
  const double expected = CartesianShare(distribution, c.distance, c.width, c.height);
  const double share = ShareOnRectangle(distribution, c.distance, c.width, c.height);
  EXPECT_NEAR(share, expected, 1e-10);
  const DetectorView view = ViewOnDetector(
      distribution, {c.distance, {Aperture::Shape::kRectangle, 0, c.width, c.height}});
  EXPECT_EQ(view.on, share);
  EXPECT_NEAR(view.off, 1 - expected, 1e-10);
}

INSTANTIATE_TEST_SUITE_P(
    BeamsAndApertures, RectangleShare,
    ::testing::Values(RectangleCase{"FewCollisionsSmall", kFewChiC, kFewB, 1, 0.3e-3, 0.2e-3},
                      RectangleCase{"FewCollisionsStrip", kFewChiC, kFewB, 1, 0.02e-3, 20e-3},
                      RectangleCase{"FewCollisionsFarLarger", kFewChiC, kFewB, 1, 1, 2},
                      RectangleCase{"NickelSquare", kNickelChiC, kNickelB, 1, 4e-3, 4e-3},
                      RectangleCase{"Nickel10By20At1m", kNickelChiC, kNickelB, 1, 10e-3, 20e-3},
                      RectangleCase{"NickelNarrowStrip", kNickelChiC, kNickelB, 1, 0.1e-3, 100e-3},
                      RectangleCase{"NickelFlatStrip", kNickelChiC, kNickelB, 1, 100e-3, 0.1e-3},
                      RectangleCase{"NickelHairline", kNickelChiC, kNickelB, 1, 0.01e-3, 200e-3},
                      RectangleCase{"NickelFarSmaller", kNickelChiC, kNickelB, 1, 2e-6, 3e-6},
                      RectangleCase{"NickelFarLarger", kNickelChiC, kNickelB, 0.1, 0.5, 0.3},
                      RectangleCase{"ThickFoil", kThickChiC, kThickB, 0.5, 20e-3, 10e-3},
                      RectangleCase{"ManyCollisionsSquare", kManyChiC, kManyB, 1, 10e-3, 10e-3},
                      RectangleCase{"ManyCollisionsStrip", kManyChiC, kManyB, 1, 0.1e-3, 100e-3},
                      RectangleCase{"GaussianCoreEdge", 1e-4, 100, 1, 4e-3, 3e-3},
                      RectangleCase{"GaussianCoreStrip", 1e-4, 100, 1, 0.3e-3, 6e-3}),
    [](const ::testing::TestParamInfo<RectangleCase>& param) { return param.param.name; });

// Each spot radius holds its share: F(arctan(r/L)) is the share, to the
// accuracy of F itself; a share the spike alone holds has radius 0, one
// reached only beyond a quarter turn an infinite radius.
class SpotRadii : public ::testing::TestWithParam<std::pair<double, double>> {};

TEST_P(SpotRadii, HoldTheirShares) {
  const auto [chiC, b] = GetParam();
  const AngularDistribution distribution(chiC, b);
  const double distance = 2;
  const DetectorView view =
      ViewOnDetector(distribution, {distance, {Aperture::Shape::kCircle, 1e-3, 0, 0}});
  for (size_t i = 0; i < kSpotShares.size(); ++i) {
    const double radius = view.spotRadii[i];
    ASSERT_TRUE(std::isfinite(radius)) << kSpotShares[i];
    EXPECT_NEAR(distribution.ShareWithin(std::atan2(radius, distance)), kSpotShares[i], 1e-14)
        << kSpotShares[i];
    EXPECT_NEAR(SpotRadius(distribution, distance, kSpotShares[i]), radius, 1e-13 * radius);
  }
  EXPECT_EQ(SpotRadius(distribution, distance, distribution.Unscattered() / 2), 0);
}

INSTANTIATE_TEST_SUITE_P(FewToManyCollisions, SpotRadii,
                         ::testing::Values(std::pair{kFewChiC, 1.0}, std::pair{kFewChiC, kFewB},
                                           std::pair{kNickelChiC, kNickelB},
                                           std::pair{kThickChiC, kThickB},
                                           std::pair{kManyChiC, kManyB}, std::pair{1e-4, 100.0}));

TEST(SpotRadii, BeyondAQuarterTurnAreInfinite) {
  // θ_1/e near 40°: a share of 99 % lies partly beyond 90°.
  const AngularDistribution distribution(0.3, kFewB);
  const DetectorView view =
      ViewOnDetector(distribution, {1, {Aperture::Shape::kCircle, 1e-3, 0, 0}});
  EXPECT_TRUE(std::isfinite(view.spotRadii[0]));
  EXPECT_EQ(view.spotRadii.back(), std::numeric_limits<double>::infinity());
  const double lastShare = distribution.ShareWithin(std::numbers::pi / 2);
  EXPECT_GT(SpotRadius(distribution, 1, lastShare * (1 - 1e-9)), 1e6);
}

}  // namespace
}  // namespace veltrano
