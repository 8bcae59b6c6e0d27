// The TSV block of the distribution: its lines, columns and numbers, which
// programs read whatever the regional settings.
#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <limits>
#include <locale>
#include <numbers>
#include <utility>
#include <sstream>
#include <string>
#include <vector>

#include "scattering/distribution/distribution_block.h"
#include "scattering/distribution/distribution_table.h"

namespace veltrano {
namespace {

const DistributionSource kNickel{4.80842630355435e-4, 5.24028129840844, 0.0544306064778778};
const DistributionSource kThinGold{4.2e-3, 3.2, 0.4};

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields;
  std::istringstream in(line);
  for (std::string field; std::getline(in, field, '\t');) fields.push_back(field);
  return fields;
}

std::string Block(const std::optional<DistributionSource>& source, const std::string& failure,
                  const std::locale& locale = std::locale::classic()) {
  std::ostringstream out;
  out.imbue(locale);
  WriteDistributionBlock(out, 1234567, source, failure);
  return out.str();
}

// A German-style locale on the stream and in C: the block must not change.
class GermanNumbers : public ::testing::Test {
 protected:
  void SetUp() override {
    try {
      german_ = std::locale("de_DE.UTF-8");
    } catch (const std::runtime_error&) {
      GTEST_SKIP() << "locale de_DE.UTF-8 not installed";
    }
    std::setlocale(LC_ALL, "de_DE.UTF-8");
  }
  void TearDown() override { std::setlocale(LC_ALL, "C"); }
  std::locale german_;
};

TEST_F(GermanNumbers, BlockIsTheSameAsInTheCLocale) {
  const std::string block = Block(kNickel, "", german_);
  std::setlocale(LC_ALL, "C");
  EXPECT_EQ(block, Block(kNickel, ""));
}

std::vector<double> Numbers(const std::string& line) {
  std::vector<double> numbers;
  for (const std::string& text : Fields(line)) {
    double value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    EXPECT_TRUE(error == std::errc() && end == text.data() + text.size()) << text;
    numbers.push_back(value);
  }
  return numbers;
}

TEST(DistributionBlock, FirstLineHeaderAndOneRowPerAngle) {
  const std::vector<std::string> lines = Lines(Block(kNickel, ""));
  const AngularDistribution distribution(kNickel.chiC, kNickel.B);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0],
            "# line 1234567: chi_c=0.000480842630355435 rad, B=5.24028129840844, "
            "theta=0.0544306064778778 deg (form), theta_1/e=0.0534299051439456 deg (curve), "
            "unscattered=5.59780884452896e-19");
  EXPECT_EQ(lines[1],
            "theta_deg\tdensity_per_sr\trelative_density\tfraction_within\t"
            "gaussian_relative\tsingle_scattering_relative\tmoliere_relative");
  const std::vector<DistributionRow> rows = Tabulate(distribution, kNickel.formThetaDegrees);
  ASSERT_EQ(lines.size(), rows.size() + 2);
  for (size_t i = 0; i < rows.size(); ++i) {
    const std::vector<double> numbers = Numbers(lines[i + 2]);
    ASSERT_EQ(numbers.size(), 7u) << lines[i + 2];
    const double expected[] = {rows[i].thetaDegrees,     rows[i].densityPerSr,
                               rows[i].relativeDensity,  rows[i].fractionWithin,
                               rows[i].gaussianRelative, rows[i].singleScatteringRelative,
                               rows[i].moliereRelative};
    // 15 significant digits: within half a unit of the 15th.
    for (size_t column = 0; column < 7; ++column)
      if (std::isinf(expected[column]))  // the single-scattering tail at 0
        EXPECT_EQ(numbers[column], expected[column]);
      else
        EXPECT_NEAR(numbers[column], expected[column], 5e-15 * std::fabs(expected[column]));
  }
}

// What the first line says, by foil: few collisions (B = 1.38 behind
// 0.08 mg/cm² of nickel), a wide distribution, one beyond 180°.
struct NoteCase {
  const char* name;
  DistributionSource source;
  std::vector<std::string> notes;
  std::vector<std::string> absent;
  friend void PrintTo(const NoteCase& c, std::ostream* os) { *os << c.name; }
};

class DistributionBlockNotes : public ::testing::TestWithParam<NoteCase> {};

