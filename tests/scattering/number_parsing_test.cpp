#include "scattering/numbers/number_parsing.h"

#include <cfloat>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "scattering/arithmetic/errors.h"
#include "scattering/arithmetic/same_bits.h"
#include "tests/support/number_formats.h"
#include "tests/support/case_name.h"

namespace veltrano {
namespace {

using namespace test_support;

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
  EXPECT_TRUE(SameBits(*value, c.expected)) << static_cast<double>(*value);
  EXPECT_TRUE(SameBits(ParseNumber(c.text, c.format), c.expected));
}

INSTANTIATE_TEST_SUITE_P(
    Texts, ValidNumberTest,
    testing::Values(
        ValidCase{"Integer", "50", kPointNoGroups, 50.0L},
        ValidCase{"SpacesAround", "   50  ", kPointNoGroups, 50.0L},
        ValidCase{"PlusSign", "+1.5", kPointNoGroups, 1.5L},
        ValidCase{"MinusSign", "-1.5", kPointNoGroups, -1.5L},
        ValidCase{"NoIntegerDigits", ".5", kPointNoGroups, 0.5L},
        ValidCase{"NoFractionDigits", "5.", kPointNoGroups, 5.0L},
        ValidCase{"SeparatorAloneIsZero", ".", kPointNoGroups, 0.0L},
        ValidCase{"SeparatorWithExponentIsZero", " .E5 ", kPointNoGroups, 0.0L},
        ValidCase{"MinusZeroKeepsSign", "-0", kPointNoGroups, -0.0L},
        ValidCase{"BareExponentLetter", "1E", kPointNoGroups, 1.0L},
        ValidCase{"ExponentSignWithoutDigits", "7e+", kPointNoGroups, 7.0L},
        ValidCase{"LowerCaseExponent", "1e-3", kPointNoGroups, 1e-3L},
        ValidCase{"ExponentLeadingZeros", "2.5E0007", kPointNoGroups, 2.5e7L},
        ValidCase{"LeadingAndTrailingZeros", "0001.2500", kPointNoGroups, 1.25L},
        ValidCase{"Tenth", "0.1", kPointNoGroups, 0.1L},
        ValidCase{"ThreeDigitExponent", "1E499", kPointNoGroups, 1e499L},
        ValidCase{"ExponentDigitsStopAt500", "1E500", kPointNoGroups, 1e500L},
        ValidCase{"LongMantissa", "123456789012345678901234567890", kPointNoGroups,
                  123456789012345678901234567890.0L},
        ValidCase{"TieToEvenDown", "18446744073709551617", kPointNoGroups, 18446744073709551616.0L},
        ValidCase{"TieToEvenUp", "18446744073709551619", kPointNoGroups, 18446744073709551620.0L},
        ValidCase{"JustAboveTie", "18446744073709551617.000000000000000000001", kPointNoGroups,
                  18446744073709551618.0L},
        ValidCase{"Largest", "1.18973149535723176502e4932", kPointNoGroups, LDBL_MAX},
        ValidCase{"SmallestNormal", "3.36210314311209350626e-4932", kPointNoGroups, LDBL_MIN},
        ValidCase{"UnderflowToSubnormal", "1E-4950", kPointNoGroups, 1e-4950L},
        ValidCase{"UnderflowToZero", "1E-4999", kPointNoGroups, 0.0L},
        ValidCase{"NegativeUnderflowToZero", "-1E-4999", kPointNoGroups, -0.0L},
        ValidCase{"ZeroWithHugeExponent", "0E4999", kPointNoGroups, 0.0L},
        ValidCase{"CommaDecimal", "1,5", kCommaAndNarrowSpaceGroups, 1.5L},
        ValidCase{"MultiByteDecimal", "-12\u066B25e1", kArabicSeparators, -122.5L},
        ValidCase{"MultiByteDecimalAlone", "\u066B", kArabicSeparators, 0.0L}),
    test_support::CaseName());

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
        InvalidCase{"Empty", "", kPointNoGroups}, InvalidCase{"SpacesOnly", "   ", kPointNoGroups},
        InvalidCase{"SignOnly", "-", kPointNoGroups}, InvalidCase{"PlusOnly", "+", kPointNoGroups},
        InvalidCase{"ExponentOnly", "E", kPointNoGroups},
        InvalidCase{"ExponentWithoutMantissa", "e5", kPointNoGroups},
        InvalidCase{"TwoSigns", "+-1", kPointNoGroups},
        InvalidCase{"TwoExponentSigns", "1E+-1", kPointNoGroups},
        InvalidCase{"SpaceInside", "1 000", kPointNoGroups},
        InvalidCase{"SpaceAfterSign", "- 1", kPointNoGroups},
        InvalidCase{"Tab", "\t1", kPointNoGroups},
        InvalidCase{"TrailingTab", "1\t", kPointNoGroups},
        InvalidCase{"NoBreakSpace", "\u00A01", kPointNoGroups},
        InvalidCase{"OtherDecimalSeparator", "1.5", kCommaAndNarrowSpaceGroups},
        InvalidCase{"GroupSeparator", "1\u202F000,5", kCommaAndNarrowSpaceGroups},
        InvalidCase{"ApostropheGroupSeparator", "1\u2019000", kPointAndApostropheGroups},
        InvalidCase{"TwoSeparators", "1.2.3", kPointNoGroups},
        InvalidCase{"FractionalExponent", "1E5.5", kPointNoGroups},
        InvalidCase{"PartOfMultiByteSeparator", "1\xD9", kArabicSeparators},
        InvalidCase{"Hexadecimal", "0x10", kPointNoGroups},
        InvalidCase{"Infinity", "inf", kPointNoGroups},
        InvalidCase{"NotANumber", "nan", kPointNoGroups},
        InvalidCase{"Overflow", "1.19e4932", kPointNoGroups},
        InvalidCase{"NegativeOverflow", "-1E4999", kPointNoGroups},
        InvalidCase{"DigitsLeftAfterExponent500", "1E5000", kPointNoGroups},
        InvalidCase{"NegativeExponentDigitsLeft", "1E-5000", kPointNoGroups},
        InvalidCase{"LongOverflow", "1" + std::string(5000, '0'), kPointNoGroups}),
    test_support::CaseName());

TEST(NumberParsingTest, ReadsHugeTexts) {
  // A box can hold 32,767 characters; all of them must be read.
  const std::string ninths = "0." + std::string(32765, '1');
  EXPECT_TRUE(SameBits(ParseNumber(ninths, kPointNoGroups), 1.0L / 9.0L));

  const std::string padded =
      std::string(16000, ' ') + "-2.5" + std::string(16000, '0') + "E-1" + std::string(700, ' ');
  EXPECT_TRUE(SameBits(ParseNumber(padded, kPointNoGroups), -0.25L));

  const std::string tinyDigits = "0." + std::string(32000, '0') + "1E4999";
  EXPECT_TRUE(SameBits(ParseNumber(tinyDigits, kPointNoGroups), 0.0L));

  std::string badEnd = std::string(32766, '7') + "x";
  EXPECT_FALSE(TryParseNumber(badEnd, kPointNoGroups).has_value());
}

}  // namespace
}  // namespace veltrano
