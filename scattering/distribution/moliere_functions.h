// Molière's functions f0, f1, f2 of the reduced angle ϑ and their integrals
// ∫₀^ϑ fn(w) w dw, all six from one evaluation.
//
// Accurate to a few units in the last place of a double for every ϑ ≥ 0
// (relative for fn away from their zeros, absolute for the integrals).
#pragma once

#include <array>

namespace veltrano {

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

}  // namespace veltrano
