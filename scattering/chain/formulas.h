// The small formulas of the scattering theory, in extended precision with
// the checked error regime (scattering/arithmetic/checked_math.h). Each follows a fixed
// order of operations; changing it changes printed digits.
#pragma once

namespace veltrano {

// Base^Exponent for Base > 0, as exp(ln(Base) × Exponent); exactly 0 for
// Base <= 0 (no arithmetic is done then).
long double PositivePower(long double base, long double exponent);

// The width factor xw = 0.96422 + (−0.417) × exp(−(B / 3.6998)).
long double WidthFactor(long double b);

// The 1/e angle in degrees: √B × (Xw × ChiC) × 180 / π.
long double ScatterAngle(long double chiC, long double b, long double xw);

// Constants, each the extended value nearest to its decimal.
inline constexpr long double kOneThird = 0.333333333333333333333333333333333L;
inline constexpr long double kPi = 3.14159265358979323846264338327950288L;

}  // namespace veltrano
