#include "batch/stack_lines.h"

#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "batch/scattering_lines.h"
#include "scattering/targets/input_error.h"

namespace veltrano::batch {
namespace {

std::vector<std::vector<std::string>> Rows(const std::string& text) {
  std::vector<std::vector<std::string>> rows;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    rows.emplace_back();
    std::string field;
    std::istringstream fields(line);
    while (std::getline(fields, field, '\t')) rows.back().push_back(field);
    if (!line.empty() && line.back() == '\t') rows.back().emplace_back();
  }
  return rows;
}

std::string Column(const std::vector<std::string>& row, const std::string& name) {
  const std::vector<std::string> header = Rows(StackHeader().substr(2))[0];
  for (std::size_t i = 0; i < header.size(); ++i)
    if (header[i] == name) return row.at(i);
  return "<no such column>";
}

// A layer per line and the summary, with the columns --scattering prints
// under the same names; a stack of one layer prints the foil's numbers.
TEST(StackLines, OfOneLayerPrintTheFoilsNumbers) {
  const auto rows = Rows(StackLines("p\t158.6 MeV\tAl 4.475 g/cm2"));
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][0], "layer 1");
  EXPECT_EQ(rows[1][0], "stack");
  const std::string foil = ScatteringLine("p\t158.6 MeV\tAl\t4.475 g/cm2");
  const auto foilRow = Rows(foil)[0];
  const std::vector<std::string> scatteringHeader = Rows(ScatteringHeader().substr(2))[0];
  const auto inFoil = [&](const std::string& name) {
    for (std::size_t i = 0; i < scatteringHeader.size(); ++i)
      if (scatteringHeader[i] == name) return foilRow.at(i);
    return std::string("<none>");
  };
  for (const char* name :
       {"chi_c_rad", "B", "theta_1e_deg", "theta0_mrad", "highland_theta0_mrad", "form_theta_deg"})
    EXPECT_EQ(Column(rows[1], name), inFoil(name)) << name;
  EXPECT_EQ(Column(rows[0], "T_out_MeV"), inFoil("T_out_MeV"));
  EXPECT_EQ(Column(rows[1], "sigma_x_m").empty(), false);
}

TEST(StackLines, ReadGapsAndTheDetector) {
  const auto near = Rows(StackLines("p\t50 MeV\tNi 1 mg/cm2\tdetector 1 m 5 mm"));
  const auto far =
      Rows(StackLines("p\t50 MeV\tgap 1 m\tNi 1 mg/cm2\tgap 1 m\tAu 1 nm\t"
                      "detector 1 m 5 mm"));
  EXPECT_LT(std::stod(Column(near[1], "sigma_x_m")), std::stod(Column(far[2], "sigma_x_m")));
  const double on = std::stod(Column(near[1], "on"));
  EXPECT_GT(on, 0.5);
  EXPECT_LT(on, 1);
  EXPECT_LT(std::stod(Column(near[1], "r50_m")), std::stod(Column(near[1], "r99_m")));
}

// A rectangle's share lies between those of the circles it holds and is
// held by: the inscribed circle of its shorter half-side, the circle through
// its corners.
TEST(StackLines, ShareOnARectangleLiesBetweenItsCircles) {
  const std::string stack = "e-\t15.7 MeV\tAu 16.2 um\tgap 2 cm\tMylar 1 mm\tdetector 1 m ";
  const auto on = [&](const std::string& aperture) {
    return std::stod(Column(Rows(StackLines(stack + aperture))[2], "on"));
  };
  const double rectangle = on("60 mm x 80 mm");
  EXPECT_LT(on("30 mm"), rectangle);
  EXPECT_LT(rectangle, on("50 mm"));
  EXPECT_EQ(Column(Rows(StackLines(stack + "60 mm x 80 mm"))[2], "messages"), "");
}

TEST(StackLines, SayWhereTheBeamStops) {
  const auto rows = Rows(StackLines("p\t10 MeV\tMylar 10 um\tAl 1 g/cm2\tAu 1 um"));
  ASSERT_EQ(rows.size(), 3u);  // two layers and the summary: nothing past the stop
  EXPECT_EQ(Column(rows[2], "B"), "");
  EXPECT_EQ(Column(rows[2], "messages").rfind("the beam stops in layer 2 (Al)", 0), 0u);
}

struct BadLine {
  const char* name;
  std::string line;
  std::string error;  // the start of the message
};

class StackLineErrorTest : public testing::TestWithParam<BadLine> {};

TEST_P(StackLineErrorTest, NamesTheField) {
  try {
    StackLines(GetParam().line);
    FAIL() << "no error";
  } catch (const targets::InputError& error) {
    EXPECT_EQ(std::string(error.what()).rfind(GetParam().error, 0), 0u) << error.what();
  }
}

std::string ManyLayers(int count) {
  std::string line = "p\t50 MeV";
  for (int i = 0; i < count; ++i) line += "\tAl 1 um";
  return line;
}

INSTANTIATE_TEST_SUITE_P(
    Lines, StackLineErrorTest,
    testing::Values(
        BadLine{"unknown_element", "p\t50 MeV\tNi 1 um\tXx 2 um", "layer 2: target: unknown"},
        BadLine{"no_thickness", "p\t50 MeV\tNi", "layer 1: expected a target and its thickness"},
        BadLine{"bad_gap", "p\t50 MeV\tgap 5 furlongs\tNi 1 um", "gap: unknown length unit"},
        BadLine{"detector_not_last", "p\t50 MeV\tdetector 1 m 5 mm\tNi 1 um",
                "the detector must be the last field"},
        BadLine{"no_layer", "p\t50 MeV\tgap 1 cm", "the stack has no layer"},
        BadLine{"too_many_layers", ManyLayers(1001), "a stack of more than 1000 layers"},
        BadLine{"too_long", "p\t50 MeV\tNi 1 um" + std::string(70000, ' '),
                "a line of more than 65536 bytes"}),
    [](const auto& test) { return std::string(test.param.name); });

}  // namespace
}  // namespace veltrano::batch
