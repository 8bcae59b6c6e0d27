#include "scattering/number_parsing.h"

#include <cfloat>
#include <cmath>
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "scattering/errors.h"

namespace veltrano {
namespace {

const NumberFormat kPoint{".", ""};
const NumberFormat kCommaNarrowSpace{",", "\u202F"};
const NumberFormat kPointApostrophe{".", "\u2019"};
const NumberFormat kArabicDecimal{"\u066B", "\u066C"};

// Same bits, so that -0 and 0 differ.
bool SameExtended(long double a, long double b) {
  return std::memcmp(&a, &b, 10) == 0;
}

struct ValidCase {
  const char* name;
  std::string text;
  NumberFormat format;
  long double expected;
  friend void PrintTo(const ValidCase& c, std::ostream* os) { *os << c.name; }
};

class ValidNumberTest : public testing::TestWithParam<ValidCase> {};

TEST_P(ValidNumberTest, ReadsTheNearestExtendedValue) {
  const ValidCase& c = GetParam();
  const std::optional<long double> value = TryParseNumber(c.text, c.format);
  ASSERT_TRUE(value.has_value());
  EXPECT_TRUE(SameExtended(*value, c.expected)) << static_cast<double>(*value);
  EXPECT_TRUE(SameExtended(ParseNumber(c.text, c.format), c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ValidNumberTest,
    testing::Values(
        ValidCase{"Integer", "50", kPoint, 50.0L},
        ValidCase{"SpacesAround", "   50  ", kPoint, 50.0L},
        ValidCase{"PlusSign", "+1.5", kPoint, 1.5L},
        ValidCase{"MinusSign", "-1.5", kPoint, -1.5L},
        ValidCase{"NoIntegerDigits", ".5", kPoint, 0.5L},
        ValidCase{"NoFractionDigits", "5.", kPoint, 5.0L},
        ValidCase{"SeparatorAloneIsZero", ".", kPoint, 0.0L},
        ValidCase{"SeparatorWithExponentIsZero", " .E5 ", kPoint, 0.0L},
        ValidCase{"MinusZeroKeepsSign", "-0", kPoint, -0.0L},
        ValidCase{"BareExponentLetter", "1E", kPoint, 1.0L},
        ValidCase{"ExponentSignWithoutDigits", "7e+", kPoint, 7.0L},
        ValidCase{"LowerCaseExponent", "1e-3", kPoint, 1e-3L},
        ValidCase{"ExponentLeadingZeros", "2.5E0007", kPoint, 2.5e7L},
        ValidCase{"LeadingAndTrailingZeros", "0001.2500", kPoint, 1.25L},
        ValidCase{"Tenth", "0.1", kPoint, 0.1L},
        ValidCase{"ThreeDigitExponent", "1E499", kPoint, 1e499L},
        ValidCase{"ExponentDigitsStopAt500", "1E500", kPoint, 1e500L},
        ValidCase{"LongMantissa", "123456789012345678901234567890", kPoint,
                  123456789012345678901234567890.0L},
        ValidCase{"TieToEvenDown", "18446744073709551617", kPoint, 18446744073709551616.0L},
        ValidCase{"TieToEvenUp", "18446744073709551619", kPoint, 18446744073709551620.0L},
        ValidCase{"JustAboveTie", "18446744073709551617.000000000000000000001", kPoint,
                  18446744073709551618.0L},
        ValidCase{"Largest", "1.18973149535723176502e4932", kPoint, LDBL_MAX},
        ValidCase{"SmallestNormal", "3.36210314311209350626e-4932", kPoint, LDBL_MIN},
        ValidCase{"UnderflowToSubnormal", "1E-4950", kPoint, 1e-4950L},
        ValidCase{"UnderflowToZero", "1E-4999", kPoint, 0.0L},
        ValidCase{"NegativeUnderflowToZero", "-1E-4999", kPoint, -0.0L},
        ValidCase{"ZeroWithHugeExponent", "0E4999", kPoint, 0.0L},
        ValidCase{"CommaDecimal", "1,5", kCommaNarrowSpace, 1.5L},
        ValidCase{"MultiByteDecimal", "-12\u066B25e1", kArabicDecimal, -122.5L},
        ValidCase{"MultiByteDecimalAlone", "\u066B", kArabicDecimal, 0.0L}),
    [](const testing::TestParamInfo<ValidCase>& info) { return std::string(info.param.name); });

struct InvalidCase {
  const char* name;
  std::string text;
  NumberFormat format;
  friend void PrintTo(const InvalidCase& c, std::ostream* os) { *os << c.name; }
};

class InvalidNumberTest : public testing::TestWithParam<InvalidCase> {};

TEST_P(InvalidNumberTest, FailsWithTheWholeTextInTheMessage) {
  const InvalidCase& c = GetParam();
  EXPECT_FALSE(TryParseNumber(c.text, c.format).has_value());
  try {
    ParseNumber(c.text, c.format);
    ADD_FAILURE() << "no EConvertError";
  } catch (const EConvertError& error) {
    EXPECT_EQ(error.Message(), "'" + c.text + "' is not a valid floating point value");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, InvalidNumberTest,
    testing::Values(
        InvalidCase{"Empty", "", kPoint},
        InvalidCase{"SpacesOnly", "   ", kPoint},
        InvalidCase{"SignOnly", "-", kPoint},
        InvalidCase{"PlusOnly", "+", kPoint},
        InvalidCase{"ExponentOnly", "E", kPoint},
        InvalidCase{"ExponentWithoutMantissa", "e5", kPoint},
        InvalidCase{"TwoSigns", "+-1", kPoint},
        InvalidCase{"TwoExponentSigns", "1E+-1", kPoint},
        InvalidCase{"SpaceInside", "1 000", kPoint},
        InvalidCase{"SpaceAfterSign", "- 1", kPoint},
        InvalidCase{"Tab", "\t1", kPoint},
        InvalidCase{"TrailingTab", "1\t", kPoint},
        InvalidCase{"NoBreakSpace", "\u00A01", kPoint},
        InvalidCase{"OtherDecimalSeparator", "1.5", kCommaNarrowSpace},
        InvalidCase{"GroupSeparator", "1\u202F000,5", kCommaNarrowSpace},
        InvalidCase{"ApostropheGroupSeparator", "1\u2019000", kPointApostrophe},
        InvalidCase{"TwoSeparators", "1.2.3", kPoint},
        InvalidCase{"FractionalExponent", "1E5.5", kPoint},
        InvalidCase{"PartOfMultiByteSeparator", "1\xD9", kArabicDecimal},
        InvalidCase{"Hexadecimal", "0x10", kPoint},
        InvalidCase{"Infinity", "inf", kPoint},
        InvalidCase{"NotANumber", "nan", kPoint},
        InvalidCase{"Overflow", "1.19e4932", kPoint},
        InvalidCase{"NegativeOverflow", "-1E4999", kPoint},
        InvalidCase{"DigitsLeftAfterExponent500", "1E5000", kPoint},
        InvalidCase{"NegativeExponentDigitsLeft", "1E-5000", kPoint},
        InvalidCase{"LongOverflow", "1" + std::string(5000, '0'), kPoint}),
    [](const testing::TestParamInfo<InvalidCase>& info) { return std::string(info.param.name); });

TEST(NumberParsingTest, ReadsHugeTexts) {
  // A box can hold 32,767 characters; all of them must be read.
  const std::string ninths = "0." + std::string(32765, '1');
  EXPECT_TRUE(SameExtended(ParseNumber(ninths, kPoint), 1.0L / 9.0L));

  const std::string padded = std::string(16000, ' ') + "-2.5" + std::string(16000, '0') + "E-1" +
                             std::string(700, ' ');
  EXPECT_TRUE(SameExtended(ParseNumber(padded, kPoint), -0.25L));

  const std::string tinyDigits = "0." + std::string(32000, '0') + "1E4999";
  EXPECT_TRUE(SameExtended(ParseNumber(tinyDigits, kPoint), 0.0L));

  std::string badEnd = std::string(32766, '7') + "x";
  EXPECT_FALSE(TryParseNumber(badEnd, kPoint).has_value());
}

}  // namespace
}  // namespace veltrano
