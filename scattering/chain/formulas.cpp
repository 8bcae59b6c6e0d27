#include "scattering/chain/formulas.h"

#include "scattering/arithmetic/checked_math.h"

namespace veltrano {

using namespace checked;

long double PositivePower(long double base, long double exponent) {
  if (base > 0.0L) return Exp(Mul(Ln(base), exponent));
  return 0.0L;
}

long double WidthFactor(long double b) {
  const long double decay = Exp(-Div(b, 3.6998L));
  return Add(0.96422L, Mul(-0.417L, decay));
}

long double ScatterAngle(long double chiC, long double b, long double xw) {
  const long double spread = Mul(Sqrt(b), Mul(xw, chiC));
  return Div(Mul(spread, 180.0L), kPi);
}

}  // namespace veltrano
