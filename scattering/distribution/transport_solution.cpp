#include "scattering/distribution/transport_solution.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <numbers>
#include <stdexcept>

#include <boost/math/quadrature/gauss.hpp>
#include <boost/math/special_functions/bessel.hpp>

// How the oscillation is tamed.
//
// Write G(u) = exp(−Ω(u)) − e^(−Ω₀), Ω(u) = Ω₀ (1 − φ(x)), φ(x) = x K₁(x),
// x = u/a, a = √(Ω₀ B). Every integral wanted is a Bessel or Fourier transform
// of G. Near the core the integrals are taken along the real axis: the
// values of G at fixed Gauss–Legendre nodes do not depend on the angle, so
// they are computed once per foil, and each angle costs one Bessel function
// per node. Only the part of G that falls slowly, the single collisions
// Ω₀ e^(−Ω₀) φ(x), is taken out first: its transforms are the screened
// Rutherford law in closed form (2a²/(1 + a²ϑ²)² for S_T).
//
// Far out the real-axis integral would be a small difference of large
// terms. There the integrals are turned onto the branch cut instead. As a
// function of w = u², G is analytic except for a cut along w < 0 (the
// logarithm in K₁), and on the cut, w = −s² ± i0, y = s/a,
//   φ = −(π/2) y [Y₁(y) ± i J₁(y)].
// Splitting J₀ into Hankel functions and turning each half of the path to
// the imaginary axis gives integrals with decaying kernels and no
// oscillation:
//   S_T(ϑ)   = −(2/π) ∫₀^∞ s K₀(ϑs) Im G(−s² + i0) ds,
//   1 − F(ϑ) = −(2/π) ϑ ∫₀^∞ K₁(ϑs) Im G(−s² + i0) ds,
//   P(v)     = −(1/π) ∫₀^∞ e^(−vs) Im G(−s² + i0) ds,
//   1 − 2∫₀^v P − e^(−Ω₀) = −(2/π) ∫₀^∞ e^(−vs)/s Im G(−s² + i0) ds.
// For few collisions these are exact. For many, G grows like e^(s²/4) along
// the cut (the Gaussian core, which has no cut), and the turned integral,
// taken up to where its integrand is smallest, leaves out a part of the
// order of e^(−ϑ²): negligible from ϑ ≈ 7 on, and from much smaller ϑ when
// Ω₀ is small. Where the cut takes over is chosen for each foil among a
// few candidate angles: the first where both ways agree to 2e-13 at the
// angle and a little beyond it (see ChooseCutFrom).
//
// Small arguments use the series of A&S 9.6.11,
//   1 − x K₁(x) = q Σ_k c_k q^k (d_k − ln q),  q = x²/4,
//   c_k = 1/(k! (k+1)!),  d_k = ψ(k+1) + ψ(k+2),
// so that Ω(u) = (u²/4B) Σ_k c_k q^k (d_k − ln q) keeps every digit for any
// Ω₀, and ln q = ln(u²/4) − ln(Ω₀B) never needs Ω₀ itself (ln(Ω₀B) = B + 0.1544).

namespace veltrano {

namespace {

// ln 1.167, the form's constant in b = ln(χc² / (1.167 χa²)).
constexpr double kLogOf1167 = 0.1544;

// e^(−Ω₀) is 0 in double beyond this Ω₀.
constexpr double kLargestCollisionsWithUnscattered = 745;

// The series is used for x < 2 (q < 1), where its terms fall at least like
// 1/(k!)² and twenty of them reach the last digit.
constexpr double kSeriesBelowX = 2;
constexpr int kSeriesTerms = 24;

// On the cut the series alternates (σ = −1 below). Up to y = 4 (q = 4) its
// largest term is about 1 against a sum of order 0.1 to 1, so it keeps the
// exponent Ω as well as Ω₀ (1 + (π/2) y Y₁(y)) does with the C library's
// Y₁ (both within a few 1e-16 Ω₀), at a fraction of the cost of Y₁ and J₁;
// seventeen terms reach 1e-19 there.
constexpr double kCutSeriesBelowY = 4;

struct SeriesCoefficients {
  std::array<double, kSeriesTerms> c{};
  std::array<double, kSeriesTerms> d{};
  // c_k q^k < 1e-19 for q below this (k ≥ 1); the terms fall from k on for
  // q < 4, so the sum may stop at the first such k.
  std::array<double, kSeriesTerms> negligibleBelow{};

