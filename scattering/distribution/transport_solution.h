// The small-angle transport solution for Molière's screened single scattering,
// as a function of the reduced angle ϑ = θ / (χc √B): the distribution itself,
// for every B ≥ 1, where Molière's expansion (moliere_functions.h) is only its
// large-B asymptotic form.
//
// With the screened (Wentzel) single-scattering law whose screening angle is
// Molière's χa, a particle meets on average Ω₀ = χc²/χa² = exp(B − ln B + 0.1544)
// collisions (0.1544 = ln 1.167, the constant of the form's b), and with
// x = u / √(Ω₀ B)
//   S_T(ϑ) = ∫₀^∞ u J₀(ϑu) [exp(−Ω₀ (1 − x K₁(x))) − e^(−Ω₀)] du,
// the density of the particles that were scattered at least once; the share
// e^(−Ω₀) passes with no collision at all (a spike at θ = 0). S_T(ϑ) ϑ dϑ is
// the share between ϑ and ϑ + dϑ, and F(ϑ) = e^(−Ω₀) + ∫₀^ϑ S_T(w) w dw rises
// to 1. For small x, 1 − x K₁(x) ≈ (x²/4)(1 − 2C − ln(x²/4)), which turns the
// exponent into Bethe's −u²/4 + (u²/4B) ln(u²/4) when ln(Ω₀B) = B + 2C − 1:
// Molière's f0 + f1/B + f2/B² differs from S_T by terms of order 1/B³, and
// by one of order 1/B because the form's 0.1544 is not quite
// 2C − 1 = 0.1544313… (about 6e-5/B at ϑ = 0, the larger from B ≈ 300 on).
//
// The projected angle (one plane), v = θx / (χc √B), has the density
//   P(v) = (1/π) ∫₀^∞ cos(vu) [exp(−Ω₀ (1 − x K₁(x))) − e^(−Ω₀)] du
// per unit v, beside the same spike.
//
// Accuracy, against an independent quadruple-precision quadrature of the
// same integrals along the real axis (tools/transport_reference), for B
// from 1 to 100 and angles through the hand-over from the real axis to the
// cut: densities within 4e-12 relative (within 2e-13 for B up to about 8;
// the real axis loses digits in the tail of many collisions), shares within
// 4e-15 absolute. Plain double throughout; all
// results are finite, the densities ≥ 0, the shares in [0, 1] and rising
// with the angle.
#pragma once

#include <cstddef>
#include <vector>

namespace veltrano {

class TransportSolution {
 public:
  // Needs B ≥ 1 and B ≤ kLargestB; throws std::invalid_argument otherwise.
  explicit TransportSolution(double B);

  // Beyond this B the exponent of e^(−Ω₀) loses its last digits; the form
  // never comes near it.
  static constexpr double kLargestB = 1e15;

  double B() const { return b_; }
  // Ω₀, the mean number of collisions (+inf where it overflows a double).
  double MeanCollisions() const { return meanCollisions_; }
  // e^(−Ω₀): the share that passes with no collision.
  double Unscattered() const { return unscattered_; }

  // S_T(ϑ) for ϑ ≥ 0 (a negative ϑ is read as |ϑ|); 0 at ϑ = +inf.
  double Density(double reducedAngle) const;
  // F(ϑ): the share within ϑ, the unscattered share included.
  double ShareWithin(double reducedAngle) const;
  // 1 − F(ϑ), accurate relative to itself far in the tail.
  double ShareBeyond(double reducedAngle) const;
  // Density and ShareWithin from one pass, at about the cost of one.
  struct Values {
    double density;
    double shareWithin;
  };
  Values DensityAndShareWithin(double reducedAngle) const;

  // P(v), per unit v of the projected reduced angle (the spike left out).
  double ProjectedDensity(double reducedProjectedAngle) const;
  // The share with |v'| < v, the unscattered share included.
  double ProjectedShareWithin(double reducedProjectedAngle) const;

  // From this reduced angle on, the integrals are taken along the branch cut
  // (see the .cpp); below it, along the real axis.
  double CutFromReducedAngle() const { return cutFrom_; }

 private:
  // Ω(w) at w = −s² + i0, on the branch cut.
  struct Exponent {
    double real;
    double imaginary;
  };
  Exponent ExponentOnCut(double s) const;
  double ImaginaryPartOnCut(double s) const;
  // How many panels of the cut's rule the integrals at this angle take.
  std::size_t CutPanels(double angle) const;
  // Σ_j w_j kernel(t_j) Im G(−(t_j/angle)² + i0) over the cut's nodes t_j
  // for this angle: the sum behind every integral along the cut.
  double SumAlongCut(double angle, const std::vector<double>& kernel) const;
  Values RealAxisValues(double reducedAngle) const;
  Values CutValues(double reducedAngle) const;
  double RealAxisDensity(double reducedAngle) const;
  double RealAxisShareWithin(double reducedAngle) const;
  double RealAxisProjectedDensity(double v) const;
  double RealAxisProjectedShareWithin(double v) const;
  double CutDensity(double reducedAngle) const;
  double CutShareBeyond(double reducedAngle) const;
  double CutProjectedDensity(double v) const;
  double CutProjectedShareBeyond(double v) const;
  void BuildRealAxisNodes(double largestAngle);
  double ChooseCutFrom() const;

  double b_;
  double logA2_;           // ln(Ω₀ B) = B + 0.1544
  double a_;               // √(Ω₀ B) (+inf where it overflows)
  double meanCollisions_;  // Ω₀
  double unscattered_;     // e^(−Ω₀)
  double singleWeight_;    // Ω₀ e^(−Ω₀): the share that met exactly one collision
  double cutFrom_;
  std::vector<double> nodes_;         // u
  std::vector<double> weightedRest_;  // quadrature weight × H(u)
};

}  // namespace veltrano
