// What a calculation hands the angular distribution: the exact χc, B and θ of
// a calculation that went through to θ, or the reason there is none.
#include "scattering/distribution/distribution_source.h"

#include <gtest/gtest.h>

#include <string>

#include "scattering/chain/boxes.h"
#include "tests/support/case_name.h"

namespace veltrano {
namespace {

struct SourceCase {
  const char* name;
  std::array<std::string_view, 6> inputs;  // T, Z, z, A, t, a
  std::string failure;                     // empty where there is a source
  friend void PrintTo(const SourceCase& c, std::ostream* os) { *os << c.name; }
};

class DistributionSourceOfOutcome : public ::testing::TestWithParam<SourceCase> {};

TEST_P(DistributionSourceOfOutcome, TakesTheExactValuesOrSaysWhyNot) {
  const CalculationOutcome outcome = Calculate(GetParam().inputs, NumberFormat{});
  std::string failure;
  const std::optional<DistributionSource> source = DistributionSourceOf(outcome, failure);
  EXPECT_EQ(failure, GetParam().failure);
  ASSERT_EQ(source.has_value(), GetParam().failure.empty());
  if (!source) return;
  auto exact = [&](Box box) { return static_cast<double>(*outcome.values[ResultIndex(box)]); };
  EXPECT_EQ(source->chiC, exact(Box::chi));
  EXPECT_EQ(source->B, exact(Box::B));
  EXPECT_EQ(source->formThetaDegrees, exact(Box::theta));
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, DistributionSourceOfOutcome,
    ::testing::Values(
        SourceCase{"FiftyMeVProtonsThroughNickel", {"50", "28", "1", "58", "1", "1"}, ""},
        SourceCase{"NegativeThickness",
                   {"50", "28", "1", "58", "-1", "1"},
                   "the calculation failed: hej zero | inny blad"},
        SourceCase{"ChiCBeyondADouble",
                   {"50", "28", "1", "58", "1e4000", "1"},
                   "chi_c = 4.8e1996 rad is beyond the range of this table"},
        SourceCase{"FoilTooThin",
                   {"50", "28", "1", "58", "0.01", "1"},
                   "the calculation failed: inny blad"}),
    test_support::CaseName());

TEST(DistributionSourceOfOutcome, NeedsAllEightBoxes) {
  CalculationOutcome outcome = Calculate({"50", "28", "1", "58", "1", "1"}, NumberFormat{});
  outcome.texts.back().clear();
  outcome.values.back().reset();
  std::string failure;
  EXPECT_FALSE(DistributionSourceOf(outcome, failure));
  EXPECT_EQ(failure, "the calculation did not write all eight results");
}

}  // namespace
}  // namespace veltrano
