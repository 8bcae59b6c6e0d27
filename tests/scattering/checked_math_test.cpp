// The error regime, built with the project's flags (-O2 in the default
// build): every failing operation throws its own kind before its result is
// used, and nothing else throws.
#include "scattering/arithmetic/checked_math.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <functional>
#include <limits>
#include <typeinfo>

namespace veltrano {
namespace {

using namespace checked;

enum class Outcome { kValue, kInvalidOp, kZeroDivide, kOverflow };

// Values hidden from the optimiser, so nothing is folded at compile time.
volatile long double vZero = 0.0L;
volatile long double vOne = 1.0L;
volatile long double vHuge = LDBL_MAX;
volatile long double vTiny = LDBL_TRUE_MIN;

struct RegimeCase {
  const char* name;
  std::function<long double()> operation;
  Outcome expected;
  friend void PrintTo(const RegimeCase& c, std::ostream* os) { *os << c.name; }
};

Outcome Evaluate(const std::function<long double()>& op) {
  try {
    op();
    return Outcome::kValue;
  } catch (const EInvalidOp&) {
    return Outcome::kInvalidOp;
  } catch (const EZeroDivide&) {
    return Outcome::kZeroDivide;
  } catch (const EOverflow&) {
    return Outcome::kOverflow;
  }
}

class ErrorRegime : public ::testing::TestWithParam<RegimeCase> {};

TEST_P(ErrorRegime, RaisesTheRightKind) {
  EXPECT_EQ(Evaluate(GetParam().operation), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, ErrorRegime,
    ::testing::Values(
        RegimeCase{"OneOverZero", [] { return Div(vOne, vZero); }, Outcome::kZeroDivide},
        RegimeCase{"MinusOneOverMinusZero", [] { return Div(-vOne, -vZero); },
                   Outcome::kZeroDivide},
        RegimeCase{"ZeroOverZero", [] { return Div(vZero, vZero); }, Outcome::kInvalidOp},
        RegimeCase{"MinusZeroOverZero", [] { return Div(-vZero, vZero); }, Outcome::kInvalidOp},
        RegimeCase{"SqrtOfNegative", [] { return Sqrt(-vTiny); }, Outcome::kInvalidOp},
        RegimeCase{"SqrtOfMinusZero", [] { return Sqrt(-vZero); }, Outcome::kValue},
        RegimeCase{"LnOfNegative", [] { return Ln(-vOne); }, Outcome::kInvalidOp},
        RegimeCase{"LnOfZero", [] { return Ln(vZero); }, Outcome::kZeroDivide},
        RegimeCase{"LnOfMinusZero", [] { return Ln(-vZero); }, Outcome::kZeroDivide},
        RegimeCase{"LnOfSubnormal", [] { return Ln(vTiny); }, Outcome::kValue},
        RegimeCase{"ProductOverflows", [] { return Mul(vHuge, 2.0L); }, Outcome::kOverflow},
        RegimeCase{"SumOverflows", [] { return Add(vHuge, vHuge); }, Outcome::kOverflow},
        RegimeCase{"DifferenceOverflows", [] { return Sub(-vHuge, vHuge); }, Outcome::kOverflow},
        RegimeCase{"QuotientOverflows", [] { return Div(vHuge, 0.5L); }, Outcome::kOverflow},
        RegimeCase{"QuotientBySubnormalOverflows", [] { return Div(vOne, vTiny); },
                   Outcome::kOverflow},
        RegimeCase{"ExpOverflows", [] { return Exp(vOne * 11357.0L); }, Outcome::kOverflow},
        RegimeCase{"ExpUnderflowsQuietly", [] { return Exp(-vOne * 20000.0L); }, Outcome::kValue},
        RegimeCase{"ProductUnderflowsQuietly", [] { return Mul(vTiny, vTiny); }, Outcome::kValue},
        RegimeCase{"InexactIsQuiet", [] { return Div(vOne, 3.0L); }, Outcome::kValue}),
    test_support::CaseName());

TEST(ErrorRegime, KindsFormOneHierarchy) {
  EXPECT_THROW(Div(vOne, vZero), EMathError);
  EXPECT_THROW(Div(vZero, vZero), Exception);
  EXPECT_THROW(Mul(vHuge, vHuge), EMathError);
}

TEST(ErrorRegime, SignedZeroFollowsIeee) {
  const long double root = Sqrt(-vZero);
  EXPECT_EQ(root, 0.0L);
  EXPECT_TRUE(std::signbit(root));
  EXPECT_TRUE(-vZero >= 0.0L);
}

TEST(ErrorRegime, UnderflowGivesTheRoundedValue) {
  EXPECT_EQ(Mul(vTiny, 0.5L), 0.0L);                    // ties to even: rounds to zero
  EXPECT_EQ(Mul(vTiny, 1.5L), 2 * LDBL_TRUE_MIN);       // ties to even: rounds up
  EXPECT_EQ(Div(vOne * LDBL_MIN, 4.0L), LDBL_MIN / 4);  // gradual underflow
}

// The arithmetic the printed digits depend on: the 64-bit significand and
// ties to even.
TEST(ExtendedFormat, IsTheEightyBitFormatWithRoundToNearestEven) {
  ASSERT_EQ(std::numeric_limits<long double>::digits, 64);
  ASSERT_EQ(std::numeric_limits<long double>::max_exponent, 16384);
  const long double one = vOne;
  const long double halfUlp = std::ldexp(1.0L, -64);
  EXPECT_EQ(one + halfUlp, 1.0L);                                // tie, 1 is even
  EXPECT_EQ((one + 2 * halfUlp) + halfUlp, 1.0L + 4 * halfUlp);  // tie, rounds up to even
}

// a*b + c written in double, in a function the compiler may build with the
// fused multiply-add of SSE/AVX: the build's floating-point flags must still
// round the product and the sum separately.
__attribute__((target("fma"))) double ProductPlusSumWhereFmaIsAvailable(double a, double b,
                                                                        double c) {
  return a * b + c;
}

TEST(FloatingPointFlags, KeepContractionOffWhereFusedMultiplyAddExists) {
  if (!__builtin_cpu_supports("fma")) GTEST_SKIP() << "the processor has no FMA";
  // (1 + 2^-27)(1 − 2^-27) = 1 − 2^-54 exactly. Rounded to double it is a tie
  // between 1 − 2^-53 and 1 and goes to 1, so the sum is 0; a fused
  // operation would give −2^-54.
  const volatile double a = 1 + 0x1p-27, b = 1 - 0x1p-27, c = -1;
  EXPECT_EQ(ProductPlusSumWhereFmaIsAvailable(a, b, c), 0.0);
}

}  // namespace
}  // namespace veltrano
