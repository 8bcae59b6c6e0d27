#include "python/input_text.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>

namespace veltrano::python {

std::string FloatRepr(double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";

  // Shortest round-trip digits in scientific form: [-]d[.ddd]e(+|-)XX.
  std::array<char, 32> scientific{};
  const auto written = std::to_chars(scientific.data(), scientific.data() + scientific.size(),
                                     value, std::chars_format::scientific);
  const char* p = scientific.data();
  std::array<char, 48> text{};
  size_t size = 0;
  if (*p == '-') {
    text[size++] = '-';
    ++p;
  }
  std::array<char, 20> digits{};
  int count = 0;
  for (; *p != 'e'; ++p)
    if (*p != '.') digits[static_cast<size_t>(count++)] = *p;
  const char* exponentText = p + 1;
  const bool negativeExponent = *exponentText == '-';
  if (*exponentText == '+' || *exponentText == '-') ++exponentText;
  int exponent = 0;
  std::from_chars(exponentText, written.ptr, exponent);
  if (negativeExponent) exponent = -exponent;
  auto put = [&](char c) { text[size++] = c; };
  auto putDigits = [&](int from, int to) {
    for (int i = from; i < to; ++i) put(digits[static_cast<size_t>(i)]);
  };

  // Python's rule: the decimal point after `point` digits; exponent notation
  // when the point lies more than 16 places right or 4 left of the first digit.
  const int point = exponent + 1;
  if (point <= -4 || point > 16) {
    put(digits[0]);
    if (count > 1) {
      put('.');
      putDigits(1, count);
    }
    const int magnitude = std::abs(exponent);
    put('e');
    put(exponent < 0 ? '-' : '+');
    if (magnitude < 10) put('0');
    const auto end = std::to_chars(text.data() + size, text.data() + text.size(), magnitude);
    size = static_cast<size_t>(end.ptr - text.data());
  } else if (point <= 0) {
    put('0');
    put('.');
    for (int i = point; i < 0; ++i) put('0');
    putDigits(0, count);
  } else if (point >= count) {
    putDigits(0, count);
    for (int i = count; i < point; ++i) put('0');
    put('.');
    put('0');
  } else {
    putDigits(0, point);
    put('.');
    putDigits(point, count);
  }
  return std::string(text.data(), size);
}

std::string ExtendedText(long double value) {
  if (std::isnan(value)) return "nan";
  if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
  std::array<char, 96> buffer{};
  const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                     std::chars_format::scientific);
  return std::string(buffer.data(), written.ptr);
}

std::string WithDecimalSeparator(std::string_view text, const NumberFormat& format) {
  if (format.decimalSeparator == ".") return std::string(text);
  std::string result;
  result.reserve(text.size() + format.decimalSeparator.size());
  for (const char c : text) {
    if (c == '.')
      result += format.decimalSeparator;
    else
      result += c;
  }
  return result;
}

}  // namespace veltrano::python
