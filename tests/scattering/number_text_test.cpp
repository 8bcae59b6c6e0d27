#include "scattering/numbers/number_text.h"
#include "tests/support/number_formats.h"
#include "tests/support/case_name.h"

#include <cfloat>
#include <string>

#include <gtest/gtest.h>

namespace veltrano {
namespace {

using namespace test_support;

struct GeneralCase {
  const char* name;
  long double value;
  NumberFormat format;
  const char* expected;
  friend void PrintTo(const GeneralCase& c, std::ostream* os) { *os << c.name; }
};

class GeneralTextTest : public testing::TestWithParam<GeneralCase> {};

TEST_P(GeneralTextTest, WritesFifteenDigitsInFixedOrScientificNotation) {
  const GeneralCase& c = GetParam();
  EXPECT_EQ(GeneralText(c.value, c.format), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Values, GeneralTextTest,
    testing::Values(
        GeneralCase{"Half", 0.5L, kPointAndCommaGroups, "0.5"},
        GeneralCase{"Integer", 100.0L, kPointAndCommaGroups, "100"},
        GeneralCase{"MixedNoGrouping", 1234.5L, kPointAndCommaGroups, "1234.5"},
        GeneralCase{"OneThirdFifteenDigits", 1.0L / 3.0L, kPointAndCommaGroups,
                    "0.333333333333333"},
        GeneralCase{"TwoThirdsRoundsUp", 2.0L / 3.0L, kPointAndCommaGroups, "0.666666666666667"},
        GeneralCase{"TenthExactInEighteenDigits", 0.1L, kPointAndCommaGroups, "0.1"},
        GeneralCase{"ExponentMinusThreeIsFixed", 1e-4L, kPointAndCommaGroups, "0.0001"},
        GeneralCase{"ExponentMinusFourIsScientific", 1e-5L, kPointAndCommaGroups, "1E-5"},
        GeneralCase{"ThousandthFixed", 0.001L, kPointAndCommaGroups, "0.001"},
        GeneralCase{"CarryIntoFixedRange", 0.0000999999999999999995L, kPointAndCommaGroups,
                    "0.0001"},
        GeneralCase{"FifteenDigitWholeNumber", 123456789012345.0L, kPointAndCommaGroups,
                    "123456789012345"},
        GeneralCase{"LargestFixed", 999999999999999.0L, kPointAndCommaGroups, "999999999999999"},
        GeneralCase{"TenToFifteenIsScientific", 1e15L, kPointAndCommaGroups, "1E15"},
        GeneralCase{"CarryOutOfFixedRange", 999999999999999.5L, kPointAndCommaGroups, "1E15"},
        GeneralCase{"SixteenNinesRoundUp", 9999999999999999.0L, kPointAndCommaGroups, "1E16"},
        GeneralCase{"CarryToTen", 9.999999999999995L, kPointAndCommaGroups, "10"},
        GeneralCase{"CarryToOne", 0.99999999999999995L, kPointAndCommaGroups, "1"},
        GeneralCase{"NegativeScientific", -2.5e-7L, kPointAndCommaGroups, "-2.5E-7"},
        GeneralCase{"NegativeFixed", -12.75L, kPointAndCommaGroups, "-12.75"},
        GeneralCase{"LargeExponentHasNoPlus", 1e100L, kPointAndCommaGroups, "1E100"},
        GeneralCase{"SmallScientificFraction", 1.5e-300L, kPointAndCommaGroups, "1.5E-300"},
        GeneralCase{"ZeroIsZero", 0.0L, kPointAndCommaGroups, "0"},
        GeneralCase{"NegativeZeroHasNoSign", -0.0L, kPointAndCommaGroups, "0"},
        GeneralCase{"SmallestNormalShown", LDBL_MIN, kPointAndCommaGroups,
                    "3.36210314311209E-4932"},
        GeneralCase{"LargestSubnormalIsZero", LDBL_MIN - LDBL_TRUE_MIN, kPointAndCommaGroups, "0"},
        GeneralCase{"SmallestSubnormalIsZero", LDBL_TRUE_MIN, kPointAndCommaGroups, "0"},
        GeneralCase{"NegativeSubnormalIsZero", -LDBL_TRUE_MIN, kPointAndCommaGroups, "0"},
        GeneralCase{"Largest", LDBL_MAX, kPointAndCommaGroups, "1.18973149535723E4932"},
        GeneralCase{"LargestNegative", -LDBL_MAX, kPointAndCommaGroups, "-1.18973149535723E4932"},
        GeneralCase{"CommaSeparator", -1234.5L, kCommaAndNarrowSpaceGroups, "-1234,5"},
        GeneralCase{"MultiByteSeparatorFixed", 0.5L, kArabicSeparators, "0\u066B5"},
        GeneralCase{"MultiByteSeparatorScientific", 1.5e20L, kArabicSeparators, "1\u066B5E20"}),
    test_support::CaseName());

struct GroupedCase {
  const char* name;
  long double value;
  int decimals;
  NumberFormat format;
  const char* expected;
  friend void PrintTo(const GroupedCase& c, std::ostream* os) { *os << c.name; }
};

class GroupedFixedTextTest : public testing::TestWithParam<GroupedCase> {};

TEST_P(GroupedFixedTextTest, WritesGroupedIntegerAndFixedDecimals) {
  const GroupedCase& c = GetParam();
  EXPECT_EQ(GroupedFixedText(c.value, c.decimals, c.format), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Values, GroupedFixedTextTest,
    testing::Values(
        GroupedCase{"Zero", 0.0L, 8, kPointAndCommaGroups, "0.00000000"},
        GroupedCase{"NegativeZeroHasNoSign", -0.0L, 8, kPointAndCommaGroups, "0.00000000"},
        GroupedCase{"RoundsToZeroWithoutSign", -4e-9L, 8, kPointAndCommaGroups, "0.00000000"},
        GroupedCase{"SubnormalRoundsToZero", -LDBL_TRUE_MIN, 8, kPointAndCommaGroups, "0.00000000"},
        GroupedCase{"HalfOfLastPlaceGivesOneUnit", -5e-9L, 8, kPointAndCommaGroups, "-0.00000001"},
        GroupedCase{"HalfAtEighthDecimalAwayFromZero", 0.123456785L, 8, kPointAndCommaGroups,
                    "0.12345679"},
        GroupedCase{"HalfAfterEvenDigitStillUp", 0.123456775L, 8, kPointAndCommaGroups,
                    "0.12345678"},
        GroupedCase{"NegativeHalf", -0.123456785L, 8, kPointAndCommaGroups, "-0.12345679"},
        GroupedCase{"BelowOneGroupsNothing", 0.5L, 8, kPointAndCommaGroups, "0.50000000"},
        GroupedCase{"ThreeDigitsNoSeparator", 100.0L, 8, kPointAndCommaGroups, "100.00000000"},
        GroupedCase{"FourDigitsOneSeparator", 1000.0L, 8, kPointAndCommaGroups, "1,000.00000000"},
        GroupedCase{"Millions", 1234567.891234567L, 8, kPointAndCommaGroups, "1,234,567.89123457"},
        GroupedCase{"NegativeGrouped", -1234.5L, 8, kPointAndCommaGroups, "-1,234.50000000"},
        GroupedCase{"CarryAddsAGroup", 999999.999999995L, 8, kPointAndCommaGroups,
                    "1,000,000.00000000"},
        GroupedCase{"EighteenDigitsThenZeros", 123456789012.123456789L, 8, kPointAndCommaGroups,
                    "123,456,789,012.12345700"},
        GroupedCase{"EighteenIntegerDigits", 999999999999999999.0L, 8, kPointAndCommaGroups,
                    "999,999,999,999,999,999.00000000"},
        GroupedCase{"EmptyGroupSeparator", 1234567.0L, 8, kPointNoGroups, "1234567.00000000"},
        GroupedCase{"MultiByteGroupCommaDecimal", 1234567.5L, 8, kCommaAndNarrowSpaceGroups,
                    "1\u202F234\u202F567,50000000"},
        GroupedCase{"ApostropheGroup", -9876543.25L, 8, kPointAndApostropheGroups,
                    "-9\u2019876\u2019543.25000000"},
        GroupedCase{"MultiByteDecimal", 1234.5L, 8, kArabicSeparators, "1\u066C234\u066B50000000"},
        GroupedCase{"NineteenDigitsFallBackToScientific", 1e18L, 8, kPointAndCommaGroups, "1E18"},
        GroupedCase{"TieRoundsUpToNineteenDigits", 999999999999999999.625L, 8, kPointAndCommaGroups,
                    "1E18"},
        GroupedCase{"ScientificFallbackHasNoGroups", 1.5e20L, 8, kPointAndCommaGroups, "1.5E20"},
        GroupedCase{"ScientificKeepsEighteenDigits", -123456789012345678901.0L, 8,
                    kPointAndCommaGroups, "-1.23456789012345679E20"},
        GroupedCase{"ScientificUsesDecimalSeparator", 1.5e20L, 8, kCommaAndNarrowSpaceGroups,
                    "1,5E20"},
        GroupedCase{"Largest", LDBL_MAX, 8, kPointAndCommaGroups, "1.18973149535723177E4932"},
        GroupedCase{"TwoDecimals", 2.675L, 2, kPointAndCommaGroups, "2.68"},
        GroupedCase{"NoDecimalsNoSeparator", 2.5L, 0, kPointAndCommaGroups, "3"}),
    test_support::CaseName());

}  // namespace
}  // namespace veltrano
