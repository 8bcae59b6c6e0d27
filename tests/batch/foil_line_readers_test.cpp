// The batch formats of one foil a line (--targets, --energy-loss,
// --scattering) read their four fields alike: a line that cannot be read is
// refused by each in the same words, naming the first field at fault.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

#include "batch/energy_loss_lines.h"
#include "batch/scattering_lines.h"
#include "batch/target_lines.h"
#include "scattering/targets/input_error.h"
#include "tests/support/case_name.h"

namespace veltrano::batch {
namespace {

struct BadLine {
  const char* name;
  const char* line;
  const char* message;  // the start of the refusal's words
};

class FoilLineReaders : public ::testing::TestWithParam<BadLine> {};

TEST_P(FoilLineReaders, RefuseInTheSameWords) {
  const std::pair<const char*, std::function<void(std::string_view)>> readers[] = {
      {"targets", [](std::string_view line) { (void)ReadTargetLine(line); }},
      {"energy loss", [](std::string_view line) { (void)EnergyLossLine(line); }},
      {"scattering", [](std::string_view line) { (void)ScatteringLine(line); }},
  };
  for (const auto& [name, read] : readers) {
    try {
      read(GetParam().line);
      ADD_FAILURE() << name << " read it";
    } catch (const targets::InputError& error) {
      EXPECT_TRUE(std::string_view(error.what()).starts_with(GetParam().message))
          << name << ": " << error.what();
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Lines, FoilLineReaders,
    ::testing::Values(
        BadLine{"TooFewFields", "p\t50 MeV",
                "expected 4 TAB-separated fields (projectile, energy, target, thickness), found 2"},
        BadLine{"TooManyFields", "p\t50 MeV\tAu\t1 um\tx",
                "expected 4 TAB-separated fields (projectile, energy, target, thickness), found 5"},
        BadLine{"UnknownElement", "p\t50 MeV\tXx\t1 mg/cm2",
                "target: unknown element symbol 'Xx' (at character 1)"},
        // Every field is at fault: the first is told.
        BadLine{"FirstOfSeveral", "q\tfifty\tNi\t-1 mg/cm2", "projectile: unknown projectile 'q'"},
        BadLine{"EnergyWithoutNumber", "p\tfifty\tNi\t1 mg/cm2",
                "energy: the energy must begin with a number (at character 1)"},
        // What needs two fields: a length through a target of no density.
        BadLine{"LengthWithoutDensity", "p\t50 MeV\tC2H4\t10 um",
                "thickness: a thickness in units of length needs the density of C2H4"}),
    test_support::CaseName());

}  // namespace
}  // namespace veltrano::batch
