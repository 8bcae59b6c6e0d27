// What a detector sees: the share on a rectangle and on a strip, and the
// spot's density along x, against an independent integration over the
// detector plane in Cartesian coordinates; the spot radii against the share
// they are meant to hold.
#include "scattering/distribution/detector.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>
#include <ostream>
#include <string>
#include <utility>

#include <boost/math/quadrature/gauss.hpp>

namespace veltrano {
namespace {

// ∫₀^end f, cut where the beam's scale on the plane changes (`scale` / 8,
// / 4, / 2, 1, 2, … metres), each piece by a 24-point Gauss–Legendre rule:
// on a piece whose end is at most twice its start the integrands here are
// smooth, and the rule leaves far less than the 1e-10 asked of the shares.
// `end` may be +inf: the pieces then stop once one adds nothing at the
// precision of the sum (the density falls at least as 1/ρ³).
template <typename F>
double IntegrateFromZero(F f, double end, double scale) {
  using Rule = boost::math::quadrature::gauss<double, 24>;
  double sum = 0;
  double from = 0;
  for (double to = std::min(scale / 8, end); from < end; to = std::min(2 * to, end)) {
    const double piece = Rule::integrate(f, from, to);
    sum += piece;
    if (std::isinf(end) && piece <= 1e-17 * sum) break;
    from = to;
  }
  return sum;
}

// The scattered particles' density per unit area of the plane at (x, y):
// the one at the polar angle θ = arctan(ρ/L), ρ = √(x² + y²), is
// S_T(ϑ) / (2π) per unit of the reduced angles' plane (∫ S_T w dw = 1 −
// e^(−Ω₀)), times the Jacobian of (x, y) ↦ the direction, which maps ρ to
// ϑ = θ / (χc √B): (ϑ/ρ)(dϑ/dρ) with dθ/dρ = L / (L² + ρ²). Written out here
// on its own, not through the code under test.
struct PlaneDensity {
  const AngularDistribution& distribution;
  double distance;
  double operator()(double x, double y) const {
    const double rho = std::hypot(x, y);
    const double scale = distribution.ChiC() * std::sqrt(distribution.B());
    const double theta = std::atan2(rho, distance);
    const double perRho = distance / (distance * distance + rho * rho) / scale;
    const double reducedOverRho = rho > 0 ? theta / scale / rho : 1 / (distance * scale);
    return distribution.Transport().Density(theta / scale) * reducedOverRho * perRho /
           (2 * std::numbers::pi);
  }
  // Where the reduced angle is 1 on the plane: the core's size.
  double CoreLength() const {
    return distance * std::tan(std::min(distribution.ChiC() * std::sqrt(distribution.B()), 0.7));
  }
};

// The share on [−a, a] × [−b, b] (b may be +inf): four quarters and the spike.
double CartesianShare(const AngularDistribution& distribution, double distance, double halfX,
                      double halfY) {
  const PlaneDensity density{distribution, distance};
  const double core = density.CoreLength();
  const double quarter = IntegrateFromZero(
      [&](double x) {
        return IntegrateFromZero([&](double y) { return density(x, y); }, halfY, std::max(core, x));
      },
      halfX, core);
  return distribution.Unscattered() + 4 * quarter;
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
// and one of B = 100 whose core is all but Gaussian; 15.7 MeV electrons
// through 18.66 mg/cm² of gold, whose tail reaches tens of degrees, where
// the plane and the angles part; a beam whose 1/e angle is near 40°.
constexpr double kFewChiC = 1.36002833843162e-4, kFewB = 1.38094678954639;
constexpr double kNickelChiC = 4.80842630355435e-4, kNickelB = 5.24028129840844;
constexpr double kThickChiC = 4.80842630355435e-3, kThickB = 10.5446995991603;
constexpr double kManyChiC = 1e-3, kManyB = 20;
constexpr double kGoldChiC = 0.0189256816487991, kGoldB = 6.14905089620799;
constexpr double kWideChiC = 0.3;

class RectangleShare : public ::testing::TestWithParam<RectangleCase> {};

TEST_P(RectangleShare, AgreesWithIntegrationOverThePlane) {
  const RectangleCase& c = GetParam();
  const AngularDistribution distribution(c.chiC, c.B);
  const double expected = CartesianShare(distribution, c.distance, c.width / 2, c.height / 2);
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
                      RectangleCase{"GaussianCoreStrip", 1e-4, 100, 1, 0.3e-3, 6e-3},
                      RectangleCase{"GoldLongStrip", kGoldChiC, kGoldB, 1, 10e-3, 100},
                      RectangleCase{"GoldSquareAsLargeAsL", kGoldChiC, kGoldB, 1, 2, 2},
                      RectangleCase{"WideBeamSquare", kWideChiC, kFewB, 1, 3, 3}),
    [](const ::testing::TestParamInfo<RectangleCase>& param) { return param.param.name; });

// Where the plane and the angles part: the 10 mm × 100 m strip at 1 m behind
// the gold foil holds 0.1215827 on the plane (an independent measurement),
// against 0.1216329 for the same edges taken as angles.
TEST(RectangleShare, GoldStripOnThePlaneNotInAngles) {
  const AngularDistribution distribution(kGoldChiC, kGoldB);
  EXPECT_NEAR(ShareOnRectangle(distribution, 1, 10e-3, 100), 0.1215827, 2e-6);
}

// No particle scattered past 90° lands on the plane: a square far larger
// than L holds what leaves within 90°, never more, however large.
TEST(RectangleShare, NothingPastAQuarterTurn) {
  const AngularDistribution distribution(kWideChiC, kFewB);
  const double forward = distribution.ShareWithin(std::numbers::pi / 2);
  ASSERT_LT(forward, 0.99);
  double smaller = 0;
  for (double side : {1e3, 1e6, 1e12}) {
    const double share = ShareOnRectangle(distribution, 1, side, side);
    EXPECT_LE(share, forward) << side;
    EXPECT_GT(share, smaller) << side;
    smaller = share;
  }
  // The corners of a square 1e12 L wide lie within 1e-12 rad of 90°.
  EXPECT_NEAR(smaller, forward, 1e-12);
  EXPECT_NEAR(SpotShareWithinX(distribution, 1, 1e12), forward, 1e-12);
}

// The spot along x: the share with |x| < X is the strip's, and the density
// per metre of x is the plane's density summed over y; both against the
// Cartesian integration, and the density against the rise of the share.
class SpotAlongX : public ::testing::TestWithParam<RectangleCase> {};

TEST_P(SpotAlongX, AgreesWithIntegrationOverThePlane) {
  const RectangleCase& c = GetParam();
  const AngularDistribution distribution(c.chiC, c.B);
  const PlaneDensity density{distribution, c.distance};
  const double inf = std::numeric_limits<double>::infinity();
  const double half = c.width / 2;
  EXPECT_NEAR(SpotShareWithinX(distribution, c.distance, half),
              CartesianShare(distribution, c.distance, half, inf), 1e-10);
  for (double x : {0.0, half, 3 * half}) {
    const double expected = 2 * IntegrateFromZero([&](double y) { return density(x, y); }, inf,
                                                  std::max(density.CoreLength(), x));
    EXPECT_NEAR(SpotDensityAlongX(distribution, c.distance, x), expected, 1e-10 * expected) << x;
  }
  // dShare/dX = 2 h(X), by a central difference.
  const double step = 1e-4 * half;
  const double rise = (SpotShareWithinX(distribution, c.distance, half + step) -
                       SpotShareWithinX(distribution, c.distance, half - step)) /
                      (2 * step);
  EXPECT_NEAR(rise, 2 * SpotDensityAlongX(distribution, c.distance, half), 1e-5 * rise);
}

INSTANTIATE_TEST_SUITE_P(
    BeamsAndHalfWidths, SpotAlongX,
    ::testing::Values(RectangleCase{"FewCollisions", kFewChiC, kFewB, 1, 4e-3, 0},
                      RectangleCase{"NickelCore", kNickelChiC, kNickelB, 1, 8e-3, 0},
                      RectangleCase{"NickelTail", kNickelChiC, kNickelB, 2, 0.2, 0},
                      RectangleCase{"GaussianCore", 1e-4, 100, 1, 2e-3, 0},
                      RectangleCase{"GoldTensOfDegrees", kGoldChiC, kGoldB, 1, 0.5, 0}),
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

namespace veltrano {
namespace {

// The option's text: lengths with their units, spaces allowed around them.
TEST(DetectorText, IsReadWithOrWithoutSpaces) {
  struct Case {
    const char* text;
    double distance, radius, width, height;  // metres; radius 0 for a rectangle
  } const cases[] = {
      {"1m,5mm", 1, 5e-3, 0, 0},
      {"1 m,5 mm", 1, 5e-3, 0, 0},
      {" 1 m , 5 mm ", 1, 5e-3, 0, 0},
      {"50cm,10mmx20mm", 0.5, 0, 10e-3, 20e-3},
      {"50 cm, 10 mm x 20 mm", 0.5, 0, 10e-3, 20e-3},
  };
  for (const Case& c : cases) {
    std::string error;
    const std::optional<Detector> detector = ParseDetector(c.text, error);
    ASSERT_TRUE(detector) << c.text << ": " << error;
    EXPECT_EQ(detector->distance, c.distance) << c.text;
    const bool circle = c.radius > 0;
    EXPECT_EQ(detector->aperture.shape,
              circle ? Aperture::Shape::kCircle : Aperture::Shape::kRectangle)
        << c.text;
    EXPECT_EQ(detector->aperture.radius, c.radius) << c.text;
    EXPECT_EQ(detector->aperture.width, c.width) << c.text;
    EXPECT_EQ(detector->aperture.height, c.height) << c.text;
  }
  for (const char* refused : {"1 m", "1 m,5", "1 m,5 m m", "1 m,-5 mm", "m,5 mm", "1 m,5 mmx"}) {
    std::string error;
    EXPECT_FALSE(ParseDetector(refused, error)) << refused;
    EXPECT_FALSE(error.empty()) << refused;
  }
}

}  // namespace
}  // namespace veltrano
