// The solver for B − ln B = b: its stopping test, its root, how runs without
// a root end, and the guard against an endless cycle.
#include "scattering/chain/solve_b.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "scattering/chain/cycle_guard.h"
#include "scattering/arithmetic/errors.h"
#include "scattering/chain/newton_loop.h"
#include "scattering/chain/residual_rounding.h"
#include "tests/support/number_formats.h"
#include "tests/support/case_name.h"

namespace veltrano {
namespace {

using namespace test_support;

// --- the stopping test ------------------------------------------------------

struct ToleranceCase {
  const char* name;
  long double residual;
  bool within;
  friend void PrintTo(const ToleranceCase& c, std::ostream* os) { *os << c.name; }
};

class StoppingTest : public ::testing::TestWithParam<ToleranceCase> {};

TEST_P(StoppingTest, BothBoundsBelongToTheAcceptedRange) {
  for (const NumberFormat& format :
       {kPointAndCommaGroups, kPointNoGroups, kCommaAndNarrowSpaceGroups}) {
    const ResidualRounding rounding(format);
    EXPECT_EQ(rounding.WithinTolerance(GetParam().residual), GetParam().within);
    EXPECT_EQ(rounding.WithinToleranceByText(GetParam().residual), GetParam().within);
  }
}

INSTANTIATE_TEST_SUITE_P(Residuals, StoppingTest,
                         ::testing::Values(ToleranceCase{"Zero", 0.0L, true},
                                           ToleranceCase{"ExactlyTheTolerance", 0.0000001L, true},
                                           ToleranceCase{"MinusTheTolerance", -0.0000001L, true},
                                           ToleranceCase{"RoundsDownToTheTolerance", 1.0499999e-7L,
                                                         true},
                                           ToleranceCase{"HalfRoundsAwayFromZero", 1.05e-7L, false},
                                           ToleranceCase{"NegativeHalf", -1.05e-7L, false},
                                           ToleranceCase{"ElevenHundredMillionths", 1.1e-7L, false},
                                           ToleranceCase{"Large", 123.456L, false},
                                           ToleranceCase{"BeyondEighteenDigits", 3e19L, false}),
                         test_support::CaseName());

TEST(StoppingTest, ResidualOfAThousandDoesNotReadBackWithGroups) {
  EXPECT_THROW(ResidualRounding(kPointAndCommaGroups).WithinTolerance(1000.0L), EConvertError);
  EXPECT_THROW(ResidualRounding(kCommaAndNarrowSpaceGroups).WithinTolerance(-5e17L), EConvertError);
  EXPECT_FALSE(ResidualRounding(kPointAndCommaGroups).WithinTolerance(999.99999999L));
  EXPECT_FALSE(ResidualRounding(kPointNoGroups).WithinTolerance(1000.0L));
  // 10^18 and up fall back to scientific notation, which reads back.
  EXPECT_FALSE(ResidualRounding(kPointAndCommaGroups).WithinTolerance(1e18L));
}

// Built from a temporary format, the rounding keeps its own copy of the
// separators: long ones, whose text lives on the heap, still decide after
// the temporary is gone and its memory is reused.
TEST(StoppingTest, KeepsItsOwnCopyOfTheSeparators) {
  const std::string dot(10, '\x7f'), groups(12, '\x7f');
  const ResidualRounding rounding(NumberFormat{dot + "dec", groups + "grp"});
  const std::vector<std::string> reuse(8, std::string(dot.size() + 3, '5'));
  EXPECT_TRUE(rounding.WithinToleranceByText(0.00000005L));
  EXPECT_FALSE(rounding.WithinToleranceByText(-0.5L));
  EXPECT_THROW(rounding.WithinToleranceByText(1234.5L), EConvertError);  // groups do not read back
}

// The shortcut must give exactly the decision and the error of the text
// round trip, above all next to the places where the answer changes.
TEST(StoppingTest, ShortcutAgreesWithTheTextRoundTrip) {
  std::mt19937_64 random(20261215);
  std::uniform_real_distribution<double> unit(-1.0, 1.0);
  const long double edges[] = {1.05e-7L, 999.999999995L, 1e18L, 1.0L, 0.5e-8L};
  for (const NumberFormat& format :
       {kPointAndCommaGroups, kPointNoGroups, kCommaAndNarrowSpaceGroups, NumberFormat{"1", ""}}) {
    const ResidualRounding rounding(format);
    auto agree = [&](long double r) {
      int viaShortcut, viaText;
      try {
        viaShortcut = rounding.WithinTolerance(r);
      } catch (const EConvertError&) {
        viaShortcut = 2;
      }
      try {
        viaText = rounding.WithinToleranceByText(r);
      } catch (const EConvertError&) {
        viaText = 2;
      }
      EXPECT_EQ(viaShortcut, viaText) << static_cast<double>(r);
    };
    for (long double edge : edges) {
      long double up = edge, down = edge;
      for (int i = 0; i < 200; ++i) {
        agree(up);
        agree(-up);
        agree(down);
        agree(-down);
        up = std::nextafter(up, 1e30L);
        down = std::nextafter(down, 0.0L);
      }
      for (int i = 0; i < 2000; ++i) agree(edge * (1.0L + unit(random) * 1e-3L));
    }
    for (int i = 0; i < 20000; ++i)
      agree(
          std::ldexp(static_cast<long double>(unit(random)), static_cast<int>(unit(random) * 80)));
  }
}

// --- the root ----------------------------------------------------------------

// The plain iteration with the residual rounded by the C library's own
// "%.8Lf" and strtold, counting passes up to the first that passes.
struct Reference {
  long double B;
  unsigned long long passes;
  long double previous;  // the iterate before B
};
long double RoundedResidual(long double B, long double b) {
  char text[64];
  std::snprintf(text, sizeof text, "%.8Lf", (B - b) - std::log(B));
  return std::strtold(text, nullptr);
}
Reference PlainNewton(long double b) {
  long double B =
      kSolveStartPoint - ((kSolveStartPoint - b) - std::log(kSolveStartPoint)) / kSolveStartSlope;
  for (unsigned long long passes = 1;; ++passes) {
    const long double previous = B;
    B = B - ((B - b) - std::log(B)) / (1.0L - 1.0L / B);
    const long double rounded = RoundedResidual(B, b);
    if (rounded <= 0.0000001L && rounded >= -0.0000001L) return {B, passes, previous};
  }
}

class SolveBRoot : public ::testing::TestWithParam<long double> {};

TEST_P(SolveBRoot, StopsAtTheFirstIterateWithinTheTolerance) {
  unsigned long long passes = 0;
  const long double b = GetParam();
  const long double B = SolveB(b, kPointAndCommaGroups, &passes);
  const Reference reference = PlainNewton(b);
  EXPECT_EQ(passes, reference.passes);
  EXPECT_EQ(B, reference.B);
  EXPECT_GE(B, 1.0L);
}

INSTANTIATE_TEST_SUITE_P(Values, SolveBRoot,
                         ::testing::Values(3.58390608300555L,  // the initial inputs
                                           5.0L, 10.0L, 20.0L, 1.5L, 1.01L, 1e4L, 1e12L));

TEST(SolveBRoot, InitialInputsNeedOnePass) {
  unsigned long long passes = 0;
  SolveB(3.58390608300555L, kPointAndCommaGroups, &passes);
  EXPECT_EQ(passes, 1u);
}

TEST(SolveBRoot, DoubleRootAtOneIsApproachedFromAbove) {
  unsigned long long passes = 0;
  const long double B = SolveB(1.0L, kPointAndCommaGroups, &passes);
  EXPECT_GT(B, 1.0L);
  EXPECT_LT(B, 1.001L);
  EXPECT_GT(passes, 5u);  // the convergence to a double root is linear
  // It stops at the first iterate whose rounded residual passes: the plain
  // iteration ends at the same iterate, and the one before it fails the test.
  const Reference reference = PlainNewton(1.0L);
  EXPECT_EQ(passes, reference.passes);
  EXPECT_EQ(B, reference.B);
  EXPECT_LE(RoundedResidual(B, 1.0L), 0.0000001L);
  EXPECT_GT(RoundedResidual(reference.previous, 1.0L), 0.0000001L);
  EXPECT_GT(reference.previous, B);  // from above
}

TEST(SolveBRoot, JustBelowOneCanStillPassNearOne) {
  const long double B = SolveB(1.0L - 5e-8L, kPointAndCommaGroups);
  EXPECT_NEAR(B, 1.0L, 1e-2L);
}

// --- b below 1: no root ----------------------------------------------------

// The first step is B0 = 5.00000000000001 − ((5.00000000000001 − b) − ln
// 5.00000000000001) / 0.8000000000000004; this finds a b whose first step is
// exactly `target`.
long double BWhoseFirstStepIs(long double target) {
  long double b = kSolveStartPoint - std::log(kSolveStartPoint) -
                  (kSolveStartPoint - target) * kSolveStartSlope;
  for (int i = 0; i < 100000 && FirstStepForB(b) != target; ++i)
    b = FirstStepForB(b) < target ? std::nextafter(b, 10.0L) : std::nextafter(b, -10.0L);
  return b;
}

TEST(SolveBNoRoot, IterateOfExactlyOneDividesByZero) {
  const long double b = BWhoseFirstStepIs(1.0L);
  ASSERT_EQ(FirstStepForB(b), 1.0L);
  unsigned long long passes = 0;
  EXPECT_THROW(SolveB(b, kPointAndCommaGroups, &passes), EZeroDivide);
  EXPECT_EQ(passes, 0u);  // the slope of the first pass is zero
}

TEST(SolveBNoRoot, IterateOfExactlyZeroDividesByZero) {
  const long double b = BWhoseFirstStepIs(0.0L);
  ASSERT_EQ(FirstStepForB(b), 0.0L);
  EXPECT_THROW(SolveB(b, kPointAndCommaGroups), EZeroDivide);  // ln 0
}

TEST(SolveBNoRoot, FirstStepBelowZeroFailsAtOnce) {
  unsigned long long passes = 0;
  EXPECT_THROW(SolveB(-1.0L, kPointAndCommaGroups, &passes), EInvalidOp);
  EXPECT_EQ(passes, 0u);
  EXPECT_THROW(SolveB(-1e300L, kPointAndCommaGroups), EInvalidOp);
}

TEST(SolveBNoRoot, CreepsTowardOneThenFailsOnANegativeIterate) {
  unsigned long long passes = 0;
  EXPECT_THROW(SolveB(1.0L - 2e-7L, kPointAndCommaGroups, &passes), EInvalidOp);
  EXPECT_GT(passes, 100u);
}

// A first step just below 1 throws the next iterate above 1000: its residual
// text carries a group separator and does not read back. Without a group
// separator the loop goes on.
TEST(SolveBNoRoot, ResidualTextWithGroupsFailsToReadBack) {
  const long double b = BWhoseFirstStepIs(0.9999L);
  unsigned long long withGroups = 0, withoutGroups = 0;
  EXPECT_THROW(SolveB(b, kPointAndCommaGroups, &withGroups), EConvertError);
  EXPECT_EQ(withGroups, 1u);
  EXPECT_THROW(SolveB(b, kCommaAndNarrowSpaceGroups), EConvertError);
  EXPECT_THROW(SolveB(b, kPointNoGroups, &withoutGroups), EMathError);
  EXPECT_GT(withoutGroups, 1u);
}

// --- the cycle guard -------------------------------------------------------

TEST(CycleGuard, FindsTheRepeatOfAConstructedOrbitWhereItsBoundSays) {
  // 0, 1, ..., lead-1, then a cycle of length `period`.
  struct Orbit {
    long lead, period, seenAt;
  };
  for (const Orbit& orbit :
       {Orbit{0, 1, 1}, Orbit{0, 1000, 2023}, Orbit{1, 2, 3}, Orbit{7, 3, 10}, Orbit{100, 64, 191},
        Orbit{100, 1000, 2023}, Orbit{1000, 1, 1024}, Orbit{1000, 3, 1026}}) {
    auto next = [&](long x) { return x + 1 < orbit.lead + orbit.period ? x + 1 : orbit.lead; };
    long x = 0;
    CycleGuard<long> guard(x);
    long steps = 0;
    do {
      x = next(x);
      ++steps;
    } while (!guard.Seen(x) && steps < 100000);
    EXPECT_EQ(steps, orbit.seenAt) << orbit.lead << " " << orbit.period;
    EXPECT_EQ(CycleSeenAt(orbit.lead, orbit.period), orbit.seenAt);
  }
}

TEST(CycleGuard, NeverFiresWithoutARepeat) {
  CycleGuard<long double> guard(0.0L);
  long double x = 0.0L;
  for (int i = 0; i < 1000000; ++i) {
    x = x + 1.0L;
    ASSERT_FALSE(guard.Seen(x));
  }
}

// The same Newton loop on the 24-bit float format falls into a real cycle
// for this b below 1: all iterates positive, none equal to 1, and a repeat.
TEST(CycleGuard, EndsTheNewtonLoopOnARealCycle) {
  const float b = 0x1.a9fccep-1f;  // 0.832006872
  const float first = 5.0f - ((5.0f - b) - std::log(5.0f)) / 0.8f;

  // Independent check that the plain iteration repeats before it can fail.
  std::set<float> seen{first};
  float B = first;
  bool repeats = false;
  for (int i = 0; i < 1000 && !repeats; ++i) {
    B = B - ((B - b) - std::log(B)) / (1.0f - 1.0f / B);
    ASSERT_GT(B, 0.0f);
    ASSERT_NE(B, 1.0f);
    repeats = !seen.insert(B).second;
  }
  ASSERT_TRUE(repeats);

  unsigned long passes = 0;
  EXPECT_THROW(NewtonLoopForB<float>(first, b,
                                     [&](float r) {
                                       ++passes;
                                       return std::fabs(r) <= 1e-7f;
                                     }),
               EInvalidOp);
  EXPECT_LE(passes, 4 * seen.size());
}

}  // namespace
}  // namespace veltrano
