// An independent implementation of the number texts and of number parsing
// on GNU MPFR and GMP, for the tests only. It shares no code with the
// product: digits come from MPFR's correctly rounded decimal conversion,
// rounding is done on whole integers, parsing by mpfr_strtofr at the
// extended format's precision and exponent range.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace veltrano::mpfr_reference {

// The 18-digit decimal digit form: |x| = 0.digits × 10^exponent, ties to
// even on the exact binary value, trailing zeros dropped; zero is "" with
// exponent 0.
struct Digits {
  bool negative = false;
  int exponent = 0;
  std::string digits;
};
Digits DecimalDigitsOf(long double value);

std::string GeneralText(long double value, const std::string& decimalSeparator);

std::string GroupedFixedText(long double value, int decimals, const std::string& decimalSeparator,
                             const std::string& groupSeparator);

// The extended value nearest to a plain C decimal ("-12.5e-3": optional
// sign, digits with an optional ".", optional "e" and exponent), with
// subnormals; nullopt when it overflows the extended range.
std::optional<long double> NearestExtended(const std::string& plainDecimal);

// The exact decimal of the midpoint between a positive extended value and
// its successor, as "0.<digits>e<exponent>" (last digit non-zero), for
// values between 1e-30 and 1e30.
std::string MidpointText(long double value);

// 10^power rounded toward zero to a 128-bit significand with its top bit
// set: 10^power ≈ (high·2^64 + low) · 2^binaryExponent. Exact integers.
struct Truncated128 {
  std::uint64_t high = 0;
  std::uint64_t low = 0;
  long binaryExponent = 0;
};
Truncated128 TruncatedPowerOfTen(long power);

}  // namespace veltrano::mpfr_reference
