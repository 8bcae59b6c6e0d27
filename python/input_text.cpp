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
  std::array<char, 64> buffer{};
  const auto written = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                     std::chars_format::scientific);
  std::string_view scientific(buffer.data(), static_cast<size_t>(written.ptr - buffer.data()));
  std::string text;
  if (scientific.front() == '-') {
    text = "-";
    scientific.remove_prefix(1);
  }
  const size_t e = scientific.find('e');
  std::string digits;
  for (const char c : scientific.substr(0, e))
    if (c != '.') digits += c;
  const int exponent = std::atoi(std::string(scientific.substr(e + 1)).c_str());

  // Python's rule: the decimal point after `point` digits; exponent notation
  // when the point lies more than 16 places right or 4 left of the first digit.
  const int point = exponent + 1;
  const int count = static_cast<int>(digits.size());
  if (point <= -4 || point > 16) {
    text += digits.front();
    if (count > 1) text += "." + digits.substr(1);
    const int magnitude = std::abs(exponent);
    text += exponent < 0 ? "e-" : "e+";
    if (magnitude < 10) text += '0';
    text += std::to_string(magnitude);
  } else if (point <= 0) {
    text += "0." + std::string(static_cast<size_t>(-point), '0') + digits;
  } else if (point >= count) {
    text += digits + std::string(static_cast<size_t>(point - count), '0') + ".0";
  } else {
    text += digits.substr(0, static_cast<size_t>(point)) + "." +
            digits.substr(static_cast<size_t>(point));
  }
  return text;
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
