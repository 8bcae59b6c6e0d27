#include "scattering/distribution/angular_distribution.h"

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <utility>

#include <boost/math/tools/roots.hpp>

#include "scattering/distribution/moliere_functions.h"

namespace veltrano {

double MoliereF0(double reducedAngle) { return EvaluateMoliereTerms(reducedAngle).f[0]; }
double MoliereF1(double reducedAngle) { return EvaluateMoliereTerms(reducedAngle).f[1]; }
double MoliereF2(double reducedAngle) { return EvaluateMoliereTerms(reducedAngle).f[2]; }
double MoliereF0Within(double reducedAngle) { return EvaluateMoliereTerms(reducedAngle).within[0]; }
double MoliereF1Within(double reducedAngle) { return EvaluateMoliereTerms(reducedAngle).within[1]; }
double MoliereF2Within(double reducedAngle) { return EvaluateMoliereTerms(reducedAngle).within[2]; }

namespace {

// S(ϑ) = f0 + f1/B + f2/B².
double ReducedDensity(double reducedAngle, double b) {
  return SumOverPowersOfB(EvaluateMoliereTerms(reducedAngle).f, b);
}

// The first ϑ where S falls to S(0)/e: scanned in steps to a bracket, then
// refined to full double precision.
double ReducedOneOverEAngle(double b, double sAtZero) {
  const double level = sAtZero / std::numbers::e;
  const auto above = [&](double reducedAngle) { return ReducedDensity(reducedAngle, b) - level; };
  constexpr double kStep = 0.125;
  double low = 0;
  double high = kStep;
  double atHigh = above(high);
  // S tends to 0, so the scan ends; the cap only guards against NaN.
  for (int step = 1; atHigh > 0 && step < 10000; ++step) {
    low = high;
    high += kStep;
    atHigh = above(high);
  }
  if (!(atHigh <= 0)) throw std::runtime_error("no 1/e angle found");
  if (atHigh == 0) return high;
  std::uintmax_t iterations = 100;
  const std::pair<double, double> root =
      boost::math::tools::toms748_solve(above, low, high, above(low), atHigh,
                                        boost::math::tools::eps_tolerance<double>(52), iterations);
  return (root.first + root.second) / 2;
}

}  // namespace

AngularDistribution::AngularDistribution(double chiC, double B) : chiC_(chiC), b_(B) {
  if (!(std::isfinite(chiC) && chiC > 0 && std::isfinite(B) && B > 0))
    throw std::invalid_argument("the angular distribution needs finite chi_c > 0 and B > 0");
  sAtZero_ = ReducedDensity(0, b_);
  // S(0) = 2 + 0.85/B + 2.49/B² overflows only for B below about 1e-154.
  if (!std::isfinite(sAtZero_))
    throw std::invalid_argument("B is too small for the angular distribution");
  oneOverEAngle_ = ReducedOneOverEAngle(b_, sAtZero_) * chiC_ * std::sqrt(b_);
}

double AngularDistribution::ReducedAngle(double theta) const {
  return theta / (chiC_ * std::sqrt(b_));
}

double AngularDistribution::DensityPerSr(double theta) const {
  return ReducedDensity(ReducedAngle(theta), b_) / (2 * std::numbers::pi * chiC_ * chiC_ * b_);
}

double AngularDistribution::RelativeDensity(double theta) const {
  return ReducedDensity(ReducedAngle(theta), b_) / sAtZero_;
}

double AngularDistribution::ShareWithin(double theta) const {
  return SumOverPowersOfB(EvaluateMoliereTerms(ReducedAngle(theta)).within, b_);
}

double AngularDistribution::OneOverEAngle() const { return oneOverEAngle_; }

double AngularDistribution::GaussianRelative(double theta) const {
  const double ratio = theta / oneOverEAngle_;
  return std::exp(-ratio * ratio);
}

double AngularDistribution::SingleScatteringRelative(double theta) const {
  const double reduced = ReducedAngle(theta);
  const double square = reduced * reduced;
  return 2 / (b_ * square * square) / sAtZero_;
}

}  // namespace veltrano
