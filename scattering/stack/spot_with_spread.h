// The spot on a detector plane behind a stack, where the beam leaves the
// stack displaced as well as deflected.
//
// A particle leaving the back of the stack at the angle θ with the lateral
// offset x_b lands, a distance D further, at D tan θ + x_b (per plane).
// Fermi–Eyges splits x_b, with the moments A₀, A₁, A₂ at the back of the
// stack, into the part that goes with θ, (A₁/A₀) θ, and a Gaussian ξ
// independent of θ with σξ² = A₂ − A₁²/A₀. So the spot is the angular spot
// seen from the lever arm D + A₁/A₀ (the correlated offset taken as
// (A₁/A₀) tan θ, which it is to the order of θ²), blurred by a
// two-dimensional Gaussian of σξ per plane: a point scattered to the radius ρ
// lands within R of the axis with the chance P(R|ρ) = 1 − Q₁(ρ/σξ, R/σξ)
// (Marcum's Q). Integrated by parts against the angular spot's share G(ρ)
// within ρ,
//   share(R) = U (1 − e^(−R²/2σξ²)) + ∫ G(ρ) (−∂P/∂ρ) dρ,
//   −∂P/∂ρ = (R/σξ²) e^(−(ρ² + R²)/2σξ²) I₁(ρR/σξ²),
// a bump of width σξ about R (U the unscattered share); as σξ → 0 it is
// G(R) itself. For one uniform layer the lever arm is D + t/2 and
// σξ = θ₀ t/√12.
//
// On a centred W × H rectangle the blur is the same Gaussian, separable
// along x and y: a point of the angular spot at a = ρ (cos φ, sin φ) lands
// inside with the chance p(a_x; W/2) p(a_y; H/2),
//   p(u; h) = Φ((h − u)/σξ) − Φ((−h − u)/σξ),
// so the share is U p(0; W/2) p(0; H/2) plus that chance averaged over the
// scattered particles, ∫∫ g(ρ) p(x; W/2) p(y; H/2) dx dy over the plane
// at the lever arm, g the angular spot's density per area there. Both sit on the same small-angle
// split of the offset as the circles; the Gaussian ξ is Fermi–Eyges's, so it holds where the
// displacement inside the stack comes from many collisions.
#pragma once

#include "scattering/distribution/angular_distribution.h"
#include "scattering/stack/stack.h"

namespace veltrano::stack {

struct SpotGeometry {
  double leverArm;  // m
  double sigma;     // σξ, m
};

// From the moments at the back of the stack and the distance D (m) behind
// it.
SpotGeometry SpotGeometryOf(const FermiEygesMoments& atBack, double distance);

// The shares on centred circles: 30-point Gauss–Legendre on each side of R
// out to R ± 9σξ (beyond, the kernel is below e^(−40) of its peak), within
// about 1e-6 in the share. Keeps a reference to the distribution.
class SpotWithSpread {
 public:
  SpotWithSpread(const AngularDistribution& distribution, SpotGeometry geometry);
  // The share landing within `radius` of the axis, the unscattered share
  // (blurred by σξ alone) included.
  double ShareWithin(double radius) const;
  // The radius that holds `share` (0 < share < 1), to 1e-6 relative.
  double Radius(double share) const;
  // The share landing on the centred `width` × `height` rectangle (m, both
  // > 0 and finite, else std::invalid_argument), the unscattered share
  // included; with σξ = 0 it is ShareOnRectangle at the lever arm.
  // 20-point Gauss–Legendre over ρ and φ on pieces that double out from
  // the spot's core, split at windows of ±6σξ about each side and the
  // corner, to about 1e-6 in the share.
  double ShareOnRectangle(double width, double height) const;

 private:
  const AngularDistribution& distribution_;
  SpotGeometry geometry_;
};

}  // namespace veltrano::stack
