// The decimal digit form of an extended value: the digits every number
// text is built from.
//
//   DecimalDigits d = ToDecimalDigits(x);   // 18 digits, ties to even
//   RoundDigits(d, 15);                     // fewer digits, halves away from 0
//
// |x| = 0.d1 d2 ... dn × 10^exponent with d1 != 0; trailing zeros are never
// stored. Zero (of either sign) has count == 0, exponent == 0 and no sign.
// Non-finite values are outside the contract.
#pragma once

#include <array>
#include <string_view>

namespace veltrano {

struct DecimalDigits {
  bool negative = false;
  int exponent = 0;
  int count = 0;                  // number of significant digits kept, 0..18
  std::array<char, 18> digits{};  // '0'..'9', the first `count` are valid

  std::string_view View() const { return {digits.data(), static_cast<size_t>(count)}; }
};

// The magnitude scaled by a power of ten to an 18-digit integer, rounded to
// nearest with ties to even; exact for every finite extended value,
// subnormals included.
DecimalDigits ToDecimalDigits(long double value);

// Keeps `keep` significant digits (keep <= 18), rounding halves away from
// zero on the digit string. A carry out of the first digit leaves the single
// digit 1 and raises the exponent by one. keep <= 0 rounds at or before the
// first digit: the result is zero (count 0, exponent 0, no sign) unless
// keep == 0 and d1 >= 5, which gives the single digit 1 with the exponent
// raised by one. Trailing zeros are dropped.
void RoundDigits(DecimalDigits& digits, int keep);

}  // namespace veltrano
