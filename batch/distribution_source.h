// What one line of the batch program gives the angular distribution.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "scattering/distribution/angular_distribution.h"
#include "scattering/form/number_format.h"

namespace veltrano::batch {

// From a line as CalculateLine gives it (eight result texts, then the
// messages): χc, B and θ read back from their texts when the calculation
// wrote all eight boxes, showed no message and χc is positive; otherwise
// nullopt, and `failure` says why.
std::optional<DistributionSource> DistributionSourceOf(std::string_view calculatedLine,
                                                       const NumberFormat& format,
                                                       std::string& failure);

}  // namespace veltrano::batch
