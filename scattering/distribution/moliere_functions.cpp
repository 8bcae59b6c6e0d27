#include "scattering/distribution/moliere_functions.h"

#include <array>
#include <cmath>

#include <boost/math/special_functions/digamma.hpp>
#include <boost/math/special_functions/factorials.hpp>
#include <boost/math/special_functions/trigamma.hpp>

// The Hankel transform of a Gaussian times a power,
//   ∫₀^∞ u J₀(ϑu) e^(−u²/4) (u²/4)^s du = 2 Γ(s+1) M(s+1, 1, −x),  x = ϑ²,
// with Kummer's function M, turns Molière's functions into derivatives in s:
// since (u²/4)ⁿ lnⁿ(u²/4) = ∂ⁿ/∂sⁿ (u²/4)^s at s = n,
//   fn(ϑ) = 2 [εⁿ] Γ(n+1+ε) M(n+1+ε, 1, −x),
// the coefficient of εⁿ in the Taylor series in ε. Both ways of evaluating M
// below carry that series to ε² ("Jet"), so the logarithms never appear as an
// oscillating integrand.
//
// Small and moderate x: Kummer's transformation M(a, 1, −x) = e^(−x) M(1−a, 1, x)
// gives
//   M(n+1+ε, 1, −x) = Σ_k c_k t_k,   c_k = (−n−ε)_k / k!,   t_k = e^(−x) x^k / k!,
// a sum over Poisson weights t_k. For k > n every c_k carries a factor ε, and
// near the peak k ≈ x all terms of the εⁿ coefficient have one sign: there is
// no cancellation, unlike the oscillating integral or the closed form of f1.
// Integrating term by term, ∫₀^ϑ t_k(w²) w dw = ½ P(k+1, x) = ½ Σ_{j>k} t_j, so
//   ∫₀^ϑ fn(w) w dw = [εⁿ] Γ(n+1+ε) Σ_j t_j C_{j−1},   C_m = c_0 + … + c_m.
//
// Large x: the asymptotic expansion
//   M(a, 1, −x) ≈ x^(−a) / Γ(1−a) · Σ_k [(a)_k]² / k! · x^(−k)
// leaves out only a part of order e^(−x) xⁿ ln²x, below 10⁻¹⁸ of fn from x = 64
// on, where the series' smallest term is as small. With a = n+1+ε and the
// reflection formula, Γ(n+1+ε)/Γ(−n−ε) = (−1)^(n+1) Γ(n+1+ε)² ε (1 + O(ε²)),
// so the factor ε lowers the order needed by one. Integrated from ϑ to ∞
// (fn for n ≥ 1 integrates to 0 over all ϑ), each power x^(−s−1−k) gives
// −½ x^(−s−k) / (s+k).

namespace veltrano {

namespace {

// A power series in ε, cut after ε².
struct Jet {
  std::array<double, 3> c{};

  double operator[](int order) const { return c[static_cast<size_t>(order)]; }
};

Jet operator+(const Jet& a, const Jet& b) {
  return {{a.c[0] + b.c[0], a.c[1] + b.c[1], a.c[2] + b.c[2]}};
}

Jet operator*(const Jet& a, const Jet& b) {
  return {{a.c[0] * b.c[0], a.c[0] * b.c[1] + a.c[1] * b.c[0],
           a.c[0] * b.c[2] + a.c[1] * b.c[1] + a.c[2] * b.c[0]}};
}

Jet operator*(const Jet& a, double factor) {
  return {{a.c[0] * factor, a.c[1] * factor, a.c[2] * factor}};
}

double LargestMagnitude(const Jet& a) {
  return std::fmax(std::fabs(a.c[0]), std::fmax(std::fabs(a.c[1]), std::fabs(a.c[2])));
}

constexpr Jet kOne{{1, 0, 0}};

// From this x = ϑ² on, the asymptotic expansion is used.
constexpr double kAsymptoticFromX = 64;

// Γ(n+1+ε) for n = 1, 2.
struct GammaJets {
  std::array<Jet, 3> byOrder;