  SeriesCoefficients() {
    double factorials = 1;  // k! (k+1)!
    double harmonic = 0;    // H_k = ψ(k+1) + γ
    for (int k = 0; k < kSeriesTerms; ++k) {
      if (k > 0) {
        factorials *= static_cast<double>(k) * (k + 1);
        harmonic += 1.0 / k;
      }
      c[static_cast<size_t>(k)] = 1 / factorials;
      d[static_cast<size_t>(k)] = -2 * std::numbers::egamma + 2 * harmonic + 1.0 / (k + 1);
      if (k > 0) negligibleBelow[static_cast<size_t>(k)] = std::pow(1e-19 * factorials, 1.0 / k);
    }
  }
};

const SeriesCoefficients& Series() {
  static const SeriesCoefficients series;
  return series;
}

// Σ c_k (σq)^k (d_k − ln q) and Σ c_k (σq)^k for 0 ≤ q < 1 (σ = 1) or
// 0 ≤ q < 4 (σ = −1), summed until the terms fall below 1e-19.
struct SeriesSums {
  double withLog;
  double plain;
};

SeriesSums SumSeries(double logQ, double sign) {
  const SeriesCoefficients& series = Series();
  const double q = std::exp(logQ);
  // How many terms reach the last digit, found first so that the sum itself
  // runs without a test on every term.
  size_t count = 1;
  while (count < kSeriesTerms && q >= series.negligibleBelow[count]) ++count;
  const double step = sign * q;
  double withLog = 0;
  double plain = 0;
  double power = 1;
  for (size_t k = 0; k < count; ++k) {
    const double term = series.c[k] * power;
    withLog += term * (series.d[k] - logQ);
    plain += term;
    power *= step;
  }
  return {withLog, plain};
}

// Gauss–Legendre panels.
template <unsigned Points>
void AddPanel(double from, double to, std::vector<double>& x, std::vector<double>& w) {
  using Gauss = boost::math::quadrature::gauss<double, Points>;
  const double half = (to - from) / 2;
  const double middle = (from + to) / 2;
  const auto& abscissas = Gauss::abscissa();
  const auto& weights = Gauss::weights();
  for (size_t i = 0; i < abscissas.size(); ++i) {
    if (abscissas[i] == 0) {
      x.push_back(middle);
      w.push_back(weights[i] * half);
      continue;
    }
    x.push_back(middle - half * abscissas[i]);
    w.push_back(weights[i] * half);
    x.push_back(middle + half * abscissas[i]);
    w.push_back(weights[i] * half);
  }
}

// The first panel, from 0, where the integrands carry powers of u times
// ln u: with u = u₁ z³ they become smooth enough in z for Gauss–Legendre
// (the first non-analytic term, u³ ln u, turns into z¹¹ ln z).
void AddStartFromZero(double end, std::vector<double>& x, std::vector<double>& w) {
  std::vector<double> z;
  std::vector<double> zWeights;
  AddPanel<20>(0, 1, z, zWeights);
  for (size_t i = 0; i < z.size(); ++i) {
    x.push_back(end * z[i] * z[i] * z[i]);
    w.push_back(3 * end * z[i] * z[i] * zWeights[i]);
  }
}

// The nodes of the turned integrals, shared by every foil: in t = ϑs (or vs),
// with the kernels' values at them. Panels end where the kernels have fallen
// to e^(−t); the integral runs to the end of a panel chosen for each foil
// and angle (TransportSolution::CutPanels).
// Each panel after the graded start carries two rules, 20 and 10 Gauss
// points (see UsesCoarseRule); all nodes share one set of arrays.
struct CutNodes {
  struct Panel {
    double from;
    double to;
    size_t fineBegin;    // the 20-point rule: [fineBegin, coarseBegin)
    size_t coarseBegin;  // the 10-point rule: [coarseBegin, end)
    size_t end;
  };
  std::vector<double> t;
  std::vector<double> weight;
  std::vector<double> tK0;       // t K₀(t)
  std::vector<double> k1;        // K₁(t)
  std::vector<double> expMinus;  // e^(−t)
  std::vector<double> expOverT;  // e^(−t)/t
  size_t startEnd = 0;           // the graded start [0, 1]: nodes [0, startEnd)
  std::vector<Panel> panels;

