// What one calculation hands the angular distribution.
#pragma once

#include <optional>
#include <string>

#include "scattering/chain/calculation.h"

namespace veltrano {

// χc (rad), B and the form's θ (degrees) of one calculation.
struct DistributionSource {
  double chiC = 0;
  double B = 0;
  double formThetaDegrees = 0;
};

// The source of a calculation that went through to θ, from the exact values
// behind its texts; otherwise nullopt, and `failure` says why in words fit
// for the user (the failed calculation's own messages among them, or which
// value lies beyond the range of a double, "chi_c = 4.8e1996 rad is beyond
// the range of this table").
std::optional<DistributionSource> DistributionSourceOf(const CalculationOutcome& outcome,
                                                       std::string& failure);

// Two significant digits of a value a double may not hold, "4.8e1996".
std::string ShortNumber(long double value);

}  // namespace veltrano
