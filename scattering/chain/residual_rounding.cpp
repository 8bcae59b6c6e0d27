#include "scattering/chain/residual_rounding.h"

#include <cmath>
#include <string_view>
#include <utility>

#include "scattering/numbers/number_parsing.h"
#include "scattering/numbers/number_text.h"

namespace veltrano {

namespace {

constexpr int kResidualDecimals = 8;

// The shortcut below reasons about what the text looks like and how it reads
// back. That reasoning holds when neither separator can be mistaken for part
// of a number: the decimal separator is not empty and no separator holds a
// digit, a sign, an exponent letter or a blank. Any other choice of separators
// goes through the real text every time.
bool SeparatorsCannotMimicANumber(const NumberFormat& format) {
  constexpr std::string_view kNumberBytes = "0123456789+-Ee ";
  auto clean = [&](const std::string& s) {
    return s.find_first_of(kNumberBytes) == std::string::npos;
  };
  return !format.decimalSeparator.empty() && clean(format.decimalSeparator) &&
         clean(format.groupSeparator);
}

}  // namespace

ResidualRounding::ResidualRounding(NumberFormat format)
    : format_(std::move(format)), shortcutSafe_(SeparatorsCannotMimicANumber(format_)) {}

bool ResidualRounding::WithinToleranceByText(long double residual) const {
  const long double rounded =
      ParseNumber(GroupedFixedText(residual, kResidualDecimals, format_), format_);
  return !(rounded > kResidualTolerance || rounded < -kResidualTolerance);
}

// The round trip gives the residual rounded to eight decimals: k × 10^-8 with
// |k| <= 10 passes the test, |k| >= 11 fails it. Its text has a group
// separator only from 1000 up and falls back to scientific notation from
// 10^18 up. Far enough from the places where these answers change (1.05e-7,
// 999.999999995 and 10^18, including the double rounding to 18 digits and
// then to 8 decimals) the answer follows from the magnitude alone; near them,
// and wherever the text would not read back, the real text decides.
bool ResidualRounding::WithinTolerance(long double residual) const {
  if (shortcutSafe_) {
    const long double magnitude = std::fabs(residual);
    if (magnitude <= 1.0499e-7L) return true;
    if (magnitude >= 1.0501e-7L) {
      if (magnitude <= 999.9999999L) return false;
      if (format_.groupSeparator.empty() && magnitude <= 9e17L) return false;
      if (magnitude >= 2e18L) return false;
    }
  }
  return WithinToleranceByText(residual);
}

}  // namespace veltrano
