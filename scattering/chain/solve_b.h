// The solver for B, the root of B − ln B = b, by Newton's method.
#pragma once

#include "scattering/numbers/number_format.h"

namespace veltrano {

// Starts with a Newton step from 5.00000000000001 (FirstStepForB) and
// returns the first iterate whose residual (B − b) − ln B, rounded to eight
// decimals through its grouped fixed text and read back, lies in
// [−0.0000001, 0.0000001]. The loop runs at least once.
//
// Errors are not caught: an iterate of 0 or 1 (b != 1) throws EZeroDivide, a
// negative iterate EInvalidOp, a residual text that does not read back
// (magnitude 1000 or more with a group separator) EConvertError. For b < 1
// there is no root; should the iterates ever repeat exactly, the loop could
// never end and throws EInvalidOp instead.
//
// When `passes` is given, it counts the passes of the loop as they run, so it
// also tells how far a failing run went.
long double SolveB(long double b, const NumberFormat& format, unsigned long long* passes = nullptr);

}  // namespace veltrano
