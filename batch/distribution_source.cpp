#include "batch/distribution_source.h"

#include <cmath>
#include <vector>

#include "batch/batch_run.h"
#include "scattering/form/boxes.h"
#include "scattering/form/number_parsing.h"

namespace veltrano::batch {

namespace {

// Positions in the calculated line: the eight results, then the messages.
constexpr size_t kChiCField = ResultIndex(Box::chi);
constexpr size_t kBField = ResultIndex(Box::B);
constexpr size_t kThetaField = ResultIndex(Box::theta);
constexpr size_t kMessagesField = kResultBoxes.size();

}  // namespace

std::optional<DistributionSource> DistributionSourceOf(std::string_view calculatedLine,
                                                       const NumberFormat& format,
                                                       std::string& failure) {
  const std::vector<std::string_view> fields = SplitFields(calculatedLine);
  if (fields.size() != kMessagesField + 1) {
    failure = "the calculation gave no results";
    return std::nullopt;
  }
  if (!fields[kMessagesField].empty()) {
    failure = "the calculation failed: " + std::string(fields[kMessagesField]);
    return std::nullopt;
  }
  for (size_t i = 0; i < kResultBoxes.size(); ++i) {
    if (fields[i].empty()) {
      failure = "the calculation did not write all eight results";
      return std::nullopt;
    }
  }
  const std::optional<long double> chiC = TryParseNumber(fields[kChiCField], format);
  const std::optional<long double> b = TryParseNumber(fields[kBField], format);
  const std::optional<long double> theta = TryParseNumber(fields[kThetaField], format);
  if (!chiC || !b || !theta) {
    failure = "the results chi_c, B and theta are not all numbers";
    return std::nullopt;
  }
  const DistributionSource source{static_cast<double>(*chiC), static_cast<double>(*b),
                                  static_cast<double>(*theta)};
  if (!(std::isfinite(source.chiC) && source.chiC > 0 && std::isfinite(source.B) && source.B > 0 &&
        std::isfinite(source.formThetaDegrees) && source.formThetaDegrees > 0)) {
    failure = "chi_c, B and theta must be positive for a distribution";
    return std::nullopt;
  }
  return source;
}

}  // namespace veltrano::batch
