#include "scattering/chain/error_box_text.h"

#include <gtest/gtest.h>

namespace veltrano {
namespace {

struct FullStopCase {
  const char* message;
  const char* shown;
  friend void PrintTo(const FullStopCase& c, std::ostream* os) { *os << c.message; }
};

class ErrorBoxFullStop : public ::testing::TestWithParam<FullStopCase> {};

TEST_P(ErrorBoxFullStop, AddsOneOnlyAfterACharacterAboveTheFullStop) {
  EXPECT_EQ(ErrorBoxText(GetParam().message), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Messages, ErrorBoxFullStop,
    ::testing::Values(FullStopCase{"'abc' is not a valid floating point value",
                                   "'abc' is not a valid floating point value."},
                      FullStopCase{"", ""},
                      FullStopCase{"ends with a full stop.", "ends with a full stop."},
                      FullStopCase{"ends with a comma,", "ends with a comma,"},
                      FullStopCase{"ends with a blank ", "ends with a blank "},
                      FullStopCase{"ends with a hyphen-", "ends with a hyphen-"},
                      FullStopCase{"ends with a slash/", "ends with a slash/."},
                      FullStopCase{"ends with a digit 0", "ends with a digit 0."},
                      FullStopCase{"ends with an apostrophe'", "ends with an apostrophe'"},
                      FullStopCase{"ends with \xce\xb8", "ends with \xce\xb8."}));

}  // namespace
}  // namespace veltrano
