#include "scattering/distribution/detector.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>
#include <utility>

#include <boost/math/quadrature/gauss.hpp>

namespace veltrano {

namespace {

void CheckLength(double length, const char* what) {
  if (!(std::isfinite(length) && length > 0))
    throw std::invalid_argument(std::string(what) + " must be a finite length > 0");
}

// The share within the space angle θ, the unscattered spike left out, as a
// function of the reduced angle.
double ScatteredWithin(const TransportSolution& transport, double reducedAngle) {
  return transport.ShareWithin(reducedAngle) - transport.Unscattered();
}

}  // namespace

double ShareOnCircle(const AngularDistribution& distribution, double distance, double radius) {
  CheckLength(distance, "the distance");
  CheckLength(radius, "the radius");
  return distribution.ShareWithin(std::atan2(radius, distance));
}

namespace {

// The plane at `distance` behind the foil: a particle leaving at the polar
// angle θ and the azimuth φ lands at L tan θ (cos φ, sin φ), so a point at
// the distance ρ from the axis is reached at θ = arctan(ρ/L), never beyond
// 90°, and the particles scattered backwards never reach it.
class Plane {
 public:
  Plane(const AngularDistribution& distribution, double distance)
      : distribution_(distribution), distance_(distance) {}

  const TransportSolution& Transport() const { return distribution_.Transport(); }
  double Distance() const { return distance_; }
  // The reduced angle of a landing point ρ from the axis (ρ may be +inf).
  double ReducedAngleAt(double rho) const {
    return distribution_.ReducedAngle(std::atan2(rho, distance_));
  }
  // The scattered share landing within ρ of the axis.
  double ScatteredWithinRadius(double rho) const {
    return ScatteredWithin(Transport(), ReducedAngleAt(rho));
  }
  // The scattered particles' density per unit area of the plane at ρ. With
  // S_T ϑ dϑ dφ / (2π) the share in dϑ dφ, ϑ = arctan(ρ/L) / (χc √B) and
  // dϑ/dρ = L / ((L² + ρ²) χc √B):
  //   g(ρ) = S_T(ϑ) (ϑ/ρ) (dϑ/dρ) / (2π).
  double DensityPerArea(double rho) const {
    const double r = rho / distance_;
    const double atanOverR = r == 0 ? 1 : std::atan(r) / r;  // → 1 on the axis
    const double scale = distribution_.ChiC() * std::sqrt(distribution_.B()) * distance_;
    return Transport().Density(ReducedAngleAt(rho)) * atanOverR / (1 + r * r) /
           (2 * std::numbers::pi * scale * scale);
  }
  // A length on the plane that the core of the distribution spans: where
  // the reduced angle is 1 (at most 45°).
  double CoreLength() const {
    const double reducedScale = distribution_.ChiC() * std::sqrt(distribution_.B());
    return distance_ * std::tan(std::min(reducedScale, std::numbers::pi / 4));
  }

