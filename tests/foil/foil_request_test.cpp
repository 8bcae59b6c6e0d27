// The foil request: every field's fault with its place, what needs two
// fields together, the thickness both ways, and the chain for the request
// digit for digit as the form computes its six texts.
#include "scattering/foil/foil_request.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scattering/chain/calculation.h"
#include "tests/support/case_name.h"
#include "tests/support/number_formats.h"

namespace veltrano {
namespace {

using test_support::kCommaAndNarrowSpaceGroups;
using test_support::kPointAndCommaGroups;

struct FaultCase {
  const char* name;
  FoilTexts texts;
  std::vector<std::string> messages;  // FieldFault::Message, in order
  friend void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }
};

class FoilFaults : public ::testing::TestWithParam<FaultCase> {};

TEST_P(FoilFaults, NameTheFieldAndThePlace) {
  const FoilReading reading = ReadFoil(GetParam().texts);
  EXPECT_FALSE(reading.request.has_value());
  std::vector<std::string> messages;
  for (const FieldFault& fault : reading.faults) messages.push_back(fault.Message());
  EXPECT_EQ(messages, GetParam().messages);
}

// A reader that stops at the first fault tells the first of them, whole.
TEST_P(FoilFaults, RequireFoilThrowsTheFirst) {
  try {
    (void)RequireFoil(GetParam().texts);
    ADD_FAILURE() << "no fault";
  } catch (const targets::InputError& error) {
    EXPECT_EQ(error.what(), GetParam().messages.front());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Fields, FoilFaults,
    ::testing::Values(
        FaultCase{"UnknownElementInTheTarget",
                  {"p", "50 MeV", "Xx", "1 mg/cm2"},
                  {"target: unknown element symbol 'Xx' (at character 1)"}},
        // Every field is read, so each fault is told at once; a field that
        // reads is kept for the others' sake.
        FaultCase{"EveryFieldAtOnce",
                  {"q", "fifty", "Ni", "-1 mg/cm2"},
                  {"projectile: unknown projectile 'q': p, d, t, he3, alpha, e-, e+, mu-, mu+, "
                   "pi-, pi+, or an ion such as 12C (at character 1)",
                   "energy: the energy must begin with a number (at character 1)",
                   "thickness: the thickness must be above zero (at character 1)"}},
        // A length needs the target's density, which a bare formula lacks.
        FaultCase{"LengthWithoutDensity",
                  {"p", "50 MeV", "C10H8O4", "10 um"},
                  {"thickness: a thickness in units of length needs the density of C10H8O4: "
                   "give it in g/cm3 after the target ('C10H8O4 <density> g/cm3'), or give the "
                   "thickness in mg/cm2"}}),
    test_support::CaseName());

TEST(FoilRequest, KeepsTheThicknessBothWaysWhereTheDensityIsKnown) {
  const FoilReading mylar = ReadFoil({"alpha", "5 MeV/u", "Mylar", "10 um"});
  ASSERT_TRUE(mylar.request) << mylar.faults.front().Message();
  EXPECT_DOUBLE_EQ(*mylar.request->geometricMetres, 10e-6);
  EXPECT_DOUBLE_EQ(mylar.request->arealMgPerCm2, 10e-4 * 1.4 * 1000);      // 10 µm × 1.4 g/cm³
  EXPECT_NEAR(mylar.request->kineticEnergyMeV, 5 * 4.001506179127, 1e-9);  // α mass in u

  const FoilReading formula = ReadFoil({"p", "50 MeV", "C10H8O4", "1 mg/cm2"});
  ASSERT_TRUE(formula.request);
  EXPECT_FALSE(formula.request->geometricMetres.has_value());
  EXPECT_DOUBLE_EQ(formula.request->arealMgPerCm2, 1);
}

TEST(FoilRequest, NotesAMassTakenAsTheMassNumberTimesU) {
  const FoilReading tabulated = ReadFoil({"12C", "10 MeV/u", "C", "1 mg/cm2"});
  ASSERT_TRUE(tabulated.request);
  EXPECT_TRUE(tabulated.request->notes.empty());
  const FoilReading untabulated = ReadFoil({"100Sn", "10 MeV/u", "Au", "1 mg/cm2"});
  ASSERT_TRUE(untabulated.request);
  EXPECT_EQ(untabulated.request->notes,
            std::vector<std::string>{"no tabulated mass for 100Sn: its rest energy is taken as "
                                     "its mass number times u, 100 u"});
}

// The typed inputs are the values the form reads from the request's texts,
// in every format, so filling the form and pressing gives the same digits.
TEST(FoilRequest, CalculatesAsTheFormDoesFromItsTexts) {
  for (const char* thickness : {"12 um", "0.3 mg/cm2", "1.68 mg/cm2"}) {
    const FoilReading reading = ReadFoil({"alpha", "5 MeV/u", "Mylar", thickness});
    ASSERT_TRUE(reading.request);
    for (const NumberFormat& format : {kPointAndCommaGroups, kCommaAndNarrowSpaceGroups}) {
      const std::array<std::string, 6> texts = reading.request->FormTexts(format);
      const CalculationOutcome typed = CalculateFoil(*reading.request, format).outcome;
      const CalculationOutcome fromTexts =
          Calculate({texts[0], texts[1], texts[2], texts[3], texts[4], texts[5]}, format);
      EXPECT_EQ(typed.texts, fromTexts.texts) << thickness;
      EXPECT_EQ(typed.values, fromTexts.values) << thickness;
      EXPECT_EQ(typed.messages, fromTexts.messages) << thickness;
    }
  }
  // 12 µm × 1.4 g/cm³ is given to the form as 1.68, not 1.6800000000000002.
  EXPECT_EQ(ReadFoil({"alpha", "5 MeV/u", "Mylar", "12 um"}).request->FormTexts({})[4], "1.68");
}

// b and B are the fifth and sixth results: a foil too thin for the theory
// has a b below 1 and no B, which is said as such.
TEST(ChainRefusal, TellsATooThinFoilByItsB) {
  const FoilReading thin = ReadFoil({"p", "50 MeV", "Havar", "0.001 ug/cm2"});
  ASSERT_TRUE(thin.request);
  const CalculationOutcome outcome = CalculateFoil(*thin.request, kPointAndCommaGroups).outcome;
  ASSERT_TRUE(outcome.Value(Box::b).has_value());
  EXPECT_FALSE(outcome.Value(Box::B).has_value());
  const std::string refusal = ChainRefusal(outcome);
  EXPECT_EQ(refusal.rfind("too thin for multiple scattering: b = -", 0), 0u) << refusal;
  EXPECT_NE(
      refusal.find(" is below 1 (B - ln B = b has no root), and the form answers \"inny blad\""),
      std::string::npos)
      << refusal;

  // Stopped before b (T = 0 divides by zero in χc²): no word of thinness.
  const std::string other =
      ChainRefusal(Evaluate(Inputs{0, 28, 1, 58, 1, 1}, kPointAndCommaGroups));
  EXPECT_EQ(other,
            "the form would not compute all eight results from these numbers; it would answer "
            "\"prob dzielenia przez zero\"");

  const FoilReading fine = ReadFoil({"p", "50 MeV", "Ni", "1 mg/cm2"});
  EXPECT_EQ(ChainRefusal(CalculateFoil(*fine.request, kPointAndCommaGroups).outcome), "");
}

// The thin-foil guard takes the stopping powers of the I asked for: 10 MeV
// protons lose about 6 % of their energy in 13 mg/cm² of water (I = 75 eV),
// about 3.5 % where I is ten times larger, below the guard's 5 %.
TEST(FoilRequest, ThinFoilGuardUsesTheGivenMeanExcitationEnergy) {
  const FoilTexts texts{"p", "10 MeV", "water", "13 mg/cm2"};
  const auto guarded = [](const FoilReading& reading) {
    for (const std::string& note : reading.request->notes)
      if (note.find("loses") != std::string::npos) return true;
    return false;
  };
  const FoilReading table = ReadFoil(texts);
  const FoilReading large = ReadFoil(texts, 750.0);
  ASSERT_TRUE(table.request && large.request);
  EXPECT_TRUE(guarded(table));
  EXPECT_FALSE(guarded(large));
}

}  // namespace
}  // namespace veltrano
