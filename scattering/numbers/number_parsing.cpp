// Number parsing: the text is checked and its digits collected by hand; the
// correctly rounded conversion of the collected decimal is left to strtold,
// fed a locale-free string "<sign><digits>e<exponent>" that has no decimal
// point, so the process's LC_NUMERIC plays no part. glibc's strtold rounds
// any number of digits correctly (to nearest, ties to even, subnormals
// included) and reports overflow as an infinite result.
#include "scattering/numbers/number_parsing.h"

#include <cerrno>
#include <cfenv>
#include <cmath>
#include <cstdlib>
#include <string>

#include "scattering/arithmetic/errors.h"

namespace veltrano {
namespace {

constexpr int kExponentDigitLimit = 500;  // exponent digits are taken while below this

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

struct ScannedNumber {
  bool negative = false;
  std::string significantDigits;  // no leading or trailing zeros; empty for zero
  long long exponent = 0;         // |value| = significantDigits × 10^exponent
};

// Checks the syntax and collects the number. Zeros before the first non-zero
// digit are dropped wherever they stand (they do not change the value);
// every fraction digit read lowers the exponent by one.
bool Scan(std::string_view text, const std::string& decimalSeparator, ScannedNumber& number) {
  const size_t end = text.size();
  size_t i = 0;
  std::string& digits = number.significantDigits;
  auto takeDigitRun = [&] {
    const size_t start = i;
    for (; i < end && IsDigit(text[i]); ++i) {
      if (!digits.empty() || text[i] != '0') digits += text[i];
    }
    return static_cast<long long>(i - start);
  };

  while (i < end && text[i] == ' ') ++i;
  if (i < end && (text[i] == '+' || text[i] == '-')) number.negative = text[i++] == '-';

  bool hasMantissa = takeDigitRun() > 0;
  long long fractionDigits = 0;
  if (!decimalSeparator.empty() && text.substr(i, decimalSeparator.size()) == decimalSeparator) {
    i += decimalSeparator.size();
    hasMantissa = true;
    fractionDigits = takeDigitRun();
  }
  if (!hasMantissa) return false;

  long long writtenExponent = 0;
  if (i < end && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool negativeExponent = false;
    if (i < end && (text[i] == '+' || text[i] == '-')) negativeExponent = text[i++] == '-';
    for (; i < end && IsDigit(text[i]) && writtenExponent < kExponentDigitLimit; ++i) {
      writtenExponent = writtenExponent * 10 + (text[i] - '0');
    }
    if (negativeExponent) writtenExponent = -writtenExponent;
  }
  while (i < end && text[i] == ' ') ++i;
  if (i != end) return false;

  size_t kept = digits.size();
  while (kept > 0 && digits[kept - 1] == '0') --kept;
  const long long trailingZeros = static_cast<long long>(digits.size() - kept);
  digits.resize(kept);
  number.exponent = writtenExponent - fractionDigits + trailingZeros;
  return true;
}

}  // namespace

std::optional<long double> TryParseNumber(std::string_view text, const NumberFormat& format) {
  ScannedNumber number;
  if (!Scan(text, format.decimalSeparator, number)) return std::nullopt;
  if (number.significantDigits.empty()) return number.negative ? -0.0L : 0.0L;

  // Far outside the extended range the answer is known without converting:
  // 10^(digits + exponent − 1) <= |value| < 10^(digits + exponent).
  const long long magnitude =
      static_cast<long long>(number.significantDigits.size()) + number.exponent;
  if (magnitude > 5000) return std::nullopt;                     // above 10^4999: overflow
  if (magnitude < -5000) return number.negative ? -0.0L : 0.0L;  // below 10^-5000: rounds to zero

  std::string decimal;
  decimal.reserve(number.significantDigits.size() + 24);
  if (number.negative) decimal += '-';
  decimal += number.significantDigits;
  decimal += 'e';
  decimal += std::to_string(number.exponent);

  const int savedRounding = std::fegetround();
  if (savedRounding != FE_TONEAREST) std::fesetround(FE_TONEAREST);
  const int savedErrno = errno;
  char* parsedEnd = nullptr;
  const long double value = std::strtold(decimal.c_str(), &parsedEnd);
  errno = savedErrno;
  if (savedRounding != FE_TONEAREST) std::fesetround(savedRounding);
  if (std::isinf(value)) return std::nullopt;
  return value;
}

long double ParseNumber(std::string_view text, const NumberFormat& format) {
  if (const std::optional<long double> value = TryParseNumber(text, format)) return *value;
  std::string message;
  message.reserve(text.size() + 40);
  message += '\'';
  message += text;
  message += "' is not a valid floating point value";
  throw EConvertError(std::move(message));
}

}  // namespace veltrano