  GammaJets() {
    for (int n = 1; n <= 2; ++n) {
      const double factorial = boost::math::factorial<double>(static_cast<unsigned>(n));
      const double psi = boost::math::digamma(n + 1.0);
      const double psi1 = boost::math::trigamma(n + 1.0);
      byOrder[static_cast<size_t>(n)] = {
          {factorial, factorial * psi, factorial * (psi * psi + psi1) / 2}};
    }
  }
};

const Jet& GammaJet(int n) {
  static const GammaJets jets;
  return jets.byOrder[static_cast<size_t>(n)];
}

void AddConvergentSeries(double x, MoliereTerms& terms) {
  // Index 0 holds n = 1, index 1 holds n = 2.
  std::array<Jet, 2> c{kOne, kOne};
  std::array<Jet, 2> partialSum{};  // C_{j−1}
  std::array<Jet, 2> densitySum{};
  std::array<Jet, 2> withinSum{};
  double t = std::exp(-x);
  for (int j = 0;; ++j) {
    if (j > 0) {
      t *= x / j;
      for (int n = 1; n <= 2; ++n) {
        // c_j = c_{j−1} (j − 1 − n − ε) / j
        const Jet factor{{(j - 1 - n) / static_cast<double>(j), -1.0 / j, 0}};
        Jet& cn = c[static_cast<size_t>(n - 1)];
        cn = cn * factor;
      }
    }
    for (size_t i = 0; i < 2; ++i) {
      densitySum[i] = densitySum[i] + c[i] * t;
      withinSum[i] = withinSum[i] + partialSum[i] * t;
      partialSum[i] = partialSum[i] + c[i];
    }
    // Past the peak of the Poisson weights (j > x) they fall faster than
    // geometrically, and the coefficients the sums use fall about like
    // j^(−n−1), so what a weight below 1e-19 and all after it add is under
    // the last bit of every sum for x < 64: running on by hundreds of terms
    // changes no bit. A stop at 1e-16 would still be exact and one at 1e-15
    // would not, so 1e-19 leaves a margin of a thousand.
    if (j > x && t < 1e-19) break;
  }
  for (int n = 1; n <= 2; ++n) {
    const size_t i = static_cast<size_t>(n - 1);
    terms.f[static_cast<size_t>(n)] = 2 * (GammaJet(n) * densitySum[i])[n];
    terms.within[static_cast<size_t>(n)] = (GammaJet(n) * withinSum[i])[n];
  }
}

void AddAsymptoticSeries(double x, MoliereTerms& terms) {
  const double logX = std::log(x);
  const Jet powerOfX{{1, -logX, logX * logX / 2}};  // x^(−ε)
  for (int n = 1; n <= 2; ++n) {
    // Σ_k [(n+1+ε)_k]² / k! x^(−k), and the same with each term over (n+k+ε).
    Jet term = kOne;
    const double a0 = n;
    Jet density = kOne;
    Jet within{{1 / a0, -1 / (a0 * a0), 1 / (a0 * a0 * a0)}};
    for (int k = 1; k <= x; ++k) {
      const double a = n + k;  // n + k + ε
      term = term * Jet{{a * a, 2 * a, 1}} * (1 / (k * x));
      density = density + term;
      within = within + term * Jet{{1 / a, -1 / (a * a), 1 / (a * a * a)}};
      // The terms shrink by (n+k)²/(kx) a step, slowly near the smallest, so
      // the rest is several terms of about this one's size: a term below
      // 1e-18 of the sum (a two-hundredth of a double's last bit) leaves a
      // rest that changes no bit, where a stop at 1e-17 would leave errors of
      // a few bits. It is also the size of the part of order e^(−x) that the
      // expansion leaves out at x = 64, so more terms would gain nothing.
      if (LargestMagnitude(term) < 1e-18 * LargestMagnitude(density)) break;
    }
    const double sign = n == 1 ? 1 : -1;  // (−1)^(n+1)
    const Jet prefactor = GammaJet(n) * GammaJet(n) * powerOfX * sign;
    const size_t order = static_cast<size_t>(n - 1);
    terms.f[static_cast<size_t>(n)] = 2 * (prefactor * density).c[order] * std::pow(x, -(n + 1));
    terms.within[static_cast<size_t>(n)] = -(prefactor * within).c[order] * std::pow(x, -n);
  }
}

}  // namespace

double MoliereF0(double reducedAngle) { return EvaluateMoliereTerms(reducedAngle).f[0]; }
double MoliereF1(double reducedAngle) { return EvaluateMoliereTerms(reducedAngle).f[1]; }
double MoliereF2(double reducedAngle) { return EvaluateMoliereTerms(reducedAngle).f[2]; }
double MoliereF0Within(double reducedAngle) { return EvaluateMoliereTerms(reducedAngle).within[0]; }
double MoliereF1Within(double reducedAngle) { return EvaluateMoliereTerms(reducedAngle).within[1]; }
double MoliereF2Within(double reducedAngle) { return EvaluateMoliereTerms(reducedAngle).within[2]; }

MoliereTerms EvaluateMoliereTerms(double reducedAngle) {
  const double x = reducedAngle * reducedAngle;
  // Beyond every scale (ϑ² overflows): the limits, all density spent.
  if (std::isinf(x)) return {{0, 0, 0}, {1, 0, 0}};
  MoliereTerms terms{};
  terms.f[0] = 2 * std::exp(-x);
  terms.within[0] = -std::expm1(-x);
  if (x < kAsymptoticFromX)
    AddConvergentSeries(x, terms);
  else
    AddAsymptoticSeries(x, terms);
  return terms;
}

}  // namespace veltrano
