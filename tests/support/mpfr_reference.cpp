#include "tests/support/mpfr_reference.h"

#include <cmath>
#include <cstring>

#include <gmp.h>
#include <mpfr.h>

namespace veltrano::mpfr_reference {
namespace {

constexpr int kExtendedPrecision = 64;
// MPFR writes x = 0.1b2b3... × 2^exp. The smallest subnormal 2^-16445 has
// exp -16444; the largest finite value lies below 2^16384, exp 16384.
constexpr mpfr_exp_t kExtendedEmin = -16444;
constexpr mpfr_exp_t kExtendedEmax = 16384;

struct Mpz {
  mpz_t value;
  Mpz() { mpz_init(value); }
  ~Mpz() { mpz_clear(value); }
  Mpz(const Mpz&) = delete;
  Mpz& operator=(const Mpz&) = delete;
};

std::string ToString(const mpz_t value) {
  std::string text(mpz_sizeinbase(value, 10) + 2, '\0');
  mpz_get_str(text.data(), 10, value);
  text.resize(std::strlen(text.c_str()));
  return text;
}

// The scientific text with the digits as given: "d[.ddd]E[-]x".
std::string Scientific(bool negative, const std::string& digits, int exponent,
                       const std::string& decimalSeparator) {
  std::string text = negative ? "-" : "";
  text += digits.substr(0, 1);
  if (digits.size() > 1) text += decimalSeparator + digits.substr(1);
  text += "E" + std::to_string(exponent - 1);
  return text;
}

std::string StripTrailingZeros(std::string digits) {
  while (!digits.empty() && digits.back() == '0') digits.pop_back();
  return digits;
}

}  // namespace

Digits DecimalDigitsOf(long double value) {
  Digits result;
  if (value == 0) return result;
  mpfr_t x;
  mpfr_init2(x, kExtendedPrecision);
  mpfr_set_ld(x, std::fabs(value), MPFR_RNDN);  // exact
  mpfr_exp_t exponent = 0;
  char* text = mpfr_get_str(nullptr, &exponent, 10, 18, x, MPFR_RNDN);
  result.negative = value < 0;
  result.exponent = static_cast<int>(exponent);
  result.digits = StripTrailingZeros(text);
  mpfr_free_str(text);
  mpfr_clear(x);
  return result;
}

std::string GeneralText(long double value, const std::string& decimalSeparator) {
  if (std::fabs(value) < 0x1p-16382L) return "0";
  const Digits form = DecimalDigitsOf(value);
  // The 18 digits as an integer, rounded to 15 by adding half of 1000.
  std::string padded = form.digits + std::string(18 - form.digits.size(), '0');
  std::uint64_t rounded = (std::stoull(padded) + 500) / 1000;
  int exponent = form.exponent;
  if (rounded == 1'000'000'000'000'000ULL) {
    rounded /= 10;
    exponent += 1;
  }
  const std::string digits = StripTrailingZeros(std::to_string(rounded));
  const std::string sign = form.negative ? "-" : "";
  if (exponent < -3 || exponent > 15)
    return Scientific(form.negative, digits, exponent, decimalSeparator);
  if (exponent <= 0) return sign + "0" + decimalSeparator + std::string(-exponent, '0') + digits;
  std::string integerPart = digits.substr(0, std::min<size_t>(digits.size(), exponent));
  integerPart.resize(exponent, '0');
  const std::string fraction =
      digits.size() > static_cast<size_t>(exponent) ? digits.substr(exponent) : "";
  return sign + integerPart + (fraction.empty() ? "" : decimalSeparator + fraction);
}

std::string GroupedFixedText(long double value, int decimals, const std::string& decimalSeparator,
                             const std::string& groupSeparator) {
  const Digits form = DecimalDigitsOf(value);
  if (form.exponent > 18)
    return Scientific(form.negative, form.digits, form.exponent, decimalSeparator);

  // units = |x| in units of 10^-decimals, rounded half away from zero:
  // the 18-digit integer N scaled by 10^(exponent - 18 + decimals).
  Mpz units, scale, half;
  if (!form.digits.empty()) {
    const std::string padded = form.digits + std::string(18 - form.digits.size(), '0');
    mpz_set_str(units.value, padded.c_str(), 10);
    const int shift = form.exponent - 18 + decimals;
    if (shift >= 0) {
      mpz_ui_pow_ui(scale.value, 10, shift);
      mpz_mul(units.value, units.value, scale.value);
    } else {
      mpz_ui_pow_ui(scale.value, 10, -shift);
      mpz_tdiv_q_2exp(half.value, scale.value, 1);
      mpz_add(units.value, units.value, half.value);
      mpz_tdiv_q(units.value, units.value, scale.value);
    }
  }
  std::string all = ToString(units.value);
  if (all.size() < static_cast<size_t>(decimals) + 1) all.insert(0, decimals + 1 - all.size(), '0');
  const std::string integerDigits = all.substr(0, all.size() - decimals);
  const std::string fraction = all.substr(all.size() - decimals);
  if (integerDigits.size() > 18) {
    return Scientific(form.negative, form.digits, form.exponent, decimalSeparator);
  }
  std::string grouped;
  for (size_t i = 0; i < integerDigits.size(); ++i) {
    const size_t remaining = integerDigits.size() - i;
    grouped += integerDigits[i];
    if (remaining > 1 && (remaining - 1) % 3 == 0) grouped += groupSeparator;
  }
  const bool isZero = mpz_sgn(units.value) == 0;
  return (form.negative && !isZero ? "-" : "") + grouped +
         (decimals > 0 ? decimalSeparator + fraction : "");
}

std::optional<long double> NearestExtended(const std::string& plainDecimal) {
  const mpfr_exp_t savedEmin = mpfr_get_emin(), savedEmax = mpfr_get_emax();
  mpfr_set_emin(kExtendedEmin);
  mpfr_set_emax(kExtendedEmax);
  mpfr_t x;
  mpfr_init2(x, kExtendedPrecision);
  char* end = nullptr;
  int ternary = mpfr_strtofr(x, plainDecimal.c_str(), &end, 10, MPFR_RNDN);
  ternary = mpfr_check_range(x, ternary, MPFR_RNDN);
  mpfr_subnormalize(x, ternary, MPFR_RNDN);
  std::optional<long double> result;
  if (*end == '\0' && !mpfr_inf_p(x) && !mpfr_nan_p(x)) result = mpfr_get_ld(x, MPFR_RNDN);
  mpfr_clear(x);
  mpfr_set_emin(savedEmin);
  mpfr_set_emax(savedEmax);
  return result;
}

std::string MidpointText(long double value) {
  mpfr_t low, high;
  mpfr_init2(low, kExtendedPrecision + 2);
  mpfr_init2(high, kExtendedPrecision);
  mpfr_set_ld(high, value, MPFR_RNDN);
  mpfr_nextabove(high);  // the successor at 64-bit precision (normal range)
  mpfr_set_ld(low, value, MPFR_RNDN);
  mpfr_add(low, low, high, MPFR_RNDN);  // exact at 66 bits
  mpfr_div_2ui(low, low, 1, MPFR_RNDN);
  // A 66-bit number times 2^k with k >= -170 has fewer than 200 digits.
  mpfr_exp_t exponent = 0;
  char* digits = mpfr_get_str(nullptr, &exponent, 10, 200, low, MPFR_RNDN);
  const std::string text = "0." + StripTrailingZeros(digits) + "e" + std::to_string(exponent);
  mpfr_free_str(digits);
  mpfr_clear(low);
  mpfr_clear(high);
  return text;
}

Truncated128 TruncatedPowerOfTen(long power) {
  Mpz ten, significand, part;
  mpz_ui_pow_ui(ten.value, 10, static_cast<unsigned long>(power < 0 ? -power : power));
  const long bits = static_cast<long>(mpz_sizeinbase(ten.value, 2));
  Truncated128 result;
  if (power >= 0) {
    // Drop (or add) bits below the top 128.
    if (bits >= 128) {
      mpz_tdiv_q_2exp(significand.value, ten.value, bits - 128);
    } else {
      mpz_mul_2exp(significand.value, ten.value, 128 - bits);
    }
    result.binaryExponent = bits - 128;
  } else {
    // floor(2^(bits+127) / 10^|power|) lies in [2^127, 2^128).
    mpz_setbit(part.value, bits + 127);
    mpz_tdiv_q(significand.value, part.value, ten.value);
    result.binaryExponent = -(bits + 127);
  }
  mpz_tdiv_q_2exp(part.value, significand.value, 64);
  result.high = mpz_get_ui(part.value);
  mpz_tdiv_r_2exp(part.value, significand.value, 64);
  result.low = mpz_get_ui(part.value);
  return result;
}

}  // namespace veltrano::mpfr_reference
