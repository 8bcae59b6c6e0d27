// The decimal digit form by 128-bit fixed-point scaling.
//
// |x| = m · 2^E with a 64-bit significand m (top bit set after normalising
// subnormals). With the decimal exponent e estimated from E, the scaled value
// V = |x| · 10^(18-e) should lie in [10^17, 10^18); its nearest integer (ties
// to even) gives the 18 digits.
//
// 10^(18-e) = 10^(28·j) · 10^r with 0 <= r < 28. The table holds 10^(28·j)
// truncated to 128 bits; 10^r is exact in 128 bits. Their product truncated
// to 128 bits, P, satisfies P <= 10^(18-e) < P·(1 + 2^-126). Then m·P is an
// exact 192-bit product and underestimates V by less than V·2^-126 < 2^-66
// (V < 2^60). Reading 64 fraction bits below the binary point loses less
// than another 2^-64, so the true fraction lies in [f, f + 2^-63) where f is
// the fraction read. Outside the two 64-bit fraction values next to 1/2 the
// rounding direction is therefore certain; in that narrow band (exact ties
// and near-ties, rare for measured quantities) the exact slow path decides.
#include "scattering/numbers/decimal_digits.h"

#include <bit>
#include <cfenv>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "scattering/numbers/power_of_ten_table.h"

static_assert(LDBL_MANT_DIG == 64,
              "the decimal digit form is built for the 80-bit extended format");