  CutNodes() {
    AddStartFromZero(1, t, weight);
    startEnd = t.size();
    constexpr std::array<double, 14> kEnds{2, 4, 7, 11, 16, 22, 29, 37, 46, 56, 67, 79, 92, 100};
    double from = 1;
    for (const double to : kEnds) {
      Panel panel{from, to, t.size(), 0, 0};
      AddPanel<20>(from, to, t, weight);
      panel.coarseBegin = t.size();
      AddPanel<10>(from, to, t, weight);
      panel.end = t.size();
      panels.push_back(panel);
      from = to;
    }
    for (const double node : t) {
      tK0.push_back(node * boost::math::cyl_bessel_k(0, node));
      k1.push_back(boost::math::cyl_bessel_k(1, node));
      expMinus.push_back(std::exp(-node));
      expOverT.push_back(std::exp(-node) / node);
    }
  }
};

const CutNodes& Cut() {
  static const CutNodes nodes;
  return nodes;
}

// Whether 10 Gauss points suffice on a panel of the cut for this angle.
// Im G = Im e^(−Ω) varies along the cut at the rate
//   |dΩ/ds| = (π s / 2B) |H₀⁽¹⁾(y)|,  y = s/a,  |H₀⁽¹⁾|² = J₀² + Y₀²,
// (from d/dy [y (Y₁ + i J₁)] = y (Y₀ + i J₀)), which grows with s (y |H₀|²
// rises towards 2/π): for few collisions the phase Ω₀ (π/2) y J₁(y) turns
// ever faster, for many e^(s²/4) steepens. In t = ϑs the rate is |dΩ/ds|/ϑ;
// where it turns the integrand by at most 2 over half the panel, taken at
// the panel's end, 10 points reach the same digits as 20 (they integrate
// e^(iωx) over [−1, 1] to 6e-16 for ω = 2, where 20 points hold to ω = 12).
// The kernels (e^(−t) and its kin) change by a factor of up to e⁵ over half
// the widest panels, which 10 points follow to 5e-12 of those panels' share,
// but only from t = 29 on, where the kernels are below e^(−29) and that share
// is tiny. Checked against 30-point panels for B from 1 to 100 and every
// angle from the hand-over on: the mixed rule is as close as the 20-point
// one, with some 40 % fewer nodes.
bool UsesCoarseRule(const CutNodes::Panel& panel, double angle, double a, double b) {
  constexpr double kLargestHalfTurn = 2;
  const double s = panel.to / angle;
  const double y = s / a;
  const double rate = std::numbers::pi * s / (2 * b) * std::hypot(j0(y), y0(y)) / angle;
  return rate * (panel.to - panel.from) / 2 <= kLargestHalfTurn;
}

// Calls visit(j) for every node j of the first `count` panels of the cut's
// rule for this angle.
template <class Visit>
void VisitCutNodes(double angle, double a, double b, size_t count, Visit&& visit) {
  const CutNodes& cut = Cut();
  for (size_t j = 0; j < cut.startEnd; ++j) visit(j);
  for (size_t p = 0; p < count; ++p) {
    const CutNodes::Panel& panel = cut.panels[p];
    const bool coarse = UsesCoarseRule(panel, angle, a, b);
    const size_t begin = coarse ? panel.coarseBegin : panel.fineBegin;
    const size_t end = coarse ? panel.end : panel.coarseBegin;
    for (size_t j = begin; j < end; ++j) visit(j);
  }
}

// Real-axis panels: the graded start up to 1, then 20-point panels until H is
// below this, times u.
constexpr double kRealAxisStart = 1;
constexpr double kNegligibleRest = 1e-18;
constexpr double kLongestRealAxis = 1e4;

// Angles from which the cut may take over, and how closely the two ways must
// agree there: at the angle itself and a little beyond it, so that a
// crossing of the two ways' errors (where they agree by chance) is not
// taken for accuracy.
constexpr std::array<double, 16> kCutCandidates{1, 1.25, 1.5, 1.75, 2, 2.5, 3, 3.5,
                                                4, 4.5,  5,   5.5,  6, 7,   8, 10};
constexpr std::array<double, 3> kCheckedBeyondCandidate{1, 1.06, 1.15};
constexpr double kAgreement = 2e-13;

// Relative, with a floor at the real axis's own rounding: some 1e-16 of
// the value at 0 for the densities (their terms are of that size; the
// floor may not be larger, or the cut's error, of much the same absolute
// size at every angle where it is still too early, would pass in the tail),
// and some 1e-15 for the shares (the sums behind 1 − F are of order 1).
constexpr double kRealAxisRounding = 3e-16;
constexpr double kShareRounding = 1.5e-15;

// |a − b| in units of what is allowed: kAgreement relative plus `floor` for
// the densities; the shares, all of whose digits count, `floor` alone.
double Misfit(double a, double b, double relative, double floor) {
  if (!std::isfinite(a) || !std::isfinite(b)) return std::numeric_limits<double>::infinity();
  return std::fabs(a - b) / (relative * std::fabs(b) + floor);
}

double Clamp01(double value) { return std::clamp(value, 0.0, 1.0); }

}  // namespace

TransportSolution::TransportSolution(double B) : b_(B) {
  if (!(B >= 1 && B <= kLargestB))
    throw std::invalid_argument("the transport solution needs 1 <= B <= 1e15");
  logA2_ = B + kLogOf1167;
  a_ = std::exp(logA2_ / 2);
  const double logCollisions = logA2_ - std::log(B);
  meanCollisions_ = std::exp(logCollisions);
  unscattered_ = std::exp(-meanCollisions_);
  singleWeight_ = meanCollisions_ < kLargestCollisionsWithUnscattered
                      ? std::exp(logCollisions - meanCollisions_)
                      : 0;
  BuildRealAxisNodes(kCutCandidates.back() * kCheckedBeyondCandidate.back());
  cutFrom_ = ChooseCutFrom();
  BuildRealAxisNodes(cutFrom_);
}

void TransportSolution::BuildRealAxisNodes(double largestAngle) {
  nodes_.clear();
  weightedRest_.clear();
  std::vector<double> weights;
  AddStartFromZero(kRealAxisStart, nodes_, weights);
  // H(u) = G(u) − Ω₀ e^(−Ω₀) φ(x) ≥ 0: what is left when the single
  // collisions are taken out.
  const auto rest = [&](double u) {
    const double x = u / a_;
    double omega = 0;
    double collisionsTimesPhi = 0;  // Ω₀ φ = Ω₀ − Ω
    double phi = 0;
    if (x < kSeriesBelowX) {
      const double logQ = 2 * std::log(u / 2) - logA2_;
      omega = u * u / (4 * b_) * SumSeries(logQ, 1).withLog;
      collisionsTimesPhi = meanCollisions_ - omega;
      phi = 1 - omega / meanCollisions_;
    } else {
      phi = x * boost::math::cyl_bessel_k(1, x);
      omega = meanCollisions_ * (1 - phi);
      collisionsTimesPhi = meanCollisions_ * phi;
    }
    const double g = -std::exp(-omega) * std::expm1(-collisionsTimesPhi);
    return singleWeight_ > 0 ? g - singleWeight_ * phi : g;
  };
  // Panel widths. Up to the angle ϑ the Bessel functions turn by at most 16
  // radians over a panel of width 16/ϑ, which 20 Gauss points integrate to
  // the last digit (they are exact for polynomials of degree 39, and hold
  // to 1e-15 up to 24 radians). G itself is analytic off the imaginary axis
  // (its only cut, in u, is u² < 0), so a panel [u, u + w] sees it through
  // an ellipse whose size grows with u/w: width 3 near the start, where the
  // Gaussian core of many collisions varies fastest, and from there on half
  // the distance from 0, which keeps the ellipse at ρ ≈ 10 (the first
  // panels' is ρ ≈ 3) and follows the slow exponential tail of few
  // collisions with a handful of panels in place of tens.
  double from = kRealAxisStart;
  for (;;) {
    const double to = from + std::min(16 / largestAngle, std::max(3.0, from / 2));
    AddPanel<20>(from, to, nodes_, weights);
    if (to > 4 && std::fabs(rest(to)) * to < kNegligibleRest) break;
    if (to > kLongestRealAxis) break;
    from = to;
  }
  weightedRest_.resize(nodes_.size());
  for (size_t i = 0; i < nodes_.size(); ++i) weightedRest_[i] = weights[i] * rest(nodes_[i]);
}

double TransportSolution::ChooseCutFrom() const {
  const double densityFloor = kRealAxisRounding * RealAxisDensity(0);
  const double projectedFloor = kRealAxisRounding * RealAxisProjectedDensity(0);
  // The largest disagreement at an angle, in units of what is allowed.
  const auto misfitAt = [&](double angle) {
    return std::max(
        {Misfit(CutDensity(angle), RealAxisDensity(angle), kAgreement, densityFloor),
         Misfit(CutShareBeyond(angle), 1 - RealAxisShareWithin(angle), 0, kShareRounding),
         Misfit(CutProjectedDensity(angle), RealAxisProjectedDensity(angle), kAgreement,
                projectedFloor),
         Misfit(CutProjectedShareBeyond(angle), 1 - RealAxisProjectedShareWithin(angle), 0,
                kShareRounding)});
  };
  // The first candidate where the two ways agree; if none does (where the
  // real axis, too, has lost digits by the time the cut is exact: many
  // collisions), the one where they come closest.
  double best = kCutCandidates.back();
  double bestMisfit = std::numeric_limits<double>::infinity();
  for (const double candidate : kCutCandidates) {
    double misfit = 0;
    for (const double factor : kCheckedBeyondCandidate)
      misfit = std::max(misfit, misfitAt(candidate * factor));
    if (misfit <= 1) return candidate;
    if (misfit < bestMisfit) {
      bestMisfit = misfit;
      best = candidate;
    }
  }
  return best;
}

TransportSolution::Exponent TransportSolution::ExponentOnCut(double s) const {
  const double y = s / a_;
  if (y < kCutSeriesBelowY) {
    const double logP = 2 * std::log(s / 2) - logA2_;
    const SeriesSums sums = SumSeries(logP, -1);
    const double scale = s * s / (4 * b_);
    return {-scale * sums.withLog, scale * std::numbers::pi * sums.plain};
  }
  const double halfPiY = std::numbers::pi / 2 * y;
  // The C library's Y₁ and J₁, in double: Boost's work in long double at
  // several times the cost, and its double versions give wrong values when
  // built with -frounding-math, as this library is.
  return {meanCollisions_ * (1 + halfPiY * y1(y)), meanCollisions_ * halfPiY * j1(y)};
}

double TransportSolution::ImaginaryPartOnCut(double s) const {
  const Exponent omega = ExponentOnCut(s);
  return -std::exp(-omega.real) * std::sin(omega.imaginary);
}

size_t TransportSolution::CutPanels(double angle) const {
  // |Im G| ≤ e^(−Re Ω) along the cut, and the kernels fall like e^(−t): the
  // integrand is bounded by e^(L(t)), L(t) = −Re Ω(t/ϑ) − t. For many
  // collisions −Re Ω ≈ s²/4 first, so L has a minimum near t = 2ϑ² (of
  // about −ϑ²: what the Gaussian core, which has no cut, leaves behind) and
  // then rises towards a hump where y = s/a ≈ 1 and −Re Ω reaches some
  // 0.23 Ω₀, before the kernel wins again. Where that hump is not
  // negligible, the integral must stop at the minimum; where it is, it must
  // run past it, or its rising flank is cut off (which left errors of 1e-8
  // for Ω₀ of a hundred or so). So the panel end after 2ϑ² with the least
  // L is taken, the farthest one among equals.
  const CutNodes& cut = Cut();
  const double earliest = std::min(2 * angle * angle, cut.panels.back().to);
  size_t count = cut.panels.size();
  double least = std::numeric_limits<double>::infinity();
  for (size_t p = 0; p < cut.panels.size(); ++p) {
    const double t = cut.panels[p].to;
    if (t < earliest) continue;
    const double envelope = -ExponentOnCut(t / angle).real - t;
    if (envelope <= least) {
      least = envelope;
      count = p + 1;
    }
  }
  return count;
}

double TransportSolution::RealAxisDensity(double reducedAngle) const {
  double sum = 0;
  for (size_t i = 0; i < nodes_.size(); ++i)
    sum += nodes_[i] * weightedRest_[i] * j0(reducedAngle * nodes_[i]);
  if (singleWeight_ > 0) {
    const double a2 = a_ * a_;
    const double denominator = 1 + a2 * reducedAngle * reducedAngle;
    sum += singleWeight_ * 2 * a2 / (denominator * denominator);
  }
  return sum;
}

double TransportSolution::RealAxisShareWithin(double reducedAngle) const {
  double sum = 0;
  for (size_t i = 0; i < nodes_.size(); ++i) sum += weightedRest_[i] * j1(reducedAngle * nodes_[i]);
  double share = unscattered_ + reducedAngle * sum;
  if (singleWeight_ > 0) {
    const double square = a_ * a_ * reducedAngle * reducedAngle;
    share += singleWeight_ * square / (1 + square);
  }
  return share;
}

TransportSolution::Values TransportSolution::RealAxisValues(double reducedAngle) const {
  double densitySum = 0;
  double withinSum = 0;
  for (size_t i = 0; i < nodes_.size(); ++i) {
    const double z = reducedAngle * nodes_[i];
    densitySum += nodes_[i] * weightedRest_[i] * j0(z);
    withinSum += weightedRest_[i] * j1(z);
  }
  Values values{densitySum, unscattered_ + reducedAngle * withinSum};
  if (singleWeight_ > 0) {
    const double square = a_ * a_ * reducedAngle * reducedAngle;
    values.density += singleWeight_ * 2 * a_ * a_ / ((1 + square) * (1 + square));
    values.shareWithin += singleWeight_ * square / (1 + square);
  }
  return values;
}

TransportSolution::Values TransportSolution::CutValues(double reducedAngle) const {
  const CutNodes& cut = Cut();
  double densitySum = 0;
  double beyondSum = 0;
  VisitCutNodes(reducedAngle, a_, b_, CutPanels(reducedAngle), [&](size_t j) {
    const double imaginary = cut.weight[j] * ImaginaryPartOnCut(cut.t[j] / reducedAngle);
    densitySum += cut.tK0[j] * imaginary;
    beyondSum += cut.k1[j] * imaginary;
  });
  return {-2 / std::numbers::pi * densitySum / reducedAngle / reducedAngle,
          1 + 2 / std::numbers::pi * beyondSum};
}

double TransportSolution::RealAxisProjectedDensity(double v) const {
  double sum = 0;
  for (size_t i = 0; i < nodes_.size(); ++i) sum += weightedRest_[i] * std::cos(v * nodes_[i]);
  double density = sum / std::numbers::pi;
  if (singleWeight_ > 0) {
    const double root = std::sqrt(1 + a_ * a_ * v * v);
    density += singleWeight_ * a_ / (2 * root * root * root);
  }
  return density;
}

double TransportSolution::RealAxisProjectedShareWithin(double v) const {
  double sum = 0;
  for (size_t i = 0; i < nodes_.size(); ++i)
    sum += weightedRest_[i] * std::sin(v * nodes_[i]) / nodes_[i];
  double share = unscattered_ + 2 / std::numbers::pi * sum;
  if (singleWeight_ > 0) share += singleWeight_ * a_ * v / std::sqrt(1 + a_ * a_ * v * v);
  return share;
}

double TransportSolution::SumAlongCut(double angle, const std::vector<double>& kernel) const {
  const CutNodes& cut = Cut();
  double sum = 0;
  VisitCutNodes(angle, a_, b_, CutPanels(angle), [&](size_t j) {
    sum += cut.weight[j] * kernel[j] * ImaginaryPartOnCut(cut.t[j] / angle);
  });
  return sum;
}

double TransportSolution::CutDensity(double reducedAngle) const {
  return -2 / std::numbers::pi * SumAlongCut(reducedAngle, Cut().tK0) / reducedAngle / reducedAngle;
}

double TransportSolution::CutShareBeyond(double reducedAngle) const {
  return -2 / std::numbers::pi * SumAlongCut(reducedAngle, Cut().k1);
}

double TransportSolution::CutProjectedDensity(double v) const {
  return -SumAlongCut(v, Cut().expMinus) / (std::numbers::pi * v);
}

double TransportSolution::CutProjectedShareBeyond(double v) const {
  return -2 / std::numbers::pi * SumAlongCut(v, Cut().expOverT);
}

namespace {

double Magnitude(double reducedAngle) {
  if (std::isnan(reducedAngle)) throw std::invalid_argument("the reduced angle is not a number");
  return std::fabs(reducedAngle);
}

}  // namespace

double TransportSolution::Density(double reducedAngle) const {
  const double angle = Magnitude(reducedAngle);
  if (std::isinf(angle)) return 0;
  const double density = angle >= cutFrom_ ? CutDensity(angle) : RealAxisDensity(angle);
  return std::max(density, 0.0);
}

TransportSolution::Values TransportSolution::DensityAndShareWithin(double reducedAngle) const {
  const double angle = Magnitude(reducedAngle);
  if (std::isinf(angle)) return {0, 1};
  const Values values = angle >= cutFrom_ ? CutValues(angle) : RealAxisValues(angle);
  return {std::max(values.density, 0.0), Clamp01(values.shareWithin)};
}

double TransportSolution::ShareBeyond(double reducedAngle) const {
  const double angle = Magnitude(reducedAngle);
  if (std::isinf(angle)) return 0;
  return Clamp01(angle >= cutFrom_ ? CutShareBeyond(angle) : 1 - RealAxisShareWithin(angle));
}

double TransportSolution::ShareWithin(double reducedAngle) const {
  const double angle = Magnitude(reducedAngle);
  if (std::isinf(angle)) return 1;
  return Clamp01(angle >= cutFrom_ ? 1 - CutShareBeyond(angle) : RealAxisShareWithin(angle));
}

double TransportSolution::ProjectedDensity(double reducedProjectedAngle) const {
  const double v = Magnitude(reducedProjectedAngle);
  if (std::isinf(v)) return 0;
  return std::max(v >= cutFrom_ ? CutProjectedDensity(v) : RealAxisProjectedDensity(v), 0.0);
}

double TransportSolution::ProjectedShareWithin(double reducedProjectedAngle) const {
  const double v = Magnitude(reducedProjectedAngle);
  if (std::isinf(v)) return 1;
  return Clamp01(v >= cutFrom_ ? 1 - CutProjectedShareBeyond(v) : RealAxisProjectedShareWithin(v));
}

}  // namespace veltrano
