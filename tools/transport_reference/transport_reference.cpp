// Independent reference values of the small-angle transport solution, in
// quadruple precision (113-bit __float128, about 33 digits).
//
// For each B and reduced angle t it takes the defining integrals straight
// along the real axis:
//   S_T(t) = ∫₀^∞ u J₀(tu) G(u) du                    (the density)
//   F(t)   = e^(−W) + t ∫₀^∞ J₁(tu) G(u) du            (the share within t)
//   P(t)   = (1/π) ∫₀^∞ cos(tu) G(u) du                (the projected density)
//   Q(t)   = e^(−W) + (2/π) ∫₀^∞ sin(tu)/u G(u) du     (the share within ±t)
// with G(u) = exp(−W (1 − x K₁(x))) − e^(−W), x = u/√(WB),
// W = exp(B − ln B + 0.1544). Composite 32-point Gauss–Legendre rules over
// panels of width 8/t_max (the Bessel functions turn by at most 8 radians
// over one), halved 32 times towards u = 0 where G carries u² ln u; nothing
// is subtracted and no path is turned, unlike the program. K₁ comes from
// Boost.Math at 113 bits; below x = 2, 1 − x K₁(x) is summed from its
// ascending series (A&S 9.6.11) so that no digit cancels. The rules' nodes
// are found here by Newton's method on the Legendre polynomial.
//
// Usage:
//   transport_reference [--check] [--cxx] B... -- t...
// prints one line per (B, t): "B t S_T F P Q" with 25 significant digits, or
// with --cxx as the rows "{B, t, S_T, F, P, Q}," of a C++ table.
// --check also takes every integral with panels of half the width and 40
// points, and prints the largest relative difference per B on stderr (the
// rule's own error; it stays near 1e-28).
#include <quadmath.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <boost/math/special_functions/bessel.hpp>
#include <boost/multiprecision/float128.hpp>

namespace {

using Real = __float128;
using Boost128 = boost::multiprecision::float128;

const Real kPi = M_PIq;
const Real kEuler = 0.5772156649015328606065120900824024310422Q;

std::string Text(Real x, int digits = 25) {
  char buffer[80];
  quadmath_snprintf(buffer, sizeof buffer, "%.*Qg", digits, x);
  return buffer;
}

Real Parse(const char* text) { return strtoflt128(text, nullptr); }

// x K₁(x), to about 32 digits relative.
Real XK1(Real x) { return x * boost::math::cyl_bessel_k(1, Boost128(x)).backend().value(); }

// 1 − x K₁(x) for 0 < x < 2 to about 32 digits.
Real OneMinusXK1(Real x) {
  // x K₁(x) = 1 + q Σ_k q^k/(k!(k+1)!) [ln q − ψ(k+1) − ψ(k+2)], q = x²/4.
  const Real q = x * x / 4;
  const Real lnq = logq(q);
  Real total = 0;
  Real term = 1;
  Real harmonic = 0;
  for (int k = 0;; ++k) {
    if (k > 0) {
      harmonic += Real(1) / k;
      term *= q / (Real(k) * (k + 1));
    }
    const Real psiSum = -2 * kEuler + 2 * harmonic + Real(1) / (k + 1);
    const Real piece = term * (lnq - psiSum);
    total += piece;
    if (k > 3 && fabsq(piece) < 1e-36Q * fabsq(total)) break;
  }
  return -q * total;
}

struct Rule {
  std::vector<Real> x;  // on [−1, 1]
  std::vector<Real> w;
};

Rule GaussLegendre(int n) {
  Rule rule;
  for (int i = 1; i <= n; ++i) {
    Real z = cosq(kPi * (i - 0.25Q) / (n + 0.5Q));
    Real derivative = 0;
    for (int iteration = 0; iteration < 100; ++iteration) {
      Real p0 = 1;
      Real p1 = z;
      for (int k = 2; k <= n; ++k) {
        const Real p2 = ((2 * k - 1) * z * p1 - (k - 1) * p0) / k;
        p0 = p1;
        p1 = p2;
      }
      derivative = n * (z * p1 - p0) / (z * z - 1);
      const Real step = p1 / derivative;
      z -= step;
      if (fabsq(step) < 1e-40Q) break;
    }
    rule.x.push_back(z);
    rule.w.push_back(2 / ((1 - z * z) * derivative * derivative));
  }
  return rule;
}

struct Foil {
  Real b;
  Real w;  // mean number of collisions
  Real a;  // √(WB)
  Real unscattered;

