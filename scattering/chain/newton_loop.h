// The Newton iteration for B − ln B = b, generic in the floating format so
// that its behaviour can also be studied on narrower formats.
#pragma once

#include "scattering/arithmetic/checked_math.h"
#include "scattering/chain/cycle_guard.h"

namespace veltrano {

// The start of every solution: a Newton step from 5.00000000000001 with the
// slope 1 − 1/5.00000000000001 stored as a constant.
inline constexpr long double kSolveStartPoint = 5.00000000000001L;
inline constexpr long double kSolveStartSlope = 0.8000000000000004L;

// The first iterate: 5.00000000000001 − ((5.00000000000001 − b) −
// ln 5.00000000000001) / 0.8000000000000004, the logarithm taken at run
// time, checked.
inline long double FirstStepForB(long double b) {
  using namespace checked;
  return Sub(kSolveStartPoint,
             Div(Sub(Sub(kSolveStartPoint, b), Ln(kSolveStartPoint)), kSolveStartSlope));
}

// The residual (B − b) − ln B, checked.
template <typename Real>
Real ResidualForB(Real B, Real b) {
  using namespace checked;
  return Sub(Sub(B, b), Ln(B));
}

// One Newton step from B, given the residual at B: B − residual / (1 − 1/B),
// the reciprocal formed first, checked.
template <typename Real>
Real NewtonStepForB(Real B, Real residual) {
  using namespace checked;
  const Real one(1);
  return Sub(B, Div(residual, Sub(one, Div(one, B))));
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
  Real residual = ResidualForB(B, b);
  CycleGuard<Real> guard(B);
  for (;;) {
    B = NewtonStepForB(B, residual);
    residual = ResidualForB(B, b);
    if (withinTolerance(residual)) return B;
    if (guard.Seen(B)) checked::ThrowInvalidOp();
  }
}

}  // namespace veltrano
