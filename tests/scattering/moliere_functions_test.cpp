// Molière's functions against an independent 50-digit computation of the
// same integrals and against the published values.
#include "scattering/distribution/moliere_functions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <utility>
#include <vector>
#include <stdexcept>

#include "tests/scattering/moliere_reference.h"

namespace veltrano {
namespace {

// Bethe's table of f1 and f2 (H. A. Bethe, Phys. Rev. 89 (1953) 1256,
// Table I), to its printed digits; f1(0), f0 and its integral in closed form
// to the last digit of a double.
struct PublishedValue {
  const char* name;
  double (*function)(double);
  double reducedAngle;
  double value;
  double halfLastDigit;  // the printed digits are all correct
  friend void PrintTo(const PublishedValue& c, std::ostream* os) { *os << c.name; }
};

class MoliereFunctionsPublished : public ::testing::TestWithParam<PublishedValue> {};

TEST_P(MoliereFunctionsPublished, AgreeToThePrintedDigits) {
  const PublishedValue& c = GetParam();
  EXPECT_NEAR(c.function(c.reducedAngle), c.value, c.halfLastDigit);
}

INSTANTIATE_TEST_SUITE_P(
    Table, MoliereFunctionsPublished,
    ::testing::Values(PublishedValue{"f1_at_1", MoliereF1, 1, -0.52848, 0.5e-5},
                      PublishedValue{"f1_at_2", MoliereF1, 2, 0.078229, 0.5e-6},
                      PublishedValue{"f2_at_0", MoliereF2, 0, 2.49293, 0.5e-5},
                      PublishedValue{"f2_at_1", MoliereF2, 1, -0.63588, 0.5e-5},
                      PublishedValue{"f2_at_3", MoliereF2, 3, -0.035685, 0.5e-6},
                      PublishedValue{"f2_at_10", MoliereF2, 10, 2.36816e-5, 0.5e-10},
                      PublishedValue{"f1_at_0", MoliereF1, 0, 2 - 2 * std::numbers::egamma, 1e-15},
                      PublishedValue{"f0_at_1_5", MoliereF0, 1.5, 2 * std::exp(-2.25), 1e-16},
                      PublishedValue{"f0_within_1_5", MoliereF0Within, 1.5, 1 - std::exp(-2.25),
                                     1e-16}),
    [](const ::testing::TestParamInfo<PublishedValue>& value) {
      return std::string(value.param.name);
    });

// Across the whole range, at the points where the evaluation changes method
// (ϑ = 8) and far out in the tail, for the B of thin and thick foils.
class MoliereAgainstReference : public ::testing::TestWithParam<double> {};

TEST_P(MoliereAgainstReference, FunctionsAndIntegralsToTheLastDigits) {
  const double reduced = GetParam();
  const test::MoliereReferenceValues reference = test::MoliereByQuadrature(reduced);

  // The reference quadrature itself, against f1's closed form.
  if (reduced > 0) {
    const double closedForm = test::MoliereF1ClosedForm(reduced);
    EXPECT_NEAR(reference.f1, closedForm, 1e-15 * std::fabs(closedForm));
  }
  // A few units in the last place: 1e-14 relative (1e-16 absolute near the
  // zeros of f1 and f2), 2e-15 absolute for the integrals.
  const MoliereTerms terms = EvaluateMoliereTerms(reduced);
  EXPECT_NEAR(terms.f[1], reference.f1, 1e-14 * std::fabs(reference.f1) + 1e-16);
  EXPECT_NEAR(terms.f[2], reference.f2, 1e-14 * std::fabs(reference.f2) + 1e-16);
  EXPECT_NEAR(terms.within[1], reference.within1, 2e-15);
  EXPECT_NEAR(terms.within[2], reference.within2, 2e-15);
  EXPECT_EQ(terms.f[0], 2 * std::exp(-reduced * reduced));
  EXPECT_EQ(terms.within[0], -std::expm1(-reduced * reduced));
}

#ifndef VELTRANO_REDUCED_REFERENCE_GRID
INSTANTIATE_TEST_SUITE_P(Grid, MoliereAgainstReference,
                         ::testing::Values(0.0, 0.25, 0.5, 0.75, 1.0, 1.25, 1.5, 2.0, 2.5, 3.0, 3.5,
                                           4.0, 5.0, 6.0, 7.0, 7.5, 7.99, 8.0, 8.01, 9.0, 10.0,
                                           12.0, 15.0, 20.0, 25.0));
#else
// Under the sanitizers the 50-digit reference runs ten times slower: a few
// points suffice there to exercise every path.
INSTANTIATE_TEST_SUITE_P(Grid, MoliereAgainstReference,
                         ::testing::Values(0.0, 1.0, 3.0, 7.99, 8.01, 25.0));
#endif

}  // namespace
}  // namespace veltrano
