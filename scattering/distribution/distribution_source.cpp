#include "scattering/distribution/distribution_source.h"

#include <array>
#include <cmath>
#include <cstdio>
#include <limits>

#include "scattering/chain/boxes.h"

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
  // The table is computed in doubles: a positive value beyond their range
  // is named, not turned into an infinity or a zero.
  struct Named {
    Box box;
    const char* name;
    const char* unit;
  };
  for (const Named& named : {Named{Box::chi, "chi_c", " rad"}, Named{Box::B, "B", ""},
                             Named{Box::theta, "theta", " deg"}}) {
    const long double exact = *outcome.values[ResultIndex(named.box)];
    if (exact > std::numeric_limits<double>::max() ||
        (exact > 0 && exact < std::numeric_limits<double>::min())) {
      failure = std::string(named.name) + " = " + ShortNumber(exact) + named.unit +
                " is beyond the range of this table";
      return std::nullopt;
    }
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

std::string ShortNumber(long double value) {
  std::array<char, 64> buffer{};
  std::snprintf(buffer.data(), buffer.size(), "%.2Lg", value);
  std::string text(buffer.data());
  const size_t plus = text.find("e+");
  if (plus != std::string::npos) text.erase(plus + 1, 1);
  return text;
}

}  // namespace veltrano
