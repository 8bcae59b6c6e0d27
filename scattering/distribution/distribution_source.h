// What one calculation hands the angular distribution.
#pragma once

#include <optional>
#include <string>

#include "scattering/form/calculation.h"

namespace veltrano {

// χc (rad), B and the form's θ (degrees) of one calculation.
struct DistributionSource {
  double chiC = 0;
  double B = 0;
  double formThetaDegrees = 0;
};

// The source of a calculation that went through to θ, from the exact values
// behind its texts; otherwise nullopt, and `failure` says why in words fit
// for the user (the failed calculation's own messages among them).
std::optional<DistributionSource> DistributionSourceOf(const CalculationOutcome& outcome,
                                                       std::string& failure);

}  // namespace veltrano
