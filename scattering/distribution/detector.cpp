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

// The breaks of ∫ F_s(half / cos φ) dφ: where the ray's exit radius
// half / cos φ reaches 2, 4, 8, … times half. On each piece the radius at
// most doubles, so F_s(r), however steeply it rises in φ near the diagonal
// where one side is long against the other, is smooth enough there for a
// short Gauss rule (15 points leave less than 1e-15 on a piece). A square
// takes one piece per side, a strip 1000 times longer than wide ten.
constexpr unsigned kPointsPerPiece = 15;

// ∫₀^φ₁ F_s(half / cos φ) dφ, φ₁ = atan(other / half): the part of the
// quarter a side at the distance `half` from the centre closes.
double AlongSide(const TransportSolution& transport, double half, double other) {
  using Rule = boost::math::quadrature::gauss<double, kPointsPerPiece>;
  if (!(half > 0)) return 0;  // a side so near that its reduced angle underflows
  const auto scattered = [&](double phi) {
    return ScatteredWithin(transport, half / std::cos(phi));
  };
  const double end = std::atan2(other, half);
  const double lastRadius = std::hypot(half, other);
  double radius = 2 * half;
  double sum = 0;
  double from = 0;
  while (from < end) {
    const double to = radius >= lastRadius ? end : std::acos(half / radius);
    sum += Rule::integrate(scattered, from, to);
    from = to;
    radius *= 2;
  }
  return sum;
}

}  // namespace

// Over the quarter [0, αx] × [0, αy] in reduced angles, split by the diagonal
// at φ₀ = atan(αy/αx): a ray at angle φ < φ₀ leaves the rectangle at
// r = αx / cos φ, the others at αy / cos(π/2 − φ). With F_s(r) = ∫₀^r S_T w dw,
//   share = e^(−Ω₀) + (2/π) [∫₀^φ₀ F_s(αx / cos φ) dφ + ∫₀^(π/2 − φ₀) F_s(αy / cos φ) dφ].
double ShareOnRectangle(const AngularDistribution& distribution, double distance, double width,
                        double height) {
  CheckLength(distance, "the distance");
  CheckLength(width, "the width");
  CheckLength(height, "the height");
  const double halfX = distribution.ReducedAngle(std::atan2(width / 2, distance));
  const double halfY = distribution.ReducedAngle(std::atan2(height / 2, distance));
  const TransportSolution& transport = distribution.Transport();
  const double share = transport.Unscattered() + 2 / std::numbers::pi *
                                                     (AlongSide(transport, halfX, halfY) +
                                                      AlongSide(transport, halfY, halfX));
  return std::clamp(share, 0.0, 1.0);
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

std::optional<double> ParseLength(std::string_view text) {
  struct Unit {
    std::string_view suffix;
    double metres;
  };
  for (const Unit unit : {Unit{"mm", 1e-3}, Unit{"cm", 1e-2}, Unit{"m", 1}}) {
    if (!text.ends_with(unit.suffix)) continue;
    const std::string_view number = text.substr(0, text.size() - unit.suffix.size());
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
