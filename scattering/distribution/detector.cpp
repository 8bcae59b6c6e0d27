#include "scattering/distribution/detector.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>
#include <utility>

#include <boost/math/quadrature/gauss.hpp>
#include <boost/math/tools/roots.hpp>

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

// Over the quarter [0, αx] × [0, αy] in reduced angles, split by the diagonal
// at φ₀ = atan(αy/αx): a ray at angle φ < φ₀ leaves the rectangle at
// r = αx / cos φ, the others at αy / cos(π/2 − φ). With F_s(r) = ∫₀^r S_T w dw,
//   share = e^(−Ω₀) + (2/π) [∫₀^φ₀ F_s(αx / cos φ) dφ + ∫₀^(π/2 − φ₀) F_s(αy / cos φ) dφ].
// The integrands are smooth (F_s rises from 0 to 1 − e^(−Ω₀)); 30 Gauss points
// on each piece give the share to better than 1e-12.
double ShareOnRectangle(const AngularDistribution& distribution, double distance, double width,
                        double height) {
  CheckLength(distance, "the distance");
  CheckLength(width, "the width");
  CheckLength(height, "the height");
  const double halfX = distribution.ReducedAngle(std::atan2(width / 2, distance));
  const double halfY = distribution.ReducedAngle(std::atan2(height / 2, distance));
  const TransportSolution& transport = distribution.Transport();
  const double split = std::atan2(halfY, halfX);
  using Rule = boost::math::quadrature::gauss<double, 30>;
  const double alongX = Rule::integrate(
      [&](double phi) { return ScatteredWithin(transport, halfX / std::cos(phi)); }, 0.0, split);
  const double alongY =
      Rule::integrate([&](double phi) { return ScatteredWithin(transport, halfY / std::cos(phi)); },
                      0.0, std::numbers::pi / 2 - split);
  const double share = transport.Unscattered() + 2 / std::numbers::pi * (alongX + alongY);
  return std::clamp(share, 0.0, 1.0);
}

double SpotRadius(const AngularDistribution& distribution, double distance, double share) {
  CheckLength(distance, "the distance");
  if (!(share >= 0 && share < 1)) throw std::invalid_argument("a spot share must lie in [0, 1)");
  const TransportSolution& transport = distribution.Transport();
  if (share <= transport.Unscattered()) return 0;
  const auto below = [&](double reduced) { return transport.ShareWithin(reduced) - share; };
  // Beyond a quarter turn the spot has no radius on the plane.
  const double lastReduced = distribution.ReducedAngle(std::numbers::pi / 2);
  double low = 0;
  double high = std::min(1.0, lastReduced);
  while (below(high) < 0) {
    if (high >= lastReduced) return std::numeric_limits<double>::infinity();
    low = high;
    high = std::min(2 * high, lastReduced);
  }
  std::uintmax_t iterations = 100;
  const std::pair<double, double> root = boost::math::tools::toms748_solve(
      below, low, high, boost::math::tools::eps_tolerance<double>(45), iterations);
  const double reduced = (root.first + root.second) / 2;
  return distance * std::tan(reduced * distribution.ChiC() * std::sqrt(distribution.B()));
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
  for (size_t i = 0; i < kSpotShares.size(); ++i)
    view.spotRadii[i] = SpotRadius(distribution, detector.distance, kSpotShares[i]);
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
