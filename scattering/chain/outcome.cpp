#include "scattering/chain/outcome.h"

namespace veltrano {

bool CalculationOutcome::Succeeded() const {
  for (const std::optional<long double>& value : values)
    if (!value) return false;
  return messages.empty();
}

}  // namespace veltrano
