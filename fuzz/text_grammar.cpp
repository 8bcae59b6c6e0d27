#include "fuzz/text_grammar.h"

#include <string>

namespace veltrano::fuzz {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool AllDigits(std::string_view s) {
  for (char c : s)
    if (!IsDigit(c)) return false;
  return true;
}

// Digits from the first non-zero one to the last non-zero one.
size_t SignificantDigits(std::string_view digits) {
  const size_t first = digits.find_first_not_of('0');
  if (first == std::string_view::npos) return 0;
  return digits.find_last_not_of('0') - first + 1;
}

// d[<sep>ddd]E[-]p: at most `maxDigits` digits, no trailing zero after the
// separator, power without leading zeros; the power is returned.
bool IsScientific(std::string_view text, std::string_view sep, size_t maxDigits, long& power) {
  const size_t e = text.find('E');
  if (e == std::string_view::npos) return false;
  std::string_view mantissa = text.substr(0, e);
  std::string_view exponent = text.substr(e + 1);
  if (mantissa.empty() || mantissa[0] < '1' || mantissa[0] > '9') return false;
  std::string_view rest = mantissa.substr(1);
  if (!rest.empty()) {
    if (!rest.starts_with(sep)) return false;
    rest.remove_prefix(sep.size());
    if (rest.empty() || !AllDigits(rest) || rest.back() == '0') return false;
  }
  if (1 + rest.size() > maxDigits) return false;
  const bool negative = exponent.starts_with('-');
  if (negative) exponent.remove_prefix(1);
  if (exponent.empty() || exponent.size() > 5 || !AllDigits(exponent) || exponent[0] == '0')
    return false;
  power = std::stol(std::string(exponent));
  if (negative) power = -power;
  return true;
}

}  // namespace

bool SeparatorsAreClean(std::string_view decimalSeparator, std::string_view groupSeparator) {
  constexpr std::string_view kNumberBytes = "0123456789+-Ee ";
  if (decimalSeparator.empty()) return false;
  if (decimalSeparator.find_first_of(kNumberBytes) != std::string_view::npos) return false;
  if (groupSeparator.find_first_of(kNumberBytes) != std::string_view::npos) return false;
  if (groupSeparator.empty()) return true;
  return decimalSeparator.find(groupSeparator) == std::string_view::npos &&
         groupSeparator.find(decimalSeparator) == std::string_view::npos;
}

bool IsGeneralText(std::string_view text, std::string_view sep) {
  if (text == "0") return true;
  if (text.starts_with('-')) text.remove_prefix(1);
  if (text.find('E') != std::string_view::npos) {
    long power = 0;
    if (!IsScientific(text, sep, 15, power)) return false;
    // Largest extended value 1.19E4932, smallest normal 3.36E-4932.
    return (power >= 15 && power <= 4932) || (power <= -5 && power >= -4932);
  }
  const size_t at = text.find(sep);
  const std::string_view integerPart = text.substr(0, at);
  const std::string_view fraction =
      at == std::string_view::npos ? std::string_view() : text.substr(at + sep.size());
  if (integerPart.empty() || !AllDigits(integerPart) || !AllDigits(fraction)) return false;
  if (at != std::string_view::npos && (fraction.empty() || fraction.back() == '0')) return false;
  if (integerPart == "0") {  // 0.000ddd: exponent -3..0
    const size_t zeros = fraction.find_first_not_of('0');
    return !fraction.empty() && zeros <= 3 && fraction.size() - zeros <= 15;
  }
  if (integerPart[0] == '0') return false;
  return integerPart.size() + fraction.size() <= 15;
}

bool IsGroupedFixedText(std::string_view text, int decimals, std::string_view sep,
                        std::string_view group) {
  const bool negative = text.starts_with('-');
  if (negative) text.remove_prefix(1);
  if (text.find('E') != std::string_view::npos) {
    long power = 0;
    return IsScientific(text, sep, 18, power) && power >= 18 && power <= 4932;
  }
  std::string digits;
  // Integer part: "0", or 1..3 leading digits then groups of exactly three.
  size_t i = 0;
  size_t leading = 0;
  while (i < text.size() && IsDigit(text[i]) && leading < 3) digits += text[i++], ++leading;
  if (leading == 0 || (digits[0] == '0' && (leading > 1 || (i < text.size() && IsDigit(text[i])))))
    return false;
  for (;;) {
    std::string_view rest = text.substr(i);
    if (!group.empty() && rest.starts_with(group) && digits != "0") {
      rest.remove_prefix(group.size());
      if (rest.size() < 3 || !AllDigits(rest.substr(0, 3))) return false;
      digits += rest.substr(0, 3);
      i += group.size() + 3;
    } else if (group.empty() && !rest.empty() && IsDigit(rest[0]) && digits != "0") {
      digits += rest[0];
      ++i;
    } else {
      break;
    }
  }
  const size_t integerDigits = digits.size();
  if (integerDigits > 18) return false;
  std::string_view rest = text.substr(i);
  if (decimals > 0) {
    if (!rest.starts_with(sep)) return false;
    rest.remove_prefix(sep.size());
    if (rest.size() != static_cast<size_t>(decimals) || !AllDigits(rest)) return false;
    digits += rest;
  } else if (!rest.empty()) {
    return false;
  }
  const size_t significant = SignificantDigits(digits);
  if (negative && significant == 0) return false;
  return significant <= 18;
}

}  // namespace veltrano::fuzz
