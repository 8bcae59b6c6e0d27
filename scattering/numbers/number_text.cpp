#include "scattering/numbers/number_text.h"

#include <cfloat>
#include <cmath>

#include "scattering/numbers/decimal_digits.h"

namespace veltrano {
namespace {

constexpr int kGeneralDigits = 15;
constexpr int kMaximumDigits = 18;

// "d[<sep>ddd]E[-]x" for 0.d1d2... × 10^exponent.
void AppendScientific(const DecimalDigits& digits, const NumberFormat& format, std::string& text) {
  if (digits.negative) text += '-';
  text += digits.digits[0];
  if (digits.count > 1) {
    text += format.decimalSeparator;
    text.append(digits.digits.data() + 1, static_cast<size_t>(digits.count - 1));
  }
  text += 'E';
  const int power = digits.exponent - 1;
  if (power < 0) text += '-';
  text += std::to_string(power < 0 ? -power : power);
}

void AppendFixed(const DecimalDigits& digits, const NumberFormat& format, std::string& text) {
  if (digits.negative) text += '-';
  const int exponent = digits.exponent;
  if (exponent <= 0) {
    text += '0';
    text += format.decimalSeparator;
    text.append(static_cast<size_t>(-exponent), '0');
    text.append(digits.digits.data(), static_cast<size_t>(digits.count));
    return;
  }
  const int integerDigits = exponent < digits.count ? exponent : digits.count;
  text.append(digits.digits.data(), static_cast<size_t>(integerDigits));
  if (exponent > digits.count) {
    text.append(static_cast<size_t>(exponent - digits.count), '0');
  } else if (exponent < digits.count) {
    text += format.decimalSeparator;
    text.append(digits.digits.data() + exponent, static_cast<size_t>(digits.count - exponent));
  }
}

}  // namespace

std::string GeneralText(long double value, const NumberFormat& format) {
  if (std::fabs(value) < LDBL_MIN) return "0";
  std::string text;
  DecimalDigits digits = ToDecimalDigits(value);
  RoundDigits(digits, kGeneralDigits);
  text.reserve(32);
  if (digits.exponent >= -3 && digits.exponent <= 15) {
    AppendFixed(digits, format, text);
  } else {
    AppendScientific(digits, format, text);
  }
  return text;
}

std::string GroupedFixedText(long double value, int decimals, const NumberFormat& format) {
  std::string text;
  if (decimals < 0) decimals = 0;
  if (decimals > kMaximumDigits) decimals = kMaximumDigits;

  DecimalDigits digits = ToDecimalDigits(value);
  if (digits.count > 0) {
    const int keep = digits.exponent + decimals;
    if (keep < kMaximumDigits) RoundDigits(digits, keep);
  }
  if (digits.count > 0 && digits.exponent > kMaximumDigits) {
    AppendScientific(digits, format, text);
    return text;
  }

  text.reserve(48);
  if (digits.count == 0) {
    text += '0';
  } else {
    if (digits.negative) text += '-';
    const int integerDigits = digits.exponent > 0 ? digits.exponent : 0;
    if (integerDigits == 0) text += '0';
    for (int i = 0; i < integerDigits; ++i) {
      if (i > 0 && (integerDigits - i) % 3 == 0) text += format.groupSeparator;
      text += i < digits.count ? digits.digits[i] : '0';
    }
  }
  if (decimals == 0) return text;
  text += format.decimalSeparator;
  // Decimal place k (1-based) holds digit index exponent + k - 1.
  for (int place = 1; place <= decimals; ++place) {
    const int index = digits.exponent + place - 1;
    text += (digits.count > 0 && index >= 0 && index < digits.count) ? digits.digits[index] : '0';
  }
  return text;
}

}  // namespace veltrano
