// Extended-precision arithmetic with the error regime of the calculation.
//
// Each operation computes its result in long double (the x87 80-bit format,
// round to nearest, ties to even) and checks it explicitly before the result
// can be used, so no decision depends on the floating-point status flags
// surviving the optimiser:
//
//   a / 0 with a != 0, Ln(0)            → EZeroDivide
//   0 / 0, Sqrt(x < 0), Ln(x < 0)       → EInvalidOp
//   a finite result beyond the range    → EOverflow
//   underflow, denormals, inexact       → nothing; the rounded value is used
//
// Signed zero follows IEEE 754: Sqrt(-0) is -0 without error, -0 >= 0 holds.
// Operands are always finite: any operation that could have produced an
// infinity or a NaN has already thrown.
#pragma once

#include <cmath>

#include "scattering/arithmetic/errors.h"

namespace veltrano::checked {

[[noreturn]] void ThrowOverflow();
[[noreturn]] void ThrowZeroDivide();
[[noreturn]] void ThrowInvalidOp();

// The calculation uses them on long double; the templates also serve
// narrower formats in tests of the iteration.
template <typename Real>
inline Real Finite(Real result) {
  if (!std::isfinite(result)) ThrowOverflow();
  return result;
}

template <typename Real>
inline Real Add(Real a, Real b) {
  return Finite(a + b);
}
template <typename Real>
inline Real Sub(Real a, Real b) {
  return Finite(a - b);
}
template <typename Real>
inline Real Mul(Real a, Real b) {
  return Finite(a * b);
}

template <typename Real>
inline Real Div(Real a, Real b) {
  if (b == Real(0)) {
    if (a == Real(0)) ThrowInvalidOp();
    ThrowZeroDivide();
  }
  return Finite(a / b);
}

template <typename Real>
inline Real Sqrt(Real x) {
  if (x < Real(0)) ThrowInvalidOp();
  return std::sqrt(x);  // sqrt(-0) == -0
}

template <typename Real>
inline Real Ln(Real x) {
  if (x < Real(0)) ThrowInvalidOp();
  if (x == Real(0)) ThrowZeroDivide();
  return std::log(x);
}

template <typename Real>
inline Real Exp(Real x) {
  return Finite(std::exp(x));
}

}  // namespace veltrano::checked
