#include "scattering/stack/spot_with_spread.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include <boost/math/quadrature/gauss.hpp>
#include <vector>

#include "scattering/distribution/detector.h"

namespace veltrano::stack {
namespace {

// Beyond this many σξ from R the kernel holds nothing a double sees.
constexpr double kReach = 9;

// e^(−x) I₁(x) for x ≥ 0, by its asymptotic series where I₁ would overflow.
double ScaledBesselI1(double x) {
  if (x < 600) return std::cyl_bessel_i(1.0, x) * std::exp(-x);
  const double inverse = 1 / (8 * x);
  return (1 - 3 * inverse - 15 * inverse * inverse / 2) / std::sqrt(2 * std::numbers::pi * x);
}

}  // namespace

SpotGeometry SpotGeometryOf(const FermiEygesMoments& atBack, double distance) {
  if (!(atBack.a0 > 0)) throw std::invalid_argument("the spot needs A0 > 0");
  const double lever = distance + atBack.a1 / atBack.a0;
  const double variance = atBack.a2 - atBack.a1 * atBack.a1 / atBack.a0;
  return {lever, std::sqrt(std::max(variance, 0.0))};
}

SpotWithSpread::SpotWithSpread(const AngularDistribution& distribution, SpotGeometry geometry)
    : distribution_(distribution), geometry_(geometry) {
  if (!(geometry.leverArm > 0) || !(geometry.sigma >= 0))
    throw std::invalid_argument("the spot needs a lever arm > 0 and sigma >= 0");
}

double SpotWithSpread::ShareWithin(double radius) const {
  const double L = geometry_.leverArm;
  const double sigma = geometry_.sigma;
  if (!(radius > 0)) return 0;
  if (sigma == 0) return distribution_.ShareWithin(std::atan2(radius, L));
  const double unscattered = distribution_.Unscattered();
  const double s2 = sigma * sigma;
  // G(ρ), the scattered share landing within ρ at the lever arm.
  const auto scatteredWithin = [&](double rho) {
    return distribution_.ShareWithin(std::atan2(rho, L)) - unscattered;
  };
  const auto kernel = [&](double rho) {
    const double a = rho * radius / s2;
    const double gap = (rho - radius) / sigma;
    return radius / s2 * std::exp(-gap * gap / 2) * ScaledBesselI1(a);
  };
  const double low = std::max(0.0, radius - kReach * sigma);
  const double high = radius + kReach * sigma;
  const auto integrand = [&](double rho) { return scatteredWithin(rho) * kernel(rho); };
  using Gauss = boost::math::quadrature::gauss<double, 30>;
  const double blurred =
      Gauss::integrate(integrand, low, radius) + Gauss::integrate(integrand, radius, high);
  // Outside [low, high] the kernel is below e^(−40) of its peak.
  return unscattered * -std::expm1(-radius * radius / (2 * s2)) + blurred;
}

double SpotWithSpread::ShareOnRectangle(double width, double height) const {
  if (!(width > 0 && height > 0 && std::isfinite(width) && std::isfinite(height)))
    throw std::invalid_argument("the rectangle needs a width and a height > 0");
  const double L = geometry_.leverArm;
  const double sigma = geometry_.sigma;
  if (sigma == 0) return veltrano::ShareOnRectangle(distribution_, L, width, height);
  const double halfX = width / 2;
  const double halfY = height / 2;
  // p(u; h) for u ≥ 0: the chance that the offset carries u into |x| < h.
  const double scale = sigma * std::numbers::sqrt2;
  const auto inside = [scale](double u, double half) {
    return (std::erfc((u - half) / scale) - std::erfc((u + half) / scale)) / 2;
  };
  // The scattered density per area of the plane at ρ from the axis:
  // f(θ) (θ/ρ) dθ/dρ with θ = arctan(ρ/L), the flat angle on which the
  // transport solution is normalised.
  const auto density = [&](double rho) {
    const double theta = std::atan2(rho, L);
    const double thetaOverRho = rho == 0 ? 1 / L : theta / rho;
    return distribution_.DensityPerSr(theta) * thetaOverRho * L / (L * L + rho * rho);
  };
  using Gauss = boost::math::quadrature::gauss<double, 20>;
  const auto piecewise = [](const auto& f, std::vector<double> points, double from, double to) {
    for (double& point : points) point = std::clamp(point, from, to);
    points.push_back(from);
    points.push_back(to);
    std::sort(points.begin(), points.end());
    double sum = 0;
    for (std::size_t i = 0; i + 1 < points.size(); ++i)
      if (points[i + 1] > points[i]) sum += Gauss::integrate(f, points[i], points[i + 1]);
    return sum;
  };
  // Over φ in the first quadrant (the rest by symmetry), in pieces split
  // at the window of ±6σξ about each side, where p changes from 1 to 0.
  const double window = 6 * sigma;
  const auto quadrant = [&](double rho) {
    const auto product = [&](double phi) {
      return inside(rho * std::cos(phi), halfX) * inside(rho * std::sin(phi), halfY);
    };
    std::vector<double> angles;
    for (double side : {halfX - window, halfX, halfX + window})
      if (rho > side && side > 0) angles.push_back(std::acos(side / rho));
    for (double side : {halfY - window, halfY, halfY + window})
      if (rho > side && side > 0) angles.push_back(std::asin(side / rho));
    return piecewise(product, angles, 0, std::numbers::pi / 2);
  };
  // Over ρ, out to kReach σξ beyond the far corner (past it nothing lands
  // inside), in pieces that double out from a quarter of the spot's core,
  // split at the same windows about the sides and the corner.
  const double corner = std::hypot(halfX, halfY);
  const double far = corner + kReach * sigma;
  const double core = L * std::tan(std::min(distribution_.OneOverEAngle(), 1.0));
  std::vector<double> radii;
  for (double side : {halfX, halfY, corner})
    for (double point : {side - window, side, side + window}) radii.push_back(point);
  for (double point = core / 4; point < far; point *= 2) radii.push_back(point);
  const double scattered =
      piecewise([&](double rho) { return 4 * rho * density(rho) * quadrant(rho); }, radii, 0, far);
  const double share =
      distribution_.Unscattered() * inside(0, halfX) * inside(0, halfY) + scattered;
  return std::clamp(share, 0.0, 1.0);
}

double SpotWithSpread::Radius(double share) const {
  if (!(share > 0 && share < 1)) throw std::invalid_argument("a share between 0 and 1");
  double low = 0;
  double high = geometry_.leverArm * distribution_.OneOverEAngle() + geometry_.sigma;
  while (ShareWithin(high) < share) {
    low = high;
    high *= 2;
    if (!std::isfinite(high)) return high;
  }
  while (high - low > 1e-7 * high) {
    const double middle = (low + high) / 2;
    (ShareWithin(middle) < share ? low : high) = middle;
  }
  return (low + high) / 2;
}

}  // namespace veltrano::stack