TEST_P(DistributionBlockNotes, FirstLineSaysWhereTheTheoryFailsAndRowsStayADistribution) {
  const NoteCase& c = GetParam();
  const std::vector<std::string> lines = Lines(Block(c.source, ""));
  for (const std::string& note : c.notes)
    EXPECT_NE(lines[0].find(note), std::string::npos) << lines[0] << "\nlacks " << note;
  for (const std::string& note : c.absent)
    EXPECT_EQ(lines[0].find(note), std::string::npos) << lines[0] << "\nhas " << note;
  ASSERT_GT(lines.size(), 3u);
  double lastShare = 0;
  double lastDensity = std::numeric_limits<double>::infinity();
  for (size_t i = 2; i < lines.size(); ++i) {
    const std::vector<double> row = Numbers(lines[i]);
    EXPECT_LE(row[0], 180);
    EXPECT_GT(row[1], 0) << lines[i];
    EXPECT_LE(row[1], lastDensity * (1 + 1e-12)) << lines[i];
    EXPECT_GE(row[3], lastShare) << lines[i];
    EXPECT_LE(row[3], 1);
    lastShare = row[3];
    lastDensity = row[1];
  }
}

INSTANTIATE_TEST_SUITE_P(
    Foils, DistributionBlockNotes,
    ::testing::Values(
        NoteCase{"few_collisions",
                 {1.36002833843162e-4, 1.38094678954639, 0.00620045399248469},
                 {"unscattered=0.0346",
                  "; B < 4.5: Molière's expansion (moliere_relative) is not "
                  "trusted here; Molière's expansion negative from θ = 0.00"},
                 {"small-angle", "180"}},
        NoteCase{"thin_gold", kThinGold, {"; B < 4.5: Molière's expansion"}, {"negative"}},
        NoteCase{"nickel", kNickel, {}, {"Molière", "small-angle", "180"}},
        NoteCase{"wide",
                 {0.02, 8, 3},
                 {"; beyond 20 deg the small-angle theory does not hold"},
                 {"180"}},
        NoteCase{"beyond_a_half_turn",
                 {0.2, 8, 25},
                 {"; beyond 20 deg the small-angle theory does not hold; rows stop at 180 deg"},
                 {}}),
    [](const ::testing::TestParamInfo<NoteCase>& value) { return std::string(value.param.name); });

// Where the numbers leave the range of a double: a reason, no rows.
TEST(DistributionBlock, ReasonsInsteadOfColumnsOfInfOrZero) {
  const std::pair<DistributionSource, std::string> cases[] = {
      {{1e-200, 5, 1e-196},
       "no distribution: density_per_sr = 7.4e398 per sr at 0 deg is beyond the range of a "
       "double (chi_c = 1e-200 rad)"},
      {{1e-3, 1e16, 10}, "no distribution: B = 1e16 is beyond the range of this table"},
      {{1e-3, 0.5, 10},
       "no distribution: B = 0.5 is below 1, where the distribution has no meaning"},
      {{1e-3, 5, 1e-300}, "no distribution: theta = 1e-300 deg is beyond the range of this table"},
      {{1e305, 1e10, 10}, "no distribution: chi_c = 1e305 rad is beyond the range of this table"},
      // 1e15 mg/cm² of nickel for 50 MeV protons: a table of the 0° row alone.
      {{15205.5790802959, 41.8569401247578, 5434795.12648689},
       "no distribution: theta = 5434795.12648689 deg leaves no angle of this table but 0 "
       "below 180 deg"},
  };
  for (const auto& [source, reason] : cases)
    EXPECT_EQ(Block(source, ""), "# line 1234567: " + reason + "\n");
}

TEST(DistributionBlock, DetectorLineAndProjectedColumns) {
  std::ostringstream out;
  const Detector detector{1, {Aperture::Shape::kCircle, 5e-3, 0, 0}};
  WriteDistributionBlock(out, 1, kNickel, "", detector);
  const std::vector<std::string> lines = Lines(out.str());
  ASSERT_GT(lines.size(), 4u);
  const AngularDistribution distribution(kNickel.chiC, kNickel.B);
  EXPECT_TRUE(lines[1].starts_with("# detector: L=1 m, aperture=circle r=0.005 m, on=0.98938"))
      << lines[1];
  for (const char* radius : {", r50=", " m, r68=", " m, r90=", " m, r95=", " m, r99="})
    EXPECT_NE(lines[1].find(radius), std::string::npos) << radius;
  EXPECT_TRUE(
      lines[2].ends_with("\tmoliere_relative\tprojected_density_per_rad\t"
                         "projected_fraction_within"));
  const std::vector<double> row = Numbers(lines[20]);
  ASSERT_EQ(row.size(), 9u);
  const double thetaX = row[0] * std::numbers::pi / 180;
  EXPECT_NEAR(row[7], distribution.ProjectedDensityPerRad(thetaX), 1e-14 * row[7]);
  EXPECT_NEAR(row[8], distribution.ProjectedShareWithin(thetaX), 1e-14);
}

TEST(DistributionBlock, FailureGivesTheReasonAndNoRows) {
  EXPECT_EQ(Block(std::nullopt, "the calculation failed: inny blad"),
            "# line 1234567: no distribution: the calculation failed: inny blad\n");
}

}  // namespace
}  // namespace veltrano
