#include "scattering/solve_b.h"

#include "scattering/checked_math.h"
#include "scattering/newton_loop.h"
#include "scattering/residual_rounding.h"

namespace veltrano {

long double SolveB(long double b, const NumberFormat& format, unsigned long long* passes) {
  using namespace checked;
  const ResidualRounding rounding(format);
  // The first step is a Newton step from the start point with the slope
  // stored as a constant; the logarithm is taken at run time.
  const long double first = Sub(
      kSolveStartPoint,
      Div(Sub(Sub(kSolveStartPoint, b), Ln(kSolveStartPoint)), kSolveStartSlope));
  if (passes != nullptr) *passes = 0;
  return NewtonLoopForB(first, b, [&](long double residual) {
    if (passes != nullptr) ++*passes;
    return rounding.WithinTolerance(residual);
  });
}

}  // namespace veltrano
