// Molière's functions computed independently of the library: the defining
// integrals by Gauss–Legendre quadrature in 50-digit arithmetic
// (Boost.Multiprecision), and f1 also from its closed form with the
// exponential integral.
#pragma once

namespace veltrano::test {

struct MoliereReferenceValues {
  double f1;       // (1/1!) ∫₀^∞ u J₀(ϑu) e^(−u²/4) (u²/4) ln(u²/4) du
  double f2;       // (1/2!) ∫₀^∞ u J₀(ϑu) e^(−u²/4) [(u²/4) ln(u²/4)]² du
  double within1;  // the same with ϑ J₁(ϑu) in place of u J₀(ϑu): ∫₀^ϑ f1(w) w dw
  double within2;  // ∫₀^ϑ f2(w) w dw
};

// By quadrature; about 0.1 s for each ϑ in [0, 25].
MoliereReferenceValues MoliereByQuadrature(double reducedAngle);

// f1(ϑ) = 2 e^(−x)(x − 1)[Ei(x) − ln x] − 2(1 − 2e^(−x)), x = ϑ² > 0, in
// 50 digits, so its cancellation for large x does no harm.
double MoliereF1ClosedForm(double reducedAngle);

}  // namespace veltrano::test
