// Molière's expansion in Bethe's form: with the reduced angle
// ϑ = θ / (χc √B),
//   S_M(ϑ) = f0(ϑ) + f1(ϑ)/B + f2(ϑ)/B²,
//   fn(ϑ) = (1/n!) ∫₀^∞ u J₀(ϑu) e^(−u²/4) [(u²/4) ln(u²/4)]ⁿ du
// (H. A. Bethe, Phys. Rev. 89 (1953) 1256). It is the large-B form of the
// transport solution (transport_solution.h) and is kept beside it for
// comparison: for few collisions it is not a distribution (it goes negative).
//
// The functions f0, f1, f2 and their integrals ∫₀^ϑ fn(w) w dw, all six from
// one evaluation, accurate to a few units in the last place of a double for
// every ϑ ≥ 0 (relative for fn away from their zeros, absolute for the
// integrals).
#pragma once

#include <array>

namespace veltrano {

// The expansion is trusted from B ≈ 4.5 on, the limit usually quoted since
// Bethe (same paper): about 20 collisions (Ω₀ = 1.167 e^(B − ln B) ≈ 23 at B = 4.5).
inline constexpr double kMoliereTrustedFromB = 4.5;

struct MoliereTerms {
  std::array<double, 3> f;       // f0(ϑ), f1(ϑ), f2(ϑ)
  std::array<double, 3> within;  // ∫₀^ϑ fn(w) w dw, n = 0, 1, 2
};

// Needs ϑ ≥ 0 and finite (a negative ϑ is read as |ϑ|).
MoliereTerms EvaluateMoliereTerms(double reducedAngle);

// Molière's sum t0 + t1/B + t2/B² of three terms (the fn or their integrals).
inline double SumOverPowersOfB(const std::array<double, 3>& terms, double B) {
  return terms[0] + (terms[1] + terms[2] / B) / B;
}

// Each function alone, for ϑ ≥ 0 (n = 0, 1, 2), and its integral.
double MoliereF0(double reducedAngle);
double MoliereF1(double reducedAngle);
double MoliereF2(double reducedAngle);
double MoliereF0Within(double reducedAngle);
double MoliereF1Within(double reducedAngle);
double MoliereF2Within(double reducedAngle);

}  // namespace veltrano
