#include "scattering/numbers/decimal_digits.h"
#include "tests/support/case_name.h"

#include <cfloat>
#include <cmath>
#include <string>

#include <gtest/gtest.h>

namespace veltrano {
namespace {

struct DigitFormCase {
  const char* name;
  long double value;
  const char* digits;
  int exponent;
  bool negative;
  friend void PrintTo(const DigitFormCase& c, std::ostream* os) { *os << c.name; }
};

class DecimalDigitFormTest : public testing::TestWithParam<DigitFormCase> {};

TEST_P(DecimalDigitFormTest, GivesEighteenDigitsRoundedToEven) {
  const DigitFormCase& c = GetParam();
  const DecimalDigits form = ToDecimalDigits(c.value);
  EXPECT_EQ(std::string(form.View()), c.digits);
  EXPECT_EQ(form.exponent, c.exponent);
  EXPECT_EQ(form.negative, c.negative);
}

INSTANTIATE_TEST_SUITE_P(
    Values, DecimalDigitFormTest,
    testing::Values(
        DigitFormCase{"One", 1.0L, "1", 1, false}, DigitFormCase{"Zero", 0.0L, "", 0, false},
        DigitFormCase{"NegativeZeroHasNoSign", -0.0L, "", 0, false},
        DigitFormCase{"NegativeSmall", -2.5e-7L, "25", -6, true},
        DigitFormCase{"TenthBinaryErrorBelowEighteenDigits", 0.1L, "1", 0, false},
        DigitFormCase{"OneThird", 1.0L / 3.0L, "333333333333333333", 0, false},
        DigitFormCase{"TwoThirdsRoundsUp", 2.0L / 3.0L, "666666666666666667", 0, false},
        DigitFormCase{"PowerOfTenAboveTheFastTable", 1e20L, "1", 21, false},
        DigitFormCase{"NineteenDigitTieToEvenDown", 1000000000000000005.0L, "1", 19, false},
        DigitFormCase{"NineteenDigitTieToEvenUp", 1000000000000000015.0L, "100000000000000002", 19,
                      false},
        DigitFormCase{"NineteenDigitTieToEvenStays", 1000000000000000025.0L, "100000000000000002",
                      19, false},
        DigitFormCase{"HalfTieOddCarriesToNextPower", 999999999999999999.5L, "1", 19, false},
        DigitFormCase{"HalfTieEvenStays", 999999999999999998.5L, "999999999999999998", 18, false},
        DigitFormCase{"AboveHalfCarriesToNextPower", 999999999999999999.625L, "1", 19, false},
        DigitFormCase{"NearlyTen", 9.999999999999995L, "9999999999999995", 1, false},
        DigitFormCase{"NearlyOne", 0.99999999999999995L, "99999999999999995", 0, false},
        DigitFormCase{"SmallestNormal", LDBL_MIN, "336210314311209351", -4931, false},
        DigitFormCase{"SmallestSubnormal", LDBL_TRUE_MIN, "36451995318824746", -4950, false},
        DigitFormCase{"TwiceSmallestSubnormal", 2 * LDBL_TRUE_MIN, "729039906376494921", -4950,
                      false},
        DigitFormCase{"Largest", LDBL_MAX, "118973149535723177", 4933, false},
        DigitFormCase{"LargestNegative", -LDBL_MAX, "118973149535723177", 4933, true}),
    test_support::CaseName());

struct RoundCase {
  const char* name;
  const char* digits;
  int exponent;
  bool negative;
  int keep;
  const char* expectedDigits;
  int expectedExponent;
  bool expectedNegative;
  friend void PrintTo(const RoundCase& c, std::ostream* os) { *os << c.name; }
};

DecimalDigits MakeDigits(const char* digits, int exponent, bool negative) {
  DecimalDigits form;
  form.negative = negative;
  form.exponent = exponent;
  form.count = static_cast<int>(std::string(digits).size());
  for (int i = 0; i < form.count; ++i) form.digits[i] = digits[i];
  return form;
}

class RoundDigitsTest : public testing::TestWithParam<RoundCase> {};

TEST_P(RoundDigitsTest, RoundsHalvesAwayFromZero) {
  const RoundCase& c = GetParam();
  DecimalDigits form = MakeDigits(c.digits, c.exponent, c.negative);
  RoundDigits(form, c.keep);
  EXPECT_EQ(std::string(form.View()), c.expectedDigits);
  EXPECT_EQ(form.exponent, c.expectedExponent);
  EXPECT_EQ(form.negative, c.expectedNegative);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RoundDigitsTest,
    testing::Values(RoundCase{"FifteenOfEighteen", "123456789012345678", 3, false, 15,
                              "123456789012346", 3, false},
                    RoundCase{"HalfGoesUpNotToEven", "125", 1, false, 2, "13", 1, false},
                    RoundCase{"BelowHalfGoesDown", "1249", 1, false, 2, "12", 1, false},
                    RoundCase{"OnlyTheNextDigitCounts", "12499999", 1, false, 2, "12", 1, false},
                    RoundCase{"TrailingZerosDropped", "1995", 1, false, 3, "2", 1, false},
                    RoundCase{"CarryOutOfFirstDigit", "9999999999999995", 1, true, 15, "1", 2,
                              true},
                    RoundCase{"KeepAtLeastCountUnchanged", "1234", 5, false, 10, "1234", 5, false},
                    RoundCase{"KeepZeroHalfGivesOne", "52", -3, true, 0, "1", -2, true},
                    RoundCase{"KeepZeroBelowHalfGivesZero", "49", -3, true, 0, "", 0, false},
                    RoundCase{"NegativeKeepGivesZero", "9", 2, true, -1, "", 0, false},
                    RoundCase{"ZeroStaysZero", "", 0, false, 5, "", 0, false}),
    test_support::CaseName());

}  // namespace
}  // namespace veltrano
