// The three small formulas: their order of operations and their failures.
#include "scattering/formulas.h"

#include <gtest/gtest.h>

#include <cmath>

#include "scattering/errors.h"

namespace veltrano {
namespace {

TEST(PositivePower, IsExpOfTheScaledLogarithmForPositiveBases) {
  EXPECT_EQ(PositivePower(28.0L, kOneThird), std::exp(std::log(28.0L) * kOneThird));
  EXPECT_NEAR(PositivePower(27.0L, kOneThird), 3.0L, 1e-17L);
  EXPECT_EQ(PositivePower(1.0L, 12.5L), 1.0L);
}

TEST(PositivePower, IsExactlyZeroWithoutArithmeticOtherwise) {
  EXPECT_EQ(PositivePower(0.0L, kOneThird), 0.0L);
  EXPECT_EQ(PositivePower(-8.0L, kOneThird), 0.0L);  // no complex root, no error
  EXPECT_FALSE(std::signbit(PositivePower(-0.0L, 1.0L)));
}

TEST(PositivePower, OverflowsBeyondTheRange) {
  EXPECT_THROW(PositivePower(1e4000L, 2.0L), EOverflow);
}

TEST(Constants, AreTheNearestExtendedValues) {
  EXPECT_EQ(kOneThird, 1.0L / 3.0L);
  EXPECT_EQ(kPi, std::acos(-1.0L));
}

TEST(WidthFactor, FollowsItsOrderOfOperations) {
  const volatile long double B = 5.24028129840844L;
  EXPECT_EQ(WidthFactor(B), 0.96422L + -0.417L * std::exp(-(B / 3.6998L)));
  EXPECT_NEAR(WidthFactor(0.0L), 0.96422L - 0.417L, 1e-18L);
  EXPECT_NEAR(WidthFactor(1e6L), 0.96422L, 1e-18L);  // the exponential underflows quietly
  EXPECT_THROW(WidthFactor(-1e6L), EOverflow);
}

TEST(ScatterAngle, FollowsItsOrderOfOperations) {
  const volatile long double chi = 0.000480842630355435L, B = 5.24L, xw = 0.863L;
  EXPECT_EQ(ScatterAngle(chi, B, xw), std::sqrt(B) * (xw * chi) * 180.0L / kPi);
  EXPECT_THROW(ScatterAngle(chi, -1.0L, xw), EInvalidOp);
}

}  // namespace
}  // namespace veltrano
