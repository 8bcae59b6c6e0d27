#include "tests/scattering/moliere_reference.h"

#include <array>

#include <boost/math/constants/constants.hpp>
#include <boost/math/quadrature/gauss.hpp>
#include <boost/math/special_functions/bessel.hpp>
#include <boost/math/special_functions/expint.hpp>
#include <boost/multiprecision/cpp_bin_float.hpp>

namespace veltrano::test {

namespace {

using Real = boost::multiprecision::cpp_bin_float_50;
using Rule = boost::math::quadrature::gauss<Real, 20>;

// Beyond u = 20 the factor e^(−u²/4) (with the powers of u) is below 10⁻³⁵.
constexpr int kUpperLimit = 20;
// Halvings of the first piece towards u = 0, where ln u makes the integrand
// non-analytic; the part left out, near u⁴ ln u, is below 10⁻⁴⁰.
constexpr int kHalvingsTowardsZero = 50;

}  // namespace

MoliereReferenceValues MoliereByQuadrature(double reducedAngle) {
  const Real theta = reducedAngle;
  std::array<Real, 4> sums{};  // f1, f2, within1, within2
  const auto addPiece = [&](const Real& from, const Real& to) {
    const Real half = (to - from) / 2;
    const Real middle = (from + to) / 2;
    const auto addPoint = [&](const Real& u, const Real& weight) {
      const Real q = u * u / 4;
      const Real power = q * log(q);  // (u²/4) ln(u²/4)
      const Real common = exp(-q) * weight * half;
      const Real density = u * boost::math::cyl_bessel_j(0, theta * u) * common;
      const Real within = theta * boost::math::cyl_bessel_j(1, theta * u) * common;
      sums[0] += density * power;
      sums[1] += density * power * power / 2;
      sums[2] += within * power;
      sums[3] += within * power * power / 2;
    };
    const auto& abscissas = Rule::abscissa();
    const auto& weights = Rule::weights();
    for (size_t i = 0; i < abscissas.size(); ++i) {
      if (abscissas[i] == 0) {
        addPoint(middle, weights[i]);
      } else {
        addPoint(middle - half * abscissas[i], weights[i]);
        addPoint(middle + half * abscissas[i], weights[i]);
      }
    }
  };
  // Pieces one period of the Bessel functions long (at most 1), the first
  // split geometrically towards 0.
  Real width = 1;
  if (theta > 0) width = 2 * boost::math::constants::pi<Real>() / theta;
  if (width > 1) width = 1;
  Real low = width;
  for (int i = 0; i < kHalvingsTowardsZero; ++i) {
    const Real next = low / 2;
    addPiece(next, low);
    low = next;
  }
  for (Real from = width; from < kUpperLimit; from += width) addPiece(from, from + width);
  return {static_cast<double>(sums[0]), static_cast<double>(sums[1]), static_cast<double>(sums[2]),
          static_cast<double>(sums[3])};
}

double MoliereF1ClosedForm(double reducedAngle) {
  const Real x = Real(reducedAngle) * Real(reducedAngle);
  const Real e = exp(-x);
  return static_cast<double>(2 * e * (x - 1) * (boost::math::expint(x) - log(x)) - 2 * (1 - 2 * e));
}

}  // namespace veltrano::test
