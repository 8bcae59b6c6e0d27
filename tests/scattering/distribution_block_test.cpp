// The TSV block of the distribution: its lines, columns and numbers, which
// programs read whatever the regional settings.
#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <locale>
#include <sstream>
#include <string>
#include <vector>

#include "scattering/distribution/angular_distribution.h"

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

TEST(DistributionBlock, FirstLineHeaderAndOneRowPerAngle) {
  const std::vector<std::string> lines = Lines(Block(kNickel, ""));
  const AngularDistribution distribution(kNickel.chiC, kNickel.B);
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(lines[0],
            "# line 1234567: chi_c=0.000480842630355435 rad, B=5.24028129840844, "
            "theta=0.0544306064778778 deg (form), theta_1/e=0.054728588344301 deg (curve)");
  EXPECT_EQ(lines[1],
            "theta_deg\tdensity_per_sr\trelative_density\tfraction_within\t"
            "gaussian_relative\tsingle_scattering_relative");
  const std::vector<DistributionRow> rows = Tabulate(distribution, kNickel.formThetaDegrees);
  ASSERT_EQ(lines.size(), rows.size() + 2);
  for (size_t i = 0; i < rows.size(); ++i) {
    const std::vector<std::string> fields = Fields(lines[i + 2]);
    ASSERT_EQ(fields.size(), 6u) << lines[i + 2];
    const double expected[] = {rows[i].thetaDegrees,     rows[i].densityPerSr,
                               rows[i].relativeDensity,  rows[i].fractionWithin,
                               rows[i].gaussianRelative, rows[i].singleScatteringRelative};
    for (size_t column = 0; column < 6; ++column) {
      // Every field is one plain number with at least 12 significant digits.
      double value = 0;
      const std::string& text = fields[column];
      const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
      ASSERT_TRUE(error == std::errc() && end == text.data() + text.size()) << text;
      if (std::isinf(expected[column]))  // the single-scattering tail at 0
        EXPECT_EQ(value, expected[column]) << text;
      else
        EXPECT_NEAR(value, expected[column], 1e-12 * std::fabs(expected[column])) << text;
    }
  }
}

TEST(DistributionBlock, SaysWhereTheExpansionIsNotTrusted) {
  const std::vector<std::string> lines = Lines(Block(kThinGold, ""));
  EXPECT_NE(lines[0].find("B=3.2,"), std::string::npos) << lines[0];
  EXPECT_NE(lines[0].find("; B < 4.5: the expansion is not trusted here, shown all the same"),
            std::string::npos)
      << lines[0];
  EXPECT_EQ(lines.size(), 2 + TableAnglesDegrees(kThinGold.formThetaDegrees).size());
  EXPECT_EQ(Lines(Block(kNickel, ""))[0].find("trusted"), std::string::npos);
}

TEST(DistributionBlock, FailureGivesTheReasonAndNoRows) {
  EXPECT_EQ(Block(std::nullopt, "the calculation failed: inny blad"),
            "# line 1234567: no distribution: the calculation failed: inny blad\n");
}

}  // namespace
}  // namespace veltrano