  explicit Foil(Real bValue) : b(bValue) {
    w = expq(b - logq(b) + 0.1544Q);
    a = sqrtq(w * b);
    unscattered = expq(-w);
  }

  Real G(Real u) const {
    const Real x = u / a;
    // exp(−W(1 − xK₁)) − e^(−W) = e^(−W) expm1(W xK₁) keeps its digits in
    // the tail, where both terms are nearly e^(−W).
    if (x >= 2) return unscattered * expm1q(w * XK1(x));
    return expq(-w * OneMinusXK1(x)) - unscattered;
  }
};

struct Node {
  Real u;
  Real weightTimesG;
};

std::vector<Node> Nodes(const Foil& foil, Real width, const Rule& rule) {
  std::vector<Node> nodes;
  const auto panel = [&](Real from, Real to) {
    const Real half = (to - from) / 2;
    const Real middle = (from + to) / 2;
    for (size_t i = 0; i < rule.x.size(); ++i) {
      const Real u = middle + half * rule.x[i];
      nodes.push_back({u, half * rule.w[i] * foil.G(u)});
    }
  };
  Real low = width;
  for (int i = 0; i < 32; ++i) {
    panel(low / 2, low);
    low /= 2;
  }
  panel(0, low);
  for (Real from = width;; from += width) {
    panel(from, from + width);
    const Real end = from + width;
    if (end > 4 && fabsq(foil.G(end)) * end < 1e-30Q) break;
  }
  return nodes;
}

struct Values {
  Real density;
  Real within;
  Real projected;
  Real projectedWithin;
};

Values Integrals(const Foil& foil, const std::vector<Node>& nodes, Real t) {
  Real density = 0;
  Real within = 0;
  Real projected = 0;
  Real projectedWithin = 0;
  for (const Node& node : nodes) {
    const Real z = t * node.u;
    density += node.u * node.weightTimesG * j0q(z);
    within += node.weightTimesG * j1q(z);
    projected += node.weightTimesG * cosq(z);
    projectedWithin += node.weightTimesG * sinq(z) / node.u;
  }
  return {density, foil.unscattered + t * within, projected / kPi,
          foil.unscattered + 2 / kPi * projectedWithin};
}

Real RelativeDifference(Real x, Real y) { return fabsq(x - y) / std::max(fabsq(y), Real(1e-300Q)); }

}  // namespace

int main(int argc, char** argv) {
  bool check = false;
  bool cxx = false;
  std::vector<std::string> bs;
  std::vector<std::string> angles;
  bool afterSeparator = false;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--check") == 0) {
      check = true;
    } else if (std::strcmp(argv[i], "--cxx") == 0) {
      cxx = true;
    } else if (std::strcmp(argv[i], "--") == 0) {
      afterSeparator = true;
    } else {
      (afterSeparator ? angles : bs).push_back(argv[i]);
    }
  }
  if (bs.empty() || angles.empty()) {
    std::fprintf(stderr, "usage: transport_reference [--check] [--cxx] B... -- t...\n");
    return 2;
  }
  Real largestAngle = 1;
  for (const std::string& t : angles) largestAngle = std::max(largestAngle, Parse(t.c_str()));

  const Rule rule = GaussLegendre(32);
  const Rule fineRule = GaussLegendre(40);
  for (const std::string& bText : bs) {
    const Foil foil(Parse(bText.c_str()));
    const std::vector<Node> nodes = Nodes(foil, 8 / largestAngle, rule);
    std::vector<Node> fineNodes;
    if (check) fineNodes = Nodes(foil, 4 / largestAngle, fineRule);
    Real largestDifference = 0;
    for (const std::string& tText : angles) {
      const Real t = Parse(tText.c_str());
      const Values v = Integrals(foil, nodes, t);
      std::printf(cxx ? "{%s, %s, %s, %s, %s, %s},\n" : "%s %s %s %s %s %s\n", bText.c_str(),
                  tText.c_str(), Text(v.density).c_str(), Text(v.within).c_str(),
                  Text(v.projected).c_str(), Text(v.projectedWithin).c_str());
      if (check) {
        const Values f = Integrals(foil, fineNodes, t);
        largestDifference =
            std::max({largestDifference, RelativeDifference(v.density, f.density),
                      fabsq(v.within - f.within), RelativeDifference(v.projected, f.projected),
                      fabsq(v.projectedWithin - f.projectedWithin)});
      }
    }
    std::fflush(stdout);
    if (check)
      std::fprintf(stderr, "B = %s: %zu nodes, largest difference of the finer rule %s\n",
                   bText.c_str(), nodes.size(), Text(largestDifference, 3).c_str());
  }
}
