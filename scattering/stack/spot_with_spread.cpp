#include "scattering/stack/spot_with_spread.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <stdexcept>

#include <boost/math/quadrature/gauss.hpp>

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