 private:
  const AngularDistribution& distribution_;
  double distance_;
};

// The breaks of ∫ F_s(ϑ(half / cos φ)) dφ: where the ray's landing point
// half / cos φ reaches 2, 4, 8, … times half. On each piece that distance,
// and with it the angle, at most doubles, so F_s, however steeply it rises
// in φ near the diagonal where one side is long against the other, is
// smooth enough there for a short Gauss rule (15 points leave less than
// 1e-15 on a piece). A square takes one piece per side, a strip 1000 times
// longer than wide ten.
constexpr unsigned kPointsPerPiece = 15;
using PieceRule = boost::math::quadrature::gauss<double, kPointsPerPiece>;

// What may be left out of a share: far below the 1e-10 claimed.
constexpr double kNegligibleShare = 1e-13;

// ∫₀^φ₁ F_s(ϑ(half / cos φ)) dφ, φ₁ = atan(other / half): the part of the
// quarter a side at the distance `half` from the centre closes (`other` may
// be +inf, a strip). F_s rises with φ, so once what is left of the range
// times the rise of F_s over it is negligible, the rest is taken at its
// mean; this ends a strip whose far end the particles reach only near 90°.
double AlongSide(const Plane& plane, double half, double other) {
  if (!(half > 0) || std::isinf(half)) return 0;
  const auto scattered = [&](double phi) {
    return plane.ScatteredWithinRadius(half / std::cos(phi));
  };
  const double end = std::atan2(other, half);
  const double lastRadius = std::hypot(half, other);
  const double atEnd = plane.ScatteredWithinRadius(lastRadius);
  double radius = 2 * half;
  double sum = 0;
  double from = 0;
  while (from < end) {
    if (radius >= lastRadius) {
      sum += PieceRule::integrate(scattered, from, end);
      break;
    }
    const double to = std::acos(half / radius);
    sum += PieceRule::integrate(scattered, from, to);
    from = to;
    radius *= 2;
    const double atFrom = plane.ScatteredWithinRadius(half / std::cos(from));
    if ((end - from) * (atEnd - atFrom) < kNegligibleShare) {
      sum += (end - from) * (atFrom + atEnd) / 2;
      break;
    }
  }
  return sum;
}

// Over the quarter [0, a] × [0, b] of the plane, split by the diagonal at
// φ₀ = atan(b/a): a ray at the azimuth φ < φ₀ leaves the rectangle at
// ρ = a / cos φ, the others at b / cos(π/2 − φ). With F_s(ϑ) = ∫₀^ϑ S_T w dw,
//   share = e^(−Ω₀) + (2/π) [∫₀^φ₀ F_s(ϑ(a / cos φ)) dφ + ∫₀^(π/2 − φ₀) F_s(ϑ(b / cos φ)) dφ].
double ShareOnQuarters(const Plane& plane, double halfX, double halfY) {
  const TransportSolution& transport = plane.Transport();
  const double share =
      transport.Unscattered() +
      2 / std::numbers::pi * (AlongSide(plane, halfX, halfY) + AlongSide(plane, halfY, halfX));
  return std::clamp(share, 0.0, 1.0);
}

}  // namespace

double ShareOnRectangle(const AngularDistribution& distribution, double distance, double width,
                        double height) {
  CheckLength(distance, "the distance");
  CheckLength(width, "the width");
  CheckLength(height, "the height");
  return ShareOnQuarters(Plane(distribution, distance), width / 2, height / 2);
}

double SpotShareWithinX(const AngularDistribution& distribution, double distance,
                        double halfWidth) {
  CheckLength(distance, "the distance");
  if (!(halfWidth >= 0)) throw std::invalid_argument("the half-width must be a length >= 0");
  if (halfWidth == 0) return distribution.Unscattered();
  return ShareOnQuarters(Plane(distribution, distance), halfWidth,
                         std::numeric_limits<double>::infinity());
}

// h(x) = 2 ∫₀^∞ g(√(x² + y²)) dy, over pieces of y that double from a
// quarter of the larger of |x| and the core's length, until the piece just
// done adds less than a part in 1e13 of the sum and the density there times
// y (which bounds the rest, g falling at least as fast as 1/ρ³) does too.
double SpotDensityAlongX(const AngularDistribution& distribution, double distance, double x) {
  CheckLength(distance, "the distance");
  if (std::isnan(x)) throw std::invalid_argument("x is not a number");
  if (std::isinf(x)) return 0;
  const Plane plane(distribution, distance);
  const auto density = [&](double y) { return plane.DensityPerArea(std::hypot(x, y)); };
  constexpr double kRelativeRest = 1e-13;
  constexpr int kMostPieces = 2100;  // y would pass the largest double long before
  double from = 0;
  double to = std::max(std::fabs(x), plane.CoreLength()) / 4;
  double sum = 0;
  for (int piece = 0; piece < kMostPieces && std::isfinite(to); ++piece) {
    const double part = PieceRule::integrate(density, from, to);
    sum += part;
    if (part <= kRelativeRest * sum && to * density(to) <= kRelativeRest * sum) break;
    from = to;
    to *= 2;
  }
  return 2 * sum;
}

namespace {

// Newton's method converges quadratically: once a step is below this,
// relative to the angle, the angle after it is good to about its square
// (the h below has h″/h′ ≈ −1/ϑ in the core and in the tail), below the
// 15 digits printed.
constexpr double kLastStep = 1e-7;
constexpr int kMostSteps = 100;

// The reduced angle within which the share `share` lies, by Newton's method
// on h(ϑ) = ln(1 − F(ϑ)) − ln(1 − share), h′ = −S_T ϑ / (1 − F): h is −ϑ²
// in a Gaussian core and −2 ln ϑ in the single-scattering tail, so that the
// steps are good in both. F(low) < share; `last` is a quarter turn, where
// F is asked only when a step would pass it (nullopt where even F(last) is
// below the share). Every step stays inside the bracket that the values so
// far give, a bisection where it would leave it.
std::optional<double> ReducedSpotAngle(const TransportSolution& transport, double share, double low,
                                       double guess, double last) {
  const double target = std::log1p(-share);
  double high = last;
  bool bracketed = false;  // F(high) ≥ share is known
  double angle = guess > low && guess < high ? guess : (low + high) / 2;
  for (int step = 0; step < kMostSteps; ++step) {
    const TransportSolution::Values values = transport.DensityAndShareWithin(angle);
    const double beyond = 1 - values.shareWithin;
    const double h = std::log(beyond) - target;  // −inf where F rounds to 1
    if (h == 0) return angle;
    if (h > 0) {
      low = angle;
    } else {
      high = angle;
      bracketed = true;
    }
    const double slope = -values.density * angle / beyond;
    double next = std::isfinite(h) && slope < 0 ? angle - h / slope : low;
    if (!(next < high) && !bracketed) {
      if (transport.ShareWithin(last) < share) return std::nullopt;
      bracketed = true;
    }
    if (!(next > low && next < high)) next = (low + high) / 2;
    const bool lastStep = std::fabs(next - angle) <= kLastStep * angle;
    angle = next;
    if (lastStep) break;
  }
  return angle;
}

// The radii holding the shares: 0 where the unscattered spike alone holds
// a share, +inf where it is reached only beyond a quarter turn. The shares
// are solved in turn; a rising one starts above the angle of the one
// before, from that angle scaled as a Gaussian would scale it (the first
// from the Gaussian of the curve's 1/e angle).
template <size_t N>
std::array<double, N> SpotRadii(const AngularDistribution& distribution, double distance,
                                const std::array<double, N>& shares) {
  const TransportSolution& transport = distribution.Transport();
  const double last = distribution.ReducedAngle(std::numbers::pi / 2);
  // ln((1 − e^(−Ω₀)) / (1 − share)) = ϑ²/ϑ_1/e² for a Gaussian.
  const auto gaussianSquare = [&](double share) {
    return std::log((1 - transport.Unscattered()) / (1 - share));
  };
  const double gaussianScale = distribution.ReducedAngle(distribution.OneOverEAngle());
  std::array<double, N> radii{};
  double solvedShare = 0;  // the last share solved, and its angle
  double solvedAngle = 0;
  double unreachableFrom = 2;  // the smallest share found beyond a quarter turn
  for (size_t k = 0; k < N; ++k) {
    const double share = shares[k];
    if (share <= transport.Unscattered()) continue;
    if (share >= unreachableFrom) {
      radii[k] = std::numeric_limits<double>::infinity();
      continue;
    }
    const bool rising = share > solvedShare && solvedAngle > 0;
    const double guess =
        rising ? solvedAngle * std::sqrt(gaussianSquare(share) / gaussianSquare(solvedShare))
               : gaussianScale * std::sqrt(gaussianSquare(share));
    const std::optional<double> angle =
        ReducedSpotAngle(transport, share, rising ? solvedAngle : 0, guess, last);
    if (!angle) {
      unreachableFrom = share;
      radii[k] = std::numeric_limits<double>::infinity();
      continue;
    }
    solvedShare = share;
    solvedAngle = *angle;
    radii[k] = distance * std::tan(*angle * distribution.ChiC() * std::sqrt(distribution.B()));
  }
  return radii;
}

}  // namespace

double SpotRadius(const AngularDistribution& distribution, double distance, double share) {
  CheckLength(distance, "the distance");
  if (!(share >= 0 && share < 1)) throw std::invalid_argument("a spot share must lie in [0, 1)");
  // The detector's shares are solved as ViewOnDetector solves them, each
  // from the one before, so that both give the same digits.
  for (size_t k = 0; k < kSpotShares.size(); ++k)
    if (share == kSpotShares[k]) return SpotRadii(distribution, distance, kSpotShares)[k];
  return SpotRadii(distribution, distance, std::array<double, 1>{share})[0];
}

DetectorView ViewOnDetector(const AngularDistribution& distribution, const Detector& detector) {
  DetectorView view;
  const Aperture& aperture = detector.aperture;
  if (aperture.shape == Aperture::Shape::kCircle) {
    CheckLength(detector.distance, "the distance");
    CheckLength(aperture.radius, "the radius");
    const double theta = std::atan2(aperture.radius, detector.distance);
    view.on = distribution.ShareWithin(theta);
    view.off = distribution.ShareBeyond(theta);
  } else {
    view.on = ShareOnRectangle(distribution, detector.distance, aperture.width, aperture.height);
    view.off = 1 - view.on;
  }
  view.spotRadii = SpotRadii(distribution, detector.distance, kSpotShares);
  return view;
}

double LateralDisplacementRms(double projectedRmsAngle, double thickness) {
  return projectedRmsAngle * thickness / std::numbers::sqrt3;
}

namespace {

// Without spaces or TABs at either end.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

// "5mm", "5 mm", " 1 m ": a number, then m, cm or mm.
std::optional<double> ParseLength(std::string_view text) {
  text = Trimmed(text);
  struct Unit {
    std::string_view suffix;
    double metres;
  };
  for (const Unit unit : {Unit{"mm", 1e-3}, Unit{"cm", 1e-2}, Unit{"m", 1}}) {
    if (!text.ends_with(unit.suffix)) continue;
    const std::string_view number = Trimmed(text.substr(0, text.size() - unit.suffix.size()));
    double value = 0;
    const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
    if (number.empty() || error != std::errc() || end != number.data() + number.size())
      return std::nullopt;
    const double metres = value * unit.metres;
    if (!(std::isfinite(metres) && metres > 0)) return std::nullopt;
    return metres;
  }
  return std::nullopt;
}

}  // namespace

std::optional<Detector> ParseDetector(std::string_view text, std::string& error) {
  const auto fail = [&](std::string why) -> std::optional<Detector> {
    error = std::move(why);
    return std::nullopt;
  };
  const size_t comma = text.find(',');
  if (comma == std::string_view::npos)
    return fail("expected L,APERTURE (e.g. 1m,5mm or 1m,10mmx20mm)");
  Detector detector;
  const std::optional<double> distance = ParseLength(text.substr(0, comma));
  if (!distance) return fail("the distance is not a length > 0 in m, cm or mm");
  detector.distance = *distance;
  const std::string_view aperture = text.substr(comma + 1);
  const size_t times = aperture.find('x');
  if (times == std::string_view::npos) {
    const std::optional<double> radius = ParseLength(aperture);
    if (!radius) return fail("the aperture is not a radius > 0 in m, cm or mm");
    detector.aperture = {Aperture::Shape::kCircle, *radius, 0, 0};
    return detector;
  }
  const std::optional<double> width = ParseLength(aperture.substr(0, times));
  const std::optional<double> height = ParseLength(aperture.substr(times + 1));
  if (!width || !height)
    return fail("the aperture is not WIDTHxHEIGHT with lengths > 0 in m, cm or mm");
  detector.aperture = {Aperture::Shape::kRectangle, 0, *width, *height};
  return detector;
}

}  // namespace veltrano
