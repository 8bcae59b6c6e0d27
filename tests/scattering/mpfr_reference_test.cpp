// The product's number texts and parsing against the independent MPFR
// implementation, over random extended values and random decimal texts.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>

#include <gtest/gtest.h>

#include "scattering/numbers/decimal_digits.h"
#include "scattering/numbers/number_parsing.h"
#include "scattering/numbers/number_text.h"
#include "scattering/numbers/power_of_ten_table.h"
#include "scattering/arithmetic/same_bits.h"
#include "tests/support/mpfr_reference.h"

namespace veltrano {
namespace {

namespace ref = mpfr_reference;

constexpr long kValues = 1'000'000;

long double FromBits(std::uint64_t significand, unsigned signAndExponent) {
  unsigned char bytes[sizeof(long double)] = {};
  std::memcpy(bytes, &significand, 8);
  bytes[8] = static_cast<unsigned char>(signAndExponent);
  bytes[9] = static_cast<unsigned char>(signAndExponent >> 8);
  long double value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

// Random finite extended values: raw bit patterns (normal, subnormal and
// both zeros), and values next to the places where rounding is decided:
// powers of ten, 18- and 15-digit halves and halves at the eighth decimal.
class ValueSource {
 public:
  explicit ValueSource(std::uint64_t seed) : random_(seed) {}

  long double Next() {
    switch (random_() % 9) {
      case 0:
      case 1:
      case 2:
        return RandomBits();
      case 3:
        return Near("1e" + std::to_string(Uniform(-4951, 4932)));
      case 4:
        return Near(Digits(17) + "5e" + std::to_string(Uniform(-4950, 4914)));
      case 5:
        return Near(Digits(14) + "5e" + std::to_string(Uniform(-40, 40)));
      case 6:
        return Near(Digits(Uniform(1, 10)) + "." + Digits(7) + "5");
      case 7:
        return NineteenDigitTie();
      default:
        return Near("999999999999999999" + std::string(random_() % 2 ? "5" : "4") + "e" +
                    std::to_string(Uniform(-4950, 4913)));
    }
  }

 private:
  long Uniform(long low, long high) {
    return std::uniform_int_distribution<long>(low, high)(random_);
  }

  std::string Digits(long count) {
    std::string digits(static_cast<size_t>(count), '0');
    digits[0] = static_cast<char>('1' + random_() % 9);
    for (long i = 1; i < count; ++i) digits[i] = static_cast<char>('0' + random_() % 10);
    return digits;
  }

  long double RandomBits() {
    const unsigned sign = (random_() % 2) << 15;
    const unsigned kind = random_() % 64;
    std::uint64_t significand = random_();
    if (kind == 0) return FromBits(0, sign);                                   // zero
    if (kind < 4) return FromBits(significand >> (1 + random_() % 63), sign);  // subnormal
    const unsigned exponent = 1 + static_cast<unsigned>(random_() % 0x7FFE);
    return FromBits(significand | (std::uint64_t{1} << 63), sign | exponent);
  }

  // K / 2^j is exactly the decimal K·5^j × 10^-j; with K odd and K·5^j of 19
  // digits its 18-digit form is an exact tie.
  long double NineteenDigitTie() {
    const int j = static_cast<int>(Uniform(1, 27));
    __extension__ typedef unsigned __int128 u128;  // GCC and clang, outside ISO C++
    u128 power = 1;
    for (int i = 0; i < j; ++i) power *= 5;
    const auto low =
        static_cast<std::uint64_t>((u128{1'000'000'000'000'000'000ULL} + power - 1) / power);
    const auto high = static_cast<std::uint64_t>(u128{10'000'000'000'000'000'000ULL} / power);
    std::uint64_t k = std::uniform_int_distribution<std::uint64_t>(low, high)(random_) | 1;
    if (k > high) k -= 2;
    const long double value = std::ldexp(static_cast<long double>(k), -j);
    return random_() % 2 ? -value : value;
  }

  // The value nearest to the decimal, or one of its close neighbours.
  long double Near(const std::string& decimal) {
    long double value = ref::NearestExtended(decimal).value_or(0.0L);
    const int steps = static_cast<int>(random_() % 5) - 2;
    for (int i = 0; i < steps; ++i) value = std::nextafterl(value, HUGE_VALL);
    for (int i = 0; i > steps; --i) value = std::nextafterl(value, -HUGE_VALL);
    if (std::isinf(value)) value = 0.0L;
    return random_() % 2 ? -value : value;
  }

  std::mt19937_64 random_;
};

std::string Describe(long double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.20Le", value);
  return text;
}

TEST(MpfrReferenceTest, EveryPowerOfTenTableEntryIsTheTruncatedPower) {
  for (int i = 0; i < kPowerOfTenCount; ++i) {
    const long power = static_cast<long>(kPowerOfTenStep) * (kPowerOfTenFirstIndex + i);
    const ref::Truncated128 expected = ref::TruncatedPowerOfTen(power);
    const TruncatedPowerOfTen& entry = kTruncatedPowersOfTen[i];
    EXPECT_EQ(entry.high, expected.high) << "10^" << power;
    EXPECT_EQ(entry.low, expected.low) << "10^" << power;
    EXPECT_EQ(entry.binaryExponent, expected.binaryExponent) << "10^" << power;
  }
}

TEST(MpfrReferenceTest, ReferenceBreaksDigitTiesToEven) {
  // Guards the reference itself on values whose 19th digit is an exact 5.
  EXPECT_EQ(ref::DecimalDigitsOf(1000000000000000005.0L).digits, "1");
  EXPECT_EQ(ref::DecimalDigitsOf(1000000000000000015.0L).digits, "100000000000000002");
}

TEST(MpfrReferenceTest, NumberTextsAgreeOverAMillionValues) {
  ValueSource source(20240611);
  const NumberFormat point{".", ","};
  const NumberFormat multiByte{"\u066B", "\u202F"};
  long checked = 0, failures = 0;
  // A million values take a few seconds (under a minute with the sanitizers).
  for (; checked < kValues; ++checked) {
    const long double value = source.Next();
    const NumberFormat& format = checked % 5 == 0 ? multiByte : point;

    const DecimalDigits digits = ToDecimalDigits(value);
    const ref::Digits expected = ref::DecimalDigitsOf(value);
    const bool sameDigits = std::string(digits.View()) == expected.digits &&
                            digits.exponent == expected.exponent &&
                            digits.negative == expected.negative;
    const std::string general = GeneralText(value, format);
    const std::string expectedGeneral = ref::GeneralText(value, format.decimalSeparator);
    const std::string grouped = GroupedFixedText(value, 8, format);
    const std::string expectedGrouped =
        ref::GroupedFixedText(value, 8, format.decimalSeparator, format.groupSeparator);
    if (!sameDigits || general != expectedGeneral || grouped != expectedGrouped) {
      ++failures;
      ADD_FAILURE() << Describe(value) << ": digits " << digits.View() << "e" << digits.exponent
                    << " vs " << expected.digits << "e" << expected.exponent << "; general "
                    << general << " vs " << expectedGeneral << "; grouped " << grouped << " vs "
                    << expectedGrouped;
      if (failures > 20) break;
    }
  }
}

TEST(MpfrReferenceTest, ParsingAgreesOverRandomTexts) {
  std::mt19937_64 random(77);
  const NumberFormat formats[] = {{".", ""}, {",", "\u202F"}, {"\u066B", ""}};
  auto digitRun = [&](int maximum) {
    std::string run(random() % (maximum + 1), '0');
    for (char& c : run) c = static_cast<char>('0' + random() % 10);
    return run;
  };
  long failures = 0;
  for (int n = 0; n < 200'000 && failures < 20; ++n) {
    const NumberFormat& format = formats[n % 3];
    const std::string sign = random() % 3 == 0 ? "-" : (random() % 2 ? "+" : "");
    std::string integerPart = digitRun(n % 4 == 0 ? 40 : 20);
    std::string fraction = digitRun(n % 4 == 1 ? 40 : 20);
    const bool withSeparator = random() % 4 != 0;
    if (integerPart.empty() && !withSeparator) integerPart = "0";
    if (!withSeparator) fraction.clear();
    const long exponent = n % 8 == 0 ? static_cast<long>(random() % 9999) - 4999
                                     : static_cast<long>(random() % 121) - 60;
    const bool withExponent = exponent != 0 || random() % 2;

    std::string text = std::string(random() % 3, ' ') + sign + integerPart;
    if (withSeparator) text += format.decimalSeparator + fraction;
    if (withExponent) text += (random() % 2 ? "E" : "e") + std::to_string(exponent);
    text += std::string(random() % 3, ' ');
    const std::string plain = (sign == "-" ? "-0" : "0") + integerPart + "." + fraction + "0e" +
                              std::to_string(withExponent ? exponent : 0);

    const std::optional<long double> parsed = TryParseNumber(text, format);
    const std::optional<long double> expected = ref::NearestExtended(plain);
    const bool agree =
        parsed.has_value() == expected.has_value() && (!parsed || SameBits(*parsed, *expected));
    if (!agree) {
      ++failures;
      ADD_FAILURE() << "'" << text << "': " << (parsed ? Describe(*parsed) : "fails") << " vs "
                    << (expected ? Describe(*expected) : "fails");
    }
  }
}

TEST(MpfrReferenceTest, ParsingAgreesNextToHalfwayPoints) {
  // Decimal texts at, just above and just below the exact midpoint of two
  // neighbouring extended values: ties to even and the digits far beyond
  // the 19th decide.
  ValueSource source(99);
  const NumberFormat point{".", ""};
  long failures = 0;
  for (int n = 0; n < 50'000 && failures < 20; ++n) {
    long double low = std::fabs(source.Next());
    if (!(low >= 1e-30L && low <= 1e30L)) low = 1.0L + n;
    const std::string mid = ref::MidpointText(low);  // "0.<digits>e<exponent>", last digit 5
    const size_t lastDigit = mid.find('e') - 1;
    std::string above = mid, below = mid;
    above.insert(lastDigit + 1, "0000001");
    below[lastDigit] = '4';
    below.insert(lastDigit + 1, "9999999");
    for (const std::string& text : {mid, above, below}) {
      const std::optional<long double> parsed = TryParseNumber(text, point);
      const std::optional<long double> expected = ref::NearestExtended(text);
      if (!parsed || !expected || !SameBits(*parsed, *expected)) {
        ++failures;
        ADD_FAILURE() << "'" << text << "': " << (parsed ? Describe(*parsed) : "fails") << " vs "
                      << (expected ? Describe(*expected) : "fails");
      }
    }
  }
}

}  // namespace
}  // namespace veltrano
