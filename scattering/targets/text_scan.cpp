#include "scattering/targets/text_scan.h"

#include <array>
#include <charconv>
#include <cmath>

namespace veltrano::targets {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

using Mantissa = ExactDecimal::Mantissa;
// 10^30 bounds every mantissa: products of two stay below 2^127.
constexpr int kMaximumDigits = 30;
constexpr int kMaximumScale = 30;

Mantissa PowerOfTen(int exponent) {
  Mantissa power = 1;
  for (int i = 0; i < exponent; ++i) power *= 10;
  return power;
}

const Mantissa kMantissaLimit = PowerOfTen(kMaximumDigits);

// 10^n as a long double: exact up to 10^27 (5^27 < 2^64), and then the
// nearest by repeated multiplication, for 0 <= n <= kMaximumScale.
long double PowerOfTenExtended(int n) {
  static const std::array<long double, kMaximumScale + 1> kPowers = [] {
    std::array<long double, kMaximumScale + 1> powers{};
    powers[0] = 1.0L;
    for (size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10.0L;
    return powers;
  }();
  return kPowers[static_cast<size_t>(n)];
}

// Drops trailing decimal zeros, so equal values have one representation.
ExactDecimal Normalized(ExactDecimal value) {
  while (value.scale > 0 && value.mantissa % 10 == 0) {
    value.mantissa /= 10;
    --value.scale;
  }
  return value;
}

}  // namespace

std::vector<Word> SplitWords(std::string_view text) {
  std::vector<Word> words;
  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == ' ' || text[i] == '\t') {
      ++i;
      continue;
    }
    const size_t start = i;
    while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
    words.push_back({text.substr(start, i - start), start});
  }
  return words;
}

int CharacterColumn(std::string_view text, size_t offset) {
  int column = 1;
  for (size_t i = 0; i < offset && i < text.size(); ++i)
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++column;
  return column;
}

size_t NumberPrefixLength(std::string_view text) {
  size_t i = 0;
  size_t digits = 0;
  while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return 0;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    size_t j = i + 1;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
    const size_t exponentStart = j;
    while (j < text.size() && IsDigit(text[j])) ++j;
    if (j > exponentStart) i = j;
  }
  return i;
}

std::optional<double> ParseDecimal(std::string_view text) {
  if (text.empty() || NumberPrefixLength(text) != text.size()) return std::nullopt;
  double value = 0.0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
    return std::nullopt;
  return value;
}

std::string LowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

bool IsOneOfNames(std::string_view names, std::string_view name) {
  while (!names.empty()) {
    const size_t bar = names.find('|');
    if (names.substr(0, bar) == name) return true;
    names = bar == std::string_view::npos ? std::string_view() : names.substr(bar + 1);
  }
  return false;
}

std::optional<ExactDecimal> ExactDecimal::Parse(std::string_view text) {
  if (text.empty() || NumberPrefixLength(text) != text.size()) return std::nullopt;
  ExactDecimal value;
  int digits = 0;
  size_t i = 0;
  bool afterPoint = false;
  for (; i < text.size() && text[i] != 'e' && text[i] != 'E'; ++i) {
    if (text[i] == '.') {
      afterPoint = true;
      continue;
    }
    if (value.mantissa == 0 && text[i] == '0') {
      if (afterPoint) ++value.scale;
      continue;
    }
    if (++digits > kMaximumDigits) return std::nullopt;
    value.mantissa = value.mantissa * 10 + (text[i] - '0');
    if (afterPoint) ++value.scale;
  }
  if (i < text.size()) {
    ++i;
    bool negative = false;
    if (text[i] == '+' || text[i] == '-') negative = text[i++] == '-';
    int exponent = 0;
    for (; i < text.size(); ++i) {
      exponent = exponent * 10 + (text[i] - '0');
      if (exponent > 2 * kMaximumScale) return std::nullopt;
    }
    value.scale += negative ? exponent : -exponent;
  }
  if (value.mantissa == 0) return ExactDecimal{};
  for (; value.scale < 0; ++value.scale) {
    if (++digits > kMaximumDigits) return std::nullopt;
    value.mantissa *= 10;
  }
  value = Normalized(value);
  if (value.scale > kMaximumScale) return std::nullopt;
  return value;
}

std::optional<ExactDecimal> ExactDecimal::Plus(const ExactDecimal& other) const {
  ExactDecimal a = *this;
  ExactDecimal b = other;
  if (a.scale < b.scale) std::swap(a, b);
  Mantissa aligned = 0;
  if (__builtin_mul_overflow(b.mantissa, PowerOfTen(a.scale - b.scale), &aligned))
    return std::nullopt;
  ExactDecimal sum{0, a.scale};
  if (__builtin_add_overflow(a.mantissa, aligned, &sum.mantissa)) return std::nullopt;
  if (sum.mantissa >= kMantissaLimit || sum.mantissa <= -kMantissaLimit) return std::nullopt;
  return Normalized(sum);
}

std::optional<ExactDecimal> ExactDecimal::Times(const ExactDecimal& other) const {
  Mantissa raw = 0;
  if (__builtin_mul_overflow(mantissa, other.mantissa, &raw)) return std::nullopt;
  const ExactDecimal product = Normalized({raw, scale + other.scale});
  if (product.mantissa >= kMantissaLimit || product.mantissa <= -kMantissaLimit ||
      product.scale > kMaximumScale)
    return std::nullopt;
  return product;
}

long double ExactDecimal::Value() const {
  // The mantissa has at most 30 digits and 10^scale (scale ≤ 30) is a long
  // double near enough: the quotient is the same for the same decimal.
  const long double high = static_cast<long double>(
      static_cast<unsigned long long>((mantissa < 0 ? -mantissa : mantissa) >> 64));
  const long double low = static_cast<long double>(static_cast<unsigned long long>(
      (mantissa < 0 ? -mantissa : mantissa) & ~static_cast<unsigned long long>(0)));
  long double magnitude = high * 18446744073709551616.0L + low;
  long double value = magnitude / PowerOfTenExtended(scale);
  return mantissa < 0 ? -value : value;
}

}  // namespace veltrano::targets
