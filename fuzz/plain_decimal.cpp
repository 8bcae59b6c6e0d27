#include "fuzz/plain_decimal.h"

namespace veltrano::fuzz {

std::optional<std::string> PlainDecimal(std::string_view text, std::string_view sep) {
  auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
  size_t i = 0;
  auto digitRun = [&] {
    const size_t start = i;
    while (i < text.size() && isDigit(text[i])) ++i;
    return std::string(text.substr(start, i - start));
  };
  while (i < text.size() && text[i] == ' ') ++i;
  std::string sign;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') sign = "-";
    ++i;
  }
  const std::string integerDigits = digitRun();
  std::string fractionDigits;
  const bool hasSeparator = !sep.empty() && text.substr(i).starts_with(sep);
  if (hasSeparator) {
    i += sep.size();
    fractionDigits = digitRun();
  }
  if (integerDigits.empty() && !hasSeparator) return std::nullopt;
  long exponent = 0;
  if (i < text.size() && (text[i] == 'E' || text[i] == 'e')) {
    ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    while (i < text.size() && isDigit(text[i]) && exponent < 500)
      exponent = exponent * 10 + (text[i++] - '0');
    if (negative) exponent = -exponent;
  }
  while (i < text.size() && text[i] == ' ') ++i;
  if (i != text.size()) return std::nullopt;
  return sign + "0" + integerDigits + "." + fractionDigits + "0e" + std::to_string(exponent);
}

}  // namespace veltrano::fuzz
