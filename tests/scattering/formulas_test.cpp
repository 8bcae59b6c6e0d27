// The three small formulas against fixed values of the same operations done
// one by one in GNU MPFR at 64 bits, each rounded to nearest even: a change
// in the order of operations or in a constant changes the last bits.
#include "scattering/chain/formulas.h"

#include <gtest/gtest.h>

#include <cmath>

#include "scattering/arithmetic/errors.h"
#include "scattering/arithmetic/same_bits.h"

namespace veltrano {
namespace {

struct PowerCase {
  long double base;
  long double expected;  // exp(ln(base) × kOneThird) in MPFR
  friend void PrintTo(const PowerCase& c, std::ostream* os) { *os << std::hexfloat << c.base; }
};

class PositivePowerOfThird : public ::testing::TestWithParam<PowerCase> {};

TEST_P(PositivePowerOfThird, IsExpOfTheScaledLogarithm) {
  EXPECT_TRUE(SameBits(PositivePower(GetParam().base, kOneThird), GetParam().expected))
      << std::hexfloat << PositivePower(GetParam().base, kOneThird);
}

// Bases where the C library's logarithm and exponential round as MPFR does;
// for others (28, 6) they are one unit in the last place apart.
INSTANTIATE_TEST_SUITE_P(Bases, PositivePowerOfThird,
                         ::testing::Values(PowerCase{79.0L, 0x8.94e90954dd4dc91p-1L},
                                           PowerCase{92.0L, 0x9.0759db97a16a91bp-1L}));

TEST(PositivePower, IsExactlyZeroWithoutArithmeticOtherwise) {
  EXPECT_EQ(PositivePower(0.0L, kOneThird), 0.0L);
  EXPECT_EQ(PositivePower(-8.0L, kOneThird), 0.0L);  // no complex root, no error
  EXPECT_FALSE(std::signbit(PositivePower(-0.0L, 1.0L)));
  EXPECT_EQ(PositivePower(1.0L, 12.5L), 1.0L);
}

TEST(PositivePower, OverflowsBeyondTheRange) {
  EXPECT_THROW(PositivePower(1e4000L, 2.0L), EOverflow);
}

TEST(Constants, AreTheNearestExtendedValues) {
  EXPECT_EQ(kOneThird, 0xa.aaaaaaaaaaaaaabp-5L);
  EXPECT_EQ(kPi, 0xc.90fdaa22168c235p-2L);
}

struct WidthCase {
  long double B;
  long double expected;  // 0.96422 + (−0.417) × exp(−(B / 3.6998)) in MPFR
  friend void PrintTo(const WidthCase& c, std::ostream* os) { *os << std::hexfloat << c.B; }
};

class WidthFactorOf : public ::testing::TestWithParam<WidthCase> {};

TEST_P(WidthFactorOf, FollowsItsOrderOfOperations) {
  EXPECT_TRUE(SameBits(WidthFactor(GetParam().B), GetParam().expected))
      << std::hexfloat << WidthFactor(GetParam().B);
}

INSTANTIATE_TEST_SUITE_P(
    Roots, WidthFactorOf,
    ::testing::Values(WidthCase{0xa.7b06267d0263aadp-1L,
                                0xd.cf168492b426c1ap-4L},  // 5.24028129840844
                      WidthCase{0x8.00000d6bf94d5e5p-3L, 0xa.55f0a056974875ep-4L},  // 1.0000001
                      WidthCase{12.5L, 0xf.33350d48850634ep-4L},
                      WidthCase{2.0L, 0xb.8aa8cef8a587c85p-4L},
                      // B / 3.6998 here differs from B × (1 / 3.6998) in the last bit.
                      WidthCase{0xb.51cbe41e8814p-3L, 0xa.e03b161b4f64575p-4L},
                      WidthCase{0xb.18fab7769c48p-2L, 0xc.4687498a41dc477p-4L}));

TEST(WidthFactor, UnderflowIsQuietAndOverflowRaises) {
  EXPECT_EQ(WidthFactor(1e6L), 0.96422L);  // the exponential underflows to 0
  EXPECT_THROW(WidthFactor(-1e6L), EOverflow);
}

struct AngleCase {
  long double chi, B, xw;
  long double expected;  // √B × (Xw × ChiC) × 180 / π in MPFR
  friend void PrintTo(const AngleCase& c, std::ostream* os) {
    *os << std::hexfloat << c.chi << ", " << c.B << ", " << c.xw;
  }
};

class ScatterAngleOf : public ::testing::TestWithParam<AngleCase> {};

TEST_P(ScatterAngleOf, FollowsItsOrderOfOperations) {
  const AngleCase& c = GetParam();
  EXPECT_TRUE(SameBits(ScatterAngle(c.chi, c.B, c.xw), c.expected))
      << std::hexfloat << ScatterAngle(c.chi, c.B, c.xw);
}

INSTANTIATE_TEST_SUITE_P(Inputs, ScatterAngleOf,
                         ::testing::Values(
                             // The initial texts: χc, B and xw as the calculation shows them.
                             AngleCase{0xf.c199af9a64b0914p-15L, 0xa.7b06267d0263aadp-1L,
                                       0xd.cf168492b4250cep-4L, 0xd.ef2a0ab9538d1cap-8L},
                             AngleCase{0.0123L, 7.77L, 0.91L, 0xe.4d154c376fa0b4ep-3L},
                             AngleCase{3.3e-5L, 2.2L, 0.74L, 0x8.801a7e6642142e9p-12L},
                             // Inputs where (√B × Xw) × ChiC, × (180 / π) and / π × 180 each give
                             // other last bits.
                             AngleCase{0x8.1de64d0d314d402p-16L, 0xb.75ac666cc9ef8p+0L,
                                       0xa.0f2da163f7938p-4L, 0xf.7722ede6b34844ep-10L},
                             AngleCase{0xa.33dd6bedee7674dp-18L, 0x8.dfb021604347p+1L,
                                       0xc.dc45383b52ep-4L, 0xf.76d7d1124642479p-11L}));

TEST(ScatterAngle, RootOfANegativeBRaises) {
  EXPECT_THROW(ScatterAngle(0.00048L, -1.0L, 0.863L), EInvalidOp);
}

}  // namespace
}  // namespace veltrano
