// Target texts: what they are made of, Bethe's rule and the faults named.
#include "scattering/targets/target.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "scattering/targets/input_error.h"

namespace veltrano::targets {
namespace {

// References computed with mpmath at 30 digits from the same atomic weights
// (H 1.008, C 12.011, N 14.007, O 15.999, Ar 39.95) and Bethe's rule.
struct BetheCase {
  const char* text;
  double S;
  double zEff;
  double aEff;
};

class BetheRule : public ::testing::TestWithParam<BetheCase> {};

TEST_P(BetheRule, AgreesWithHighPrecisionReference) {
  const BetheCase& c = GetParam();
  const Target target = ParseTarget(c.text);
  EXPECT_NEAR(target.S, c.S, 4e-16 * c.S);
  EXPECT_NEAR(target.zEff, c.zEff, 4e-16 * c.zEff);
  EXPECT_NEAR(target.aEff, c.aEff, 4e-16 * c.aEff);
  // The form computes Z(Z+1)/A from the two texts: that is S again.
  EXPECT_NEAR(target.zEff * (target.zEff + 1) / target.aEff, c.S, 4e-16 * c.S);
}

INSTANTIATE_TEST_SUITE_P(Compounds, BetheRule,
                         ::testing::Values(BetheCase{"water", 4.21870663336108798223702470163726,
                                                     7.17065676910284655836656718777287,
                                                     13.8878998615518489694181799545738},
                                           BetheCase{"H2O", 4.21870663336108798223702470163726,
                                                     7.17065676910284655836656718777287,
                                                     13.8878998615518489694181799545738},
                                           BetheCase{"Mylar", 3.76749752823021283238798980069703,
                                                     6.4662713389157362783658539919361,
                                                     12.8145900576285028288609452095512},
                                           BetheCase{"air", 4.17288362404002009936965867680827,
                                                     7.41960386735497781286793213784814,
                                                     14.9704930796375356542754816500062}));

TEST(Target, OneElementIsExactlyThatElement) {
  for (const char* text : {"Ni", "Ni2", "Ni 8.9 g/cm3", "Ni 0.5 Ni 0.5", "(Ni)3"}) {
    const Target target = ParseTarget(text);
    EXPECT_EQ(target.zEff, 28.0) << text;
    EXPECT_EQ(target.aEff, 58.6934) << text;
    ASSERT_EQ(target.components.size(), 1u) << text;
    EXPECT_EQ(target.components[0].chiShare, 1.0) << text;
  }
}

// The same target written differently: order, pieces of one element,
// groups, names. Every number must be the same to the last bit.
class SameTarget : public ::testing::TestWithParam<std::pair<const char*, const char*>> {};

TEST_P(SameTarget, GivesTheSameEffectiveElement) {
  const Target a = ParseTarget(GetParam().first);
  const Target b = ParseTarget(GetParam().second);
  EXPECT_EQ(a.S, b.S);
  EXPECT_EQ(a.zEff, b.zEff);
  EXPECT_EQ(a.aEff, b.aEff);
  ASSERT_EQ(a.components.size(), b.components.size());
  for (size_t i = 0; i < a.components.size(); ++i) {
    EXPECT_EQ(a.components[i].element, b.components[i].element);
    EXPECT_EQ(a.components[i].massFraction, b.components[i].massFraction);
    EXPECT_EQ(a.components[i].chiShare, b.components[i].chiShare);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Rewritings, SameTarget,
    ::testing::Values(std::pair{"C10H8O4", "O4H8C10"}, std::pair{"C2H4", "(CH2)2"},
                      std::pair{"C2H4", "CH2CH2"}, std::pair{"C2H4", "C1.5H3C0.5H"},
                      std::pair{"Ca5(PO4)3F", "FCa5P3O12"},
                      std::pair{"Ca5(PO4)3F", "Ca5[P(O2)2]3F"},
                      std::pair{"H 0.111894 O 0.888106", "O 0.888106 H 0.05 H 0.061894"},
                      std::pair{"H 0.111894 O 0.888106", "H2 0.111894 O 0.888106"},
                      std::pair{"C 0.000124 N 0.755268 O 0.231781 Ar 0.012827",
                                "Ar 0.012827 O 0.2 O 0.031781 N 0.755268 C 1.24e-4"},
                      std::pair{"CD2", "D2C"}, std::pair{"HD", "DH"}, std::pair{"mylar", "MYLAR"},
                      std::pair{"Mylar", "C10H8O4 1.4 g/cm3"}, std::pair{"PMMA", "Perspex"},
                      std::pair{"stainless steel 304", "SS304"},
                      std::pair{"stainless steel", "SS304"}, std::pair{"carbon", "C"},
                      // A mixture may begin with a named material.
                      std::pair{"water 0.5 Mylar 0.5", "H2O 0.5 C10H8O4 0.5"},
                      std::pair{"C2H4 0.5 Mylar 0.5", "polyethylene 0.5 Mylar 0.5"},
                      std::pair{"stainless steel 0.25 Ti-6Al-4V 0.75", "Ti-6Al-4V 0.75 SS304 0.25"},
                      std::pair{"Ti-6Al-4V 0.75 stainless steel 0.25",
                                "Ti-6Al-4V 0.75 SS304 0.25"}));

// "Pa", "K" and "C" after a number: the pressure and temperature of a gas,
// unless both numbers around them can be mass fractions.
TEST(Target, PressureAndTemperatureUnitsAreNotElementsAfterANumber) {
  constexpr double kArgon = 1.66201e-3;  // g/cm³ at 20 °C and 1013.25 hPa
  struct Case {
    const char* text;
    double density;
  } const cases[] = {
      {"Ar 1000 Pa 300 K", kArgon * 1000 / 101325 * 293.15 / 300},
      {"Ar 1 atm -20 C", kArgon * 293.15 / 253.15},
      {"Ar 1 Pa 300 K", kArgon / 101325 * 293.15 / 300},
      {"Ar 1 atm +20 C", kArgon},
  };
  for (const Case& c : cases) {
    const Target target = ParseTarget(c.text);
    EXPECT_FALSE(target.mixture) << c.text;
    ASSERT_TRUE(target.density) << c.text;
    EXPECT_NEAR(*target.density, c.density, 1e-15 * c.density) << c.text;
  }
  const Target uranium = ParseTarget("U 0.5 Pa 0.5");
  ASSERT_EQ(uranium.components.size(), 2u);
  EXPECT_EQ(uranium.components[0].element->symbol, "Pa");
  EXPECT_EQ(ParseTarget("H 0.085 C 0.915").components.size(), 2u);
}

TEST(Target, WaterIsMadeOfTwoHydrogenAndOneOxygen) {
  const Target water = ParseTarget("water");
  ASSERT_EQ(water.components.size(), 2u);
  EXPECT_EQ(water.components[0].element->symbol, "H");
  EXPECT_EQ(water.components[1].element->symbol, "O");
  EXPECT_EQ(water.components[0].atoms, 2.0);
  EXPECT_EQ(water.components[1].atoms, 1.0);
  EXPECT_NEAR(water.components[0].massFraction, 2.016 / 18.015, 1e-15);
  EXPECT_NEAR(water.components[0].chiShare, 4.0 / 76.0, 1e-15);
  EXPECT_EQ(water.density, 1.0);
  EXPECT_EQ(water.meanExcitationEnergy, 75.0);
}

TEST(Target, DeuteriumAndTritiumAreHydrogenOfTheirMass) {
  const Target cd2 = ParseTarget("CD2");
  ASSERT_EQ(cd2.components.size(), 2u);
  EXPECT_EQ(cd2.components[0].element->symbol, "D");  // by Z: D, then C
  EXPECT_EQ(cd2.components[0].atoms, 2.0);
  EXPECT_EQ(cd2.components[1].element->Z, 6);
  // Same Z as CH2, so the same Z_eff; heavier, so a smaller S.
  const Target ch2 = ParseTarget("CH2");
  EXPECT_EQ(cd2.zEff, ch2.zEff);
  EXPECT_LT(cd2.S, ch2.S);
  EXPECT_EQ(ParseTarget("T").aEff, 3.01604928132);
}

TEST(Target, DensitiesGivenTabulatedOrFromPressureAndTemperature) {
  EXPECT_EQ(ParseTarget("Mylar").density, 1.4);
  EXPECT_EQ(ParseTarget("Mylar 1.39 g/cm3").density, 1.39);
  EXPECT_DOUBLE_EQ(*ParseTarget("Mylar 1390kg/m3").density, 1.39);
  EXPECT_EQ(ParseTarget("Au").density, 19.32);
  EXPECT_FALSE(ParseTarget("C10H8O4").density.has_value());
  EXPECT_FALSE(ParseTarget("H 0.5 C 0.5").density.has_value());
  // A tabulated gas scales with p/T from 1013.25 hPa and 20 °C.
  EXPECT_NEAR(*ParseTarget("air 506.625 mbar").density, 1.20479e-3 / 2, 1e-18);
  EXPECT_NEAR(*ParseTarget("Ar 1 atm 40 C").density, 1.66201e-3 * 293.15 / 313.15, 1e-18);
  // A formula as an ideal gas: ρ = pM/(RT).
  const double molarMass = 4 * 12.011 + 10 * 1.008;
  EXPECT_NEAR(*ParseTarget("C4H10 20 mbar 293.15 K").density,
              2000.0 * molarMass / (8.314462618 * 293.15) * 1e-6, 1e-19);
  EXPECT_TRUE(ParseTarget("C4H10 20 mbar").gas);
}

TEST(Target, MeanExcitationEnergyFromTableOrBraggsRule) {
  EXPECT_EQ(ParseTarget("Kapton").meanExcitationEnergy, 79.6);
  EXPECT_EQ(ParseTarget("Au").meanExcitationEnergy, 790.0);
  // Bragg: ln I = Σ wᵢ (Zᵢ/Aᵢ) ln Iᵢ / Σ wᵢ (Zᵢ/Aᵢ).
  const double wCu = 0.7, wZn = 0.3;
  const double eCu = wCu * 29 / 63.546, eZn = wZn * 30 / 65.38;
  EXPECT_NEAR(ParseTarget("brass").meanExcitationEnergy,
              std::exp((eCu * std::log(322.0) + eZn * std::log(330.0)) / (eCu + eZn)), 1e-12);
}

struct FaultCase {
  const char* text;
  int column;
  const char* fault;  // a piece of the message
};

class TargetFault : public ::testing::TestWithParam<FaultCase> {};

TEST_P(TargetFault, IsNamedWithItsPlace) {
  const FaultCase& c = GetParam();
  try {
    ParseTarget(c.text);
    FAIL() << "accepted: " << c.text;
  } catch (const InputError& error) {
    EXPECT_EQ(error.Column(), c.column) << error.what();
    EXPECT_NE(error.Fault().find(c.fault), std::string::npos) << error.what();
  }
}

INSTANTIATE_TEST_SUITE_P(
    Faults, TargetFault,
    ::testing::Values(
        FaultCase{"", 0, "empty"}, FaultCase{"   ", 0, "empty"},
        FaultCase{"Xx", 1, "unknown element symbol 'Xx'"},
        FaultCase{"C10H8Qo4", 6, "unknown element symbol 'Qo'"},
        FaultCase{"C(H2", 2, "'(' is not closed"}, FaultCase{"CH2)", 4, "')' has no matching"},
        FaultCase{"C(H2]", 5, "closes the '('"}, FaultCase{"C()H", 2, "empty parentheses"},
        FaultCase{"C0H", 2, "above zero"}, FaultCase{"C(H)0.0", 5, "above zero"},
        FaultCase{"2H", 1, "a count must follow"}, FaultCase{"H2-O", 3, "unexpected character '-'"},
        FaultCase{"H2µ", 3, "unexpected character 'µ'"},
        FaultCase{"unobtainium", 1, "not a named material"},
        FaultCase{"H 0.5 O 0.4", 1, "add up to 0.9"},
        FaultCase{"H 0.5 O", 8, "needs its mass fraction"}, FaultCase{"H 0 O 1", 3, "above zero"},
        FaultCase{"Au 19.3", 4, "needs a unit"},
        FaultCase{"Au 19.3 g/m3", 9, "unknown unit 'g/m3'"},
        FaultCase{"Mylar 0 g/cm3", 7, "density must be above zero"},
        FaultCase{"Mylar 1.4 g/cm3 1.3 g/cm3", 17, "given twice"},
        FaultCase{"air 0 mbar", 5, "pressure must be above zero"},
        FaultCase{"air 1 bar -300 C", 11, "absolute temperature must be above zero"},
        FaultCase{"air 1 bar -274 K", 11, "absolute temperature must be above zero"},
        FaultCase{"air -1 bar", 5, "pressure must be above zero"},
        FaultCase{"Kaptn", 1, "unknown element symbol 'Ka'; did you mean Kapton?"},
        FaultCase{"Mylr 12 um", 1, "did you mean Mylar?"},
        FaultCase{"stainles steel", 1, "did you mean SS304?"},
        FaultCase{"H 0.5 polyethylen 0.5", 7, "did you mean polyethylene?"},
        FaultCase{"water 0.5 Mylar", 16, "'Mylar' needs its mass fraction"},
        FaultCase{"air 1 bar 0 K", 11, "temperature must be above zero"},
        FaultCase{"Au 1 bar", 4, "only to gases"},
        FaultCase{"air 1.2e-3 g/cm3 1 bar", 18, "either a density or a pressure"},
        FaultCase{"H 0.1 O 0.9 1 bar", 13, "mixture by mass fractions takes a density"},
        FaultCase{"C1000000000000000000000000000000000", 2, "fits"}));

TEST(Target, LongAndNestedTextsAreReadWithoutOverflow) {
  std::string nested;
  for (int i = 0; i < 200; ++i) nested += "(";
  nested += "H";
  for (int i = 0; i < 200; ++i) nested += ")2";
  EXPECT_THROW(ParseTarget(nested), InputError);  // 2^200 atoms do not fit
  std::string chain;
  for (int i = 0; i < 1000; ++i) chain += "CH2";
  EXPECT_EQ(ParseTarget(chain).zEff, ParseTarget("C2H4").zEff);
}

}  // namespace
}  // namespace veltrano::targets
