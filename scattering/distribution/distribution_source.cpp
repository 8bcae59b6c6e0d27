#include "scattering/distribution/distribution_source.h"

#include <cmath>

#include "scattering/form/boxes.h"

namespace veltrano {

std::optional<DistributionSource> DistributionSourceOf(const CalculationOutcome& outcome,
                                                       std::string& failure) {
  if (!outcome.messages.empty()) {
    failure = "the calculation failed: ";
    for (size_t i = 0; i < outcome.messages.size(); ++i) {
      if (i > 0) failure += " | ";
      failure += outcome.messages[i];
    }
    return std::nullopt;
  }
  if (!outcome.Succeeded()) {
    failure = "the calculation did not write all eight results";
    return std::nullopt;
  }
  auto value = [&](Box box) { return static_cast<double>(*outcome.values[ResultIndex(box)]); };
  const DistributionSource source{value(Box::chi), value(Box::B), value(Box::theta)};
  if (!(std::isfinite(source.chiC) && source.chiC > 0 && std::isfinite(source.B) && source.B > 0 &&
        std::isfinite(source.formThetaDegrees) && source.formThetaDegrees > 0)) {
    failure = "chi_c, B and theta must be positive for a distribution";
    return std::nullopt;
  }
  return source;
}

}  // namespace veltrano
