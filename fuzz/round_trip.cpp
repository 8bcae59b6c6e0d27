#include "fuzz/round_trip.h"

#include <cfloat>
#include <cmath>
#include <optional>
#include <string>

#include "fuzz/fuzz_check.h"
#include "fuzz/text_grammar.h"
#include "scattering/numbers/number_parsing.h"
#include "scattering/numbers/number_text.h"

namespace veltrano::fuzz {

void CheckGeneralRoundTrip(long double value, const NumberFormat& format) {
  const std::string text = GeneralText(value, format);
  FUZZ_REQUIRE(IsGeneralText(text, format.decimalSeparator),
               Quote(text) + " for " + Describe(value));
  const std::optional<long double> back = TryParseNumber(text, format);
  FUZZ_REQUIRE(back.has_value(), Quote(text) + " does not read back");
  const long double magnitude = std::fabs(value);
  if (magnitude < LDBL_MIN) {
    FUZZ_REQUIRE(text == "0" && *back == 0.0L, Quote(text) + " for " + Describe(value));
    return;
  }
  // The text rounds the 18-digit form (half a unit of the 18th digit, at
  // most 5e-18 of the value) to 15 digits (half a unit of the 15th, at most
  // 5e-15): 1.000000000000004996 becomes 1.00000000000000500 and then
  // 1.00000000000001. Reading back adds half an extended ulp (2^-65 of it).
  FUZZ_REQUIRE(std::signbit(*back) == std::signbit(value) &&
                   std::fabs(*back - value) <= 5.0051e-15L * magnitude,
               Quote(text) + " reads back as " + Describe(*back) + " for " + Describe(value));
  // A 15-digit decimal survives the 18-digit form of the value nearest to
  // it, so the text is a fixed point (unless reading back fell below the
  // normal range).
  if (std::fabs(*back) >= LDBL_MIN) {
    const std::string again = GeneralText(*back, format);
    FUZZ_REQUIRE(again == text, Quote(text) + " reads back and is written " + Quote(again));
  }
}

void CheckGroupedRoundTrip(long double value, int decimals, const NumberFormat& format) {
  const std::string text = GroupedFixedText(value, decimals, format);
  FUZZ_REQUIRE(
      IsGroupedFixedText(text, decimals, format.decimalSeparator, format.groupSeparator),
      Quote(text) + " for " + Describe(value) + " with " + std::to_string(decimals) + " decimals");
  const std::optional<long double> back = TryParseNumber(text, format);
  const bool grouped =
      !format.groupSeparator.empty() && text.find(format.groupSeparator) != std::string::npos;
  // The one text without groups that cannot be read back: the largest
  // magnitudes round to 18 digits above the overflow threshold (the largest
  // extended value is 1.18973149535723176502E4932).
  const std::string beyondRange = "1" + format.decimalSeparator + "18973149535723177E4932";
  const bool overflows = text == beyondRange || text == "-" + beyondRange;
  FUZZ_REQUIRE(back.has_value() == !(grouped || overflows),
               Quote(text) + (back ? " reads back despite its groups" : " does not read back"));
  if (!back) return;
  // Half a unit of the last decimal place, and at most 18 significant
  // digits: 5e-18 of the value; the slack covers the reading back.
  const long double bound =
      0.5L * std::pow(10.0L, -decimals) * (1 + 1e-15L) + 6e-18L * std::fabs(value) + LDBL_TRUE_MIN;
  FUZZ_REQUIRE(std::fabs(*back - value) <= bound,
               Quote(text) + " reads back as " + Describe(*back) + " for " + Describe(value));
}

}  // namespace veltrano::fuzz
