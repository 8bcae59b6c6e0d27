#include "scattering/chain/solve_b.h"

#include "scattering/chain/newton_loop.h"
#include "scattering/chain/residual_rounding.h"

namespace veltrano {

long double SolveB(long double b, const NumberFormat& format, unsigned long long* passes) {
  const ResidualRounding rounding(format);
  const long double first = FirstStepForB(b);
  if (passes != nullptr) *passes = 0;
  return NewtonLoopForB(first, b, [&](long double residual) {
    if (passes != nullptr) ++*passes;
    return rounding.WithinTolerance(residual);
  });
}

}  // namespace veltrano
