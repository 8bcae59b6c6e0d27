#include "batch/scattering_lines.h"

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/batch/tsv_columns.h"

namespace veltrano::batch {
namespace {

std::string Column(const std::string& line, const std::string& name) {
  return ColumnUnder(ScatteringHeader(), line, name);
}

// Each line has the header's columns, the model's width beside the form's
// and Highland's, and its messages last.
TEST(ScatteringLines, FollowTheHeader) {
  const std::string line = ScatteringLine("e-\t15.7 MeV\tAu\t18.66 mg/cm2");
  EXPECT_EQ(Split(line).size(), Split(ScatteringHeader()).size());
  EXPECT_EQ(Column(line, "thickness"), "18.66 mg/cm2");
  EXPECT_NEAR(std::stod(Column(line, "alpha_born")), 0.5768, 1e-4);
  EXPECT_EQ(Column(line, "form_theta_deg"), "2.37994");  // the form's own θ
  const double model = std::stod(Column(line, "theta_1e_deg"));
  EXPECT_NEAR(std::stod(Column(line, "theta0_mrad")),
              model / std::sqrt(2) * 3.14159265358979 / 0.18, 1e-3);
  EXPECT_GT(std::stod(Column(line, "highland_theta0_mrad")), 0);
}

TEST(ScatteringLines, NameTheChargeOfAnIon) {
  EXPECT_NE(Column(ScatteringLine("238U\t11.4 MeV/u\tC\t100 ug/cm2"), "messages")
                .find("equilibrium charge"),
            std::string::npos);
  EXPECT_EQ(Column(ScatteringLine("238U 73+\t11.4 MeV/u\tC\t100 ug/cm2"), "charge"), "73");
}

// The energy loss is followed along the path; where the beam stops, the line
// says where and gives no width.
TEST(ScatteringLines, FollowTheBeamAsItSlows) {
  const std::string thick = ScatteringLine("p\t158.6 MeV\tAl\t20.14 g/cm2");
  EXPECT_NEAR(std::stod(Column(thick, "T_out_MeV")), 42.99, 0.3);  // Gottschalk's exit energy
  EXPECT_NE(Column(thick, "messages").find("loses 73 %"), std::string::npos);
  const std::string stops = ScatteringLine("p\t158.6 MeV\tAl\t30 g/cm2");
  EXPECT_EQ(Column(stops, "theta_1e_deg"), "");
  EXPECT_EQ(Column(stops, "alpha_born"), "");
  EXPECT_NE(Column(stops, "messages").find("the beam stops inside the target"), std::string::npos);
}

TEST(ScatteringBatch, KeepsItsLinesAlignedWithTheInput) {
  std::istringstream in("# comment\np\t50 MeV\tNi\t1 mg/cm2\nbad\n\np\t50 MeV\tNi\t2 mg/cm2\n");
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(RunScatteringBatch(in, out, err), 1);
  std::vector<std::string> lines;
  std::istringstream written(out.str());
  for (std::string line; std::getline(written, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 6u);
  EXPECT_EQ(lines[0], ScatteringHeader());
  EXPECT_EQ(lines[1], "# comment");
  EXPECT_EQ(lines[3], "");
  EXPECT_EQ(lines[5].substr(0, 19), "p\t50 MeV\tNi\t2 mg/cm");
  EXPECT_NE(err.str().find("line 3:"), std::string::npos);
}

TEST(ScatteringBatch, GivesTheModelsDistributionBlock) {
  std::istringstream in("p\t50 MeV\tNi\t1 mg/cm2\n");
  std::ostringstream out;
  std::ostringstream err;
  EXPECT_EQ(RunScatteringBatch(in, out, err, BatchOutput::kDistribution), 0);
  const std::string model = Column(ScatteringLine("p\t50 MeV\tNi\t1 mg/cm2"), "B");
  EXPECT_EQ(out.str().rfind("# format 2\n# line 1:", 0), 0u);
  EXPECT_NE(out.str().find("B=" + model.substr(0, 4)), std::string::npos);
}

}  // namespace
}  // namespace veltrano::batch