namespace veltrano {
namespace {

using u64 = std::uint64_t;
// The 128-bit integer of GCC and clang, outside ISO C++.
__extension__ typedef unsigned __int128 u128;

constexpr u64 kTenTo9 = 1'000'000'000ULL;
constexpr u64 kTenTo17 = 100'000'000'000'000'000ULL;
constexpr u64 kTenTo18 = 1'000'000'000'000'000'000ULL;
constexpr int kDigitCount = 18;

struct Significand128 {
  u128 bits;     // top bit set
  int exponent;  // value = bits · 2^exponent
};

// 10^r for r = 0..27, exact, shifted so that the top bit of 128 is set.
constexpr std::array<Significand128, kPowerOfTenStep> MakeSmallPowers() {
  std::array<Significand128, kPowerOfTenStep> powers{};
  u128 power = 1;
  for (int r = 0; r < kPowerOfTenStep; ++r) {
    int shift = 0;
    while (((power << shift) >> 127) == 0) ++shift;
    powers[r] = {power << shift, -shift};
    power *= 10;
  }
  return powers;
}
constexpr std::array<Significand128, kPowerOfTenStep> kSmallPowers = MakeSmallPowers();

// The upper 128 bits of the 256-bit product a·b.
u128 MultiplyHigh128(u128 a, u128 b) {
  const u64 aHigh = static_cast<u64>(a >> 64), aLow = static_cast<u64>(a);
  const u64 bHigh = static_cast<u64>(b >> 64), bLow = static_cast<u64>(b);
  const u128 lowLow = static_cast<u128>(aLow) * bLow;
  const u128 lowHigh = static_cast<u128>(aLow) * bHigh;
  const u128 highLow = static_cast<u128>(aHigh) * bLow;
  const u128 highHigh = static_cast<u128>(aHigh) * bHigh;
  const u128 middle = (lowLow >> 64) + static_cast<u64>(lowHigh) + static_cast<u64>(highLow);
  return highHigh + (lowHigh >> 64) + (highLow >> 64) + (middle >> 64);
}

// 10^p, truncated to 128 bits (relative error below 2^-126).
Significand128 PowerOfTen(int p) {
  const int j = (p >= 0 ? p : p - (kPowerOfTenStep - 1)) / kPowerOfTenStep;  // floor
  const int r = p - j * kPowerOfTenStep;
  const TruncatedPowerOfTen& big = kTruncatedPowersOfTen[j - kPowerOfTenFirstIndex];
  const Significand128& small = kSmallPowers[r];
  u128 bits = MultiplyHigh128((static_cast<u128>(big.high) << 64) | big.low, small.bits);
  int exponent = big.binaryExponent + small.exponent + 128;
  if ((bits >> 127) == 0) {  // the product of two numbers in [2^127, 2^128) lies in [2^254, 2^256)
    bits <<= 1;
    exponent -= 1;
  }
  return {bits, exponent};
}

enum class Scaling { kRounded, kUndecided };

struct ScaledValue {
  Scaling outcome;
  u64 rounded;  // round(|x| · 10^(18-e)), ties to even, when outcome is kRounded
};

// Rounds m · 2^binaryExponent · 10^(18-e) to an integer, or reports that the
// fast arithmetic cannot decide.
ScaledValue ScaleAndRound(u64 significand, int binaryExponent, int decimalExponent) {
  const int p = kDigitCount - decimalExponent;
  if (p < kPowerOfTenFirstIndex * kPowerOfTenStep ||
      p >= (kPowerOfTenLastIndex + 1) * kPowerOfTenStep) {
    return {Scaling::kUndecided, 0};
  }
  const Significand128 power = PowerOfTen(p);
  const u128 lowPart = static_cast<u128>(significand) * static_cast<u64>(power.bits);
  const u128 highPart = static_cast<u128>(significand) * static_cast<u64>(power.bits >> 64);
  const u128 upper = highPart + (lowPart >> 64);         // bits 64..191 of the product
  const int shift = -(binaryExponent + power.exponent);  // binary point of the product
  if (shift < 128 || shift > 190) return {Scaling::kUndecided, 0};
  const u64 integer = static_cast<u64>(upper >> (shift - 64));
  const u64 fraction = static_cast<u64>(upper >> (shift - 128));
  constexpr u64 kHalf = u64{1} << 63;
  if (fraction == kHalf || fraction == kHalf - 1) return {Scaling::kUndecided, 0};
  return {Scaling::kRounded, integer + (fraction > kHalf ? 1 : 0)};
}

void StoreDigits(DecimalDigits& result, u64 scaled) {
  // 10^17 <= scaled < 10^18: two blocks of nine digits.
  u64 blocks[2] = {scaled / kTenTo9, scaled % kTenTo9};
  for (int block = 0; block < 2; ++block) {
    std::uint32_t value = static_cast<std::uint32_t>(blocks[block]);
    for (int i = 8; i >= 0; --i) {
      result.digits[block * 9 + i] = static_cast<char>('0' + value % 10);
      value /= 10;
    }
  }
  int count = kDigitCount;
  while (count > 0 && result.digits[count - 1] == '0') --count;
  result.count = count;
}

// Exact conversion by the C library's printf, which works on the exact
// binary value and rounds ties to even in the default rounding mode.
void ToDecimalDigitsExactly(long double magnitude, DecimalDigits& result) {
  const int savedRounding = std::fegetround();
  if (savedRounding != FE_TONEAREST) std::fesetround(FE_TONEAREST);
  char text[64];
  std::snprintf(text, sizeof text, "%.17Le", magnitude);
  if (savedRounding != FE_TONEAREST) std::fesetround(savedRounding);

  // "d<point>ddddddddddddddddde<sign>ddd"; the point is the C locale's,
  // whatever it is, so skip any non-digit between the digits.
  const char* cursor = text;
  int stored = 0;
  while (*cursor != '\0' && *cursor != 'e' && stored < kDigitCount) {
    if (*cursor >= '0' && *cursor <= '9') result.digits[stored++] = *cursor;
    ++cursor;
  }
  while (*cursor != '\0' && *cursor != 'e') ++cursor;
  const int scientificExponent = (*cursor == 'e') ? std::atoi(cursor + 1) : 0;
  result.exponent = scientificExponent + 1;
  int count = stored;
  while (count > 0 && result.digits[count - 1] == '0') --count;
  result.count = count;
}

}  // namespace

DecimalDigits ToDecimalDigits(long double value) {
  DecimalDigits result;
  unsigned char bytes[sizeof(long double)];
  std::memcpy(bytes, &value, sizeof bytes);
  u64 significand;
  std::memcpy(&significand, bytes, sizeof significand);
  const unsigned signAndExponent =
      static_cast<unsigned>(bytes[8]) | (static_cast<unsigned>(bytes[9]) << 8);
  const int biasedExponent = static_cast<int>(signAndExponent & 0x7FFF);
  if (significand == 0 || biasedExponent == 0x7FFF)
    return result;  // zero; non-finite is no digit form

  result.negative = (signAndExponent & 0x8000) != 0;
  // |x| = significand · 2^binaryExponent; subnormals have the smallest exponent.
  int binaryExponent = (biasedExponent == 0 ? 1 : biasedExponent) - 16383 - 63;
  const int leadingZeros = std::countl_zero(significand);
  significand <<= leadingZeros;
  binaryExponent -= leadingZeros;

  // 2^n <= |x| < 2^(n+1); floor(n·log10 2) by a 41-bit fixed-point constant,
  // exact for every |n| of the extended range.
  const long long n = binaryExponent + 63;
  const int floorLog10 = static_cast<int>((n * 661'971'961'083LL) >> 41);
  int exponent = floorLog10 + 1;

  ScaledValue scaled = ScaleAndRound(significand, binaryExponent, exponent);
  if (scaled.outcome == Scaling::kRounded && scaled.rounded < kTenTo17) {
    exponent -= 1;
    scaled = ScaleAndRound(significand, binaryExponent, exponent);
  } else if (scaled.outcome == Scaling::kRounded && scaled.rounded >= kTenTo18) {
    exponent += 1;
    scaled = ScaleAndRound(significand, binaryExponent, exponent);
  }
  if (scaled.outcome == Scaling::kRounded && scaled.rounded == kTenTo18) {
    scaled.rounded = kTenTo17;  // rounded up to the next power of ten
    exponent += 1;
  }
  if (scaled.outcome != Scaling::kRounded || scaled.rounded < kTenTo17 ||
      scaled.rounded > kTenTo18) {
    ToDecimalDigitsExactly(std::fabs(value), result);
    return result;
  }
  result.exponent = exponent;
  StoreDigits(result, scaled.rounded);
  return result;
}

void RoundDigits(DecimalDigits& digits, int keep) {
  if (digits.count == 0 || keep >= digits.count) return;
  if (keep <= 0) {
    if (keep == 0 && digits.digits[0] >= '5') {
      digits.digits[0] = '1';
      digits.count = 1;
      digits.exponent += 1;
    } else {
      digits = DecimalDigits{};
    }
    return;
  }
  const bool roundUp = digits.digits[keep] >= '5';
  digits.count = keep;
  if (roundUp) {
    int position = keep - 1;
    while (position >= 0 && digits.digits[position] == '9') {
      digits.digits[position] = '0';
      --position;
    }
    if (position < 0) {  // carry out of the first digit
      digits.digits[0] = '1';
      digits.count = 1;
      digits.exponent += 1;
      return;
    }
    digits.digits[position] += 1;
  }
  while (digits.count > 0 && digits.digits[digits.count - 1] == '0') --digits.count;
}

}  // namespace veltrano
