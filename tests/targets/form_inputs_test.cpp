// The six input texts handed to the form, and what the form's chain makes
// of them.
#include "scattering/targets/form_inputs.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <string>

#include "batch/batch_run.h"
#include "scattering/numbers/number_parsing.h"

namespace veltrano::targets {
namespace {

std::array<std::string, 6> Inputs(const char* beam, const char* energy, const char* target,
                                  const char* thickness, const NumberFormat& format = {}) {
  return FormInputTexts(ParseBeam(beam), ParseEnergy(energy), ParseTarget(target),
                        ParseThickness(thickness), format);
}

std::string Results(const std::array<std::string, 6>& in, const NumberFormat& format = {}) {
  return batch::CalculateLine({in[0], in[1], in[2], in[3], in[4], in[5]}, format);
}

TEST(FormInputs, OneElementGivesItsOwnTexts) {
  const auto in = Inputs("p", "50 MeV", "Ni", "1 mg/cm2");
  EXPECT_EQ(in[0], "50");
  EXPECT_EQ(in[1], "28");
  EXPECT_EQ(in[2], "1");
  EXPECT_EQ(in[3], "58.6934");
  EXPECT_EQ(in[4], "1");
  EXPECT_EQ(in[5], "0.999992633491744");  // 938.27208816 / 938.279 to 15 digits
  // The same results as typing the element's numbers.
  EXPECT_EQ(Results(in), Results({"50", "28", "1", "58.6934", "1", in[5]}));
  EXPECT_EQ(Inputs("alpha", "20 MeV", "Au", "2 mg/cm2")[3], "196.96657");
}

// The same target written differently gives the same six texts, hence the
// same eight results to the last digit.
class SameResults : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(SameResults, ToTheLastDigit) {
  const auto a = Inputs("p", "50 MeV", GetParam().first, "1 mg/cm2");
  const auto b = Inputs("p", "50 MeV", GetParam().second, "1 mg/cm2");
  EXPECT_EQ(a, b);
  EXPECT_EQ(Results(a), Results(b));
}

INSTANTIATE_TEST_SUITE_P(
    Rewritings, SameResults,
    ::testing::Values(std::pair{"C10H8O4", "H4C5O2C5O2H4"},
                      std::pair{"H 0.111894 O 0.888106", "O 0.4 H 0.1 O 0.488106 H 0.011894"},
                      std::pair{"Ni", "Ni 0.25 Ni 0.75"}, std::pair{"Ni", "Ni3"},
                      std::pair{
                          "Havar",
                          "Fe 0.191 Co 0.42 Cr 0.195 Ni 0.127 W 0.027 Mo 0.022 Mn 0.016 C 0.002"}));

TEST(FormInputs, WaterGivesItsEffectiveElementToTheForm) {
  const auto in = Inputs("p", "50 MeV", "water", "1 mg/cm2");
  EXPECT_EQ(in[1], "7.170656769102846");
  EXPECT_EQ(in[3], "13.88789986155185");
  // The form's χc² ∝ Z(Z+1)/A: S of water, to the precision the texts carry.
  const long double Z = ParseNumber(in[1], {});
  const long double A = ParseNumber(in[3], {});
  EXPECT_NEAR(static_cast<double>(Z * (Z + 1) / A), 76.0 / 18.015, 1e-15);
}

TEST(FormInputs, UnitsBecomeTheFormsUnits) {
  const auto in = Inputs("alpha", "5 MeV/u", "Mylar", "10 um");
  EXPECT_EQ(in[0], "20.0075308953452");  // 5 × 3727.3794066 / 931.49410242
  EXPECT_EQ(in[2], "2");
  EXPECT_EQ(in[4], "1.4");
  EXPECT_EQ(in[5], "3.97257042585414");  // 3727.3794066 / 938.279
  EXPECT_EQ(Inputs("alpha", "5 MeV/u", "Mylar", "12 um")[4], "1.68");
  EXPECT_EQ(Inputs("e-", "1 GeV", "Au", "1 mg/cm2")[2], "-1");
}

TEST(FormInputs, TextsUseTheDecimalSeparatorAndReadBackExactly) {
  const NumberFormat comma{",", "."};
  const auto dotted = Inputs("12C", "100 MeV/u", "C10H8O4 1.39 g/cm3", "6 um");
  const auto commas = Inputs("12C", "100 MeV/u", "C10H8O4 1.39 g/cm3", "6 um", comma);
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(commas[i].find('.'), std::string::npos) << commas[i];
    EXPECT_EQ(ParseNumber(commas[i], comma), ParseNumber(dotted[i], {})) << dotted[i];
  }
}

TEST(InputNumberText, ReadsBackAsTheDoubleAndAsAFormNumber) {
  const NumberFormat plain;
  for (double value : {1.0, 0.1, 58.6934, 1e-5, 1.5e20, 123456789012345678.0, DBL_MIN, DBL_MAX,
                       7.170656769102846, 2.0 / 3.0}) {
    const std::string text = InputNumberText(value, plain);
    EXPECT_EQ(std::stod(text), value) << text;
    EXPECT_TRUE(TryParseNumber(text, plain).has_value()) << text;
  }
  EXPECT_EQ(InputNumberText(1e-5, plain), "1E-5");
  EXPECT_EQ(InputNumberText(1.5e20, plain), "1.5E20");
  EXPECT_EQ(InputNumberText(0.25, NumberFormat{",", ""}), "0,25");
  EXPECT_EQ(InputNumberText(1.6800000000000002, plain, 15), "1.68");
  EXPECT_EQ(InputNumberText(2.0 / 3.0, plain, 15), "0.666666666666667");
  EXPECT_EQ(InputNumberText(2.0 / 3.0, plain), "0.6666666666666666");
}

}  // namespace
}  // namespace veltrano::targets
