#include "scattering/distribution/angular_distribution.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <stdexcept>
#include <utility>

#include <boost/math/tools/roots.hpp>

namespace veltrano {

namespace {

// The transport solution's 1/e angle lies between these reduced angles for
// every B ≥ 1 (about 0.7 at B = 1 and 1.0 for B → ∞, where S_T → 2e^(−ϑ²)).
constexpr double kOneOverEBracketLow = 0.25;
constexpr double kOneOverEBracketHigh = 2;

double FindRoot(const auto& function, double low, double high) {
  const double atLow = function(low);
  const double atHigh = function(high);
  if (atLow == 0) return low;
  if (atHigh == 0) return high;
  if (!(atLow * atHigh < 0)) throw std::runtime_error("no sign change in the bracket");
  std::uintmax_t iterations = 100;
  const std::pair<double, double> root =
      boost::math::tools::toms748_solve(function, low, high, atLow, atHigh,
                                        boost::math::tools::eps_tolerance<double>(50), iterations);
  return (root.first + root.second) / 2;
}

double CheckedChiC(double chiC) {
  if (!(std::isfinite(chiC) && chiC > 0))
    throw std::invalid_argument("the angular distribution needs a finite chi_c > 0");
  return chiC;
}

}  // namespace

AngularDistribution::AngularDistribution(double chiC, double B)
    : chiC_(CheckedChiC(chiC)), reducedScale_(chiC * std::sqrt(B)), transport_(B) {
  if (!(std::isfinite(reducedScale_) && reducedScale_ > 0))
    throw std::invalid_argument("chi_c sqrt(B) leaves the range of a double");
  densityAtZero_ = transport_.Density(0);
  const double level = densityAtZero_ / std::numbers::e;
  const double reduced = FindRoot([&](double v) { return transport_.Density(v) - level; },
                                  kOneOverEBracketLow, kOneOverEBracketHigh);
  oneOverEAngle_ = reduced * reducedScale_;
}

double AngularDistribution::ReducedAngle(double theta) const { return theta / reducedScale_; }

double AngularDistribution::DensityPerSr(double theta) const {
  return transport_.Density(ReducedAngle(theta)) / (2 * std::numbers::pi * chiC_ * chiC_ * B());
}

double AngularDistribution::RelativeDensity(double theta) const {
  return transport_.Density(ReducedAngle(theta)) / densityAtZero_;
}

double AngularDistribution::ShareWithin(double theta) const {
  return transport_.ShareWithin(ReducedAngle(theta));
}

double AngularDistribution::ShareBeyond(double theta) const {
  return transport_.ShareBeyond(ReducedAngle(theta));
}

AngularDistribution::Point AngularDistribution::At(double theta) const {
  const TransportSolution::Values values = transport_.DensityAndShareWithin(ReducedAngle(theta));
  return {values.density / (2 * std::numbers::pi * chiC_ * chiC_ * B()),
          values.density / densityAtZero_, values.shareWithin};
}

double AngularDistribution::MoliereRelative(double theta) const {
  return SumOverPowersOfB(EvaluateMoliereTerms(ReducedAngle(theta)).f, B()) / densityAtZero_;
}

double AngularDistribution::GaussianRelative(double theta) const {
  const double ratio = theta / oneOverEAngle_;
  return std::exp(-ratio * ratio);
}

double AngularDistribution::SingleScatteringRelative(double theta) const {
  const double reduced = ReducedAngle(theta);
  const double square = reduced * reduced;
  return 2 / (B() * square * square) / densityAtZero_;
}

double AngularDistribution::ProjectedDensityPerRad(double thetaX) const {
  return transport_.ProjectedDensity(ReducedAngle(thetaX)) / reducedScale_;
}

double AngularDistribution::ProjectedShareWithin(double thetaX) const {
  return transport_.ProjectedShareWithin(ReducedAngle(thetaX));
}

double AngularDistribution::ProjectedRmsAngle() const {
  return oneOverEAngle_ / std::numbers::sqrt2;
}

std::optional<double> MoliereNegativeFrom(const AngularDistribution& distribution, double upTo) {
  // Molière's expansion fails for few collisions in the shoulder (ϑ of 1 to
  // 4); far out 2/(Bϑ⁴) carries it. Scanned in steps of 0.05 in ϑ up to 30.
  constexpr double kStep = 0.05;
  constexpr double kLastReducedAngle = 30;
  const double b = distribution.B();
  const auto moliere = [&](double reduced) {
    return SumOverPowersOfB(EvaluateMoliereTerms(reduced).f, b);
  };
  const double last = std::min(distribution.ReducedAngle(upTo), kLastReducedAngle);
  for (double low = 0; low < last; low += kStep) {
    const double high = std::min(low + kStep, last);
    if (moliere(high) < 0) return FindRoot(moliere, low, high) * distribution.ChiC() * std::sqrt(b);
  }
  return std::nullopt;
}

}  // namespace veltrano
