// The Newton iteration for B − ln B = b, generic in the floating format so
// that its behaviour can also be studied on narrower formats.
#pragma once

#include "scattering/checked_math.h"
#include "scattering/cycle_guard.h"

namespace veltrano {

// The residual (B − b) − ln B, checked.
template <typename Real>
Real ResidualForB(Real B, Real b) {
  using namespace checked;
  return Sub(Sub(B, b), Ln(B));
}

// Iterates B ← B − ((B − b) − ln B) / (1 − 1/B) from `B` until
// `withinTolerance(residual at the new B)` holds, and returns that B. The
// body runs at least once.
//
// Each pass computes ln B once: the residual that ends one pass is exactly
// the numerator of the next step (same operands, same operations), and an
// iterate whose logarithm fails has already failed in that residual.
//
// The next iterate depends on B alone, so an exact repeat means the loop
// could never end; it then throws EInvalidOp, the error that ends nearly
// every run that finds no root.
template <typename Real, typename WithinTolerance>
Real NewtonLoopForB(Real B, Real b, WithinTolerance&& withinTolerance) {
  using namespace checked;
  const Real one(1);
  Real residual = ResidualForB(B, b);
  CycleGuard<Real> guard(B);
  for (;;) {
    B = Sub(B, Div(residual, Sub(one, Div(one, B))));
    residual = ResidualForB(B, b);
    if (withinTolerance(residual)) return B;
    if (guard.Seen(B)) ThrowInvalidOp();
  }
}

}  // namespace veltrano
