// The whole calculation of one press of "calculate", through a recording
// stand-in for the window: which boxes are written, in which order, with
// which texts, and which messages appear between them.
#include "scattering/chain/calculation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tests/support/recording_window.h"
#include "scattering/arithmetic/errors.h"
#include "scattering/numbers/number_text.h"
#include "tests/support/number_formats.h"
#include "tests/support/case_name.h"

namespace veltrano {
namespace {

using namespace test_support;

using test_support::RecordingWindow;
using Events = std::vector<std::string>;

// The results of the initial texts (50 MeV protons through 1 mg/cm² of
// nickel); they agree with the same chain evaluated in GNU MPFR at 64 bits.
const std::string kBeta2 = "Edit7=0.0986263494134977";
const std::string kPv2 = "Edit8=9500.46912366846";
const std::string kChi2 = "Edit9=2.31209635167133E-7";
const std::string kChi = "Edit10=0.000480842630355435";
const std::string kB = "Edit11=3.58390608300555";
const std::string kRoot = "Edit12=5.24028129840844";
const std::string kXw = "Edit13=0.8630585840831";
const std::string kTheta = "Edit14=0.0544306064778778";

const std::string kDivision = "message: prob dzielenia przez zero";
const std::string kOther = "message: inny blad";
const std::string kWarning = "message: hej zero";

struct ChainCase {
  const char* name;
  std::array<std::string, 6> inputs;  // T, Z, z, A, t, a
  Events events;
  friend void PrintTo(const ChainCase& c, std::ostream* os) { *os << c.name; }
};

class CalculationChain : public ::testing::TestWithParam<ChainCase> {};

TEST_P(CalculationChain, WritesEachBoxAsSoonAsItsValueIsKnown) {
  RecordingWindow window(GetParam().inputs);
  RunCalculation(window, kPointAndCommaGroups);
  EXPECT_EQ(window.events, GetParam().events);
  EXPECT_EQ(window.reads, std::vector<Box>(kInputBoxes.begin(), kInputBoxes.end()));
}

// The outcome holds what the window was shown: each written box's text and
// the exact value it was made from, every message in order, and nothing for
// a box the chain did not reach; the headless calculation gives the same.
TEST_P(CalculationChain, OutcomeHoldsWhatTheWindowWasShown) {
  RecordingWindow window(GetParam().inputs);
  const CalculationOutcome outcome = RunCalculation(window, kPointAndCommaGroups);
  CalculationOutcome shown;
  for (const std::string& event : window.events) {
    const std::string messagePrefix = "message: ";
    if (event.rfind(messagePrefix, 0) == 0) {
      shown.messages.push_back(event.substr(messagePrefix.size()));
      continue;
    }
    const size_t equals = event.find('=');
    const int number = std::stoi(event.substr(4, equals - 4));  // "EditN=text"
    shown.texts.at(number - 7) = event.substr(equals + 1);
  }
  EXPECT_EQ(outcome.texts, shown.texts);
  EXPECT_EQ(outcome.messages, shown.messages);
  for (size_t i = 0; i < outcome.texts.size(); ++i) {
    ASSERT_EQ(outcome.values[i].has_value(), !outcome.texts[i].empty()) << "box " << i + 7;
    if (outcome.values[i]) {
      EXPECT_EQ(GeneralText(*outcome.values[i], kPointAndCommaGroups), outcome.texts[i]);
    }
  }
  EXPECT_EQ(outcome.Succeeded(), window.events.size() == 8 && outcome.messages.empty());
  // The failing step is the first box left unwritten, once an error ended the chain.
  size_t written = 0;
  while (written < outcome.values.size() && outcome.values[written]) ++written;
  if (outcome.Succeeded())
    EXPECT_FALSE(outcome.failedStep.has_value());
  else
    EXPECT_EQ(outcome.failedStep, kResultBoxes.at(written));

  const auto& in = GetParam().inputs;
  const CalculationOutcome headless =
      Calculate({in[0], in[1], in[2], in[3], in[4], in[5]}, kPointAndCommaGroups);
  EXPECT_EQ(headless.texts, outcome.texts);
  EXPECT_EQ(headless.messages, outcome.messages);
  for (size_t i = 0; i < outcome.values.size(); ++i)
    EXPECT_TRUE(
        headless.values[i] == outcome.values[i] ||
        (headless.values[i] && std::isnan(*headless.values[i]) && std::isnan(*outcome.values[i])));
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, CalculationChain,
    ::testing::Values(
        ChainCase{"InitialTexts",
                  {"50", "28", "1", "58", "1", "1"},
                  {kBeta2, kPv2, kChi2, kChi, kB, kRoot, kXw, kTheta}},
        ChainCase{"SpacesAndBareExponentAreAccepted",
                  {"  50", "28  ", "1E", "5.8e1", "+1", "1.000"},
                  {kBeta2, kPv2, kChi2, kChi, kB, kRoot, kXw, kTheta}},
        ChainCase{"MasslessProjectile", {"50", "28", "1", "58", "1", "0"}, {kDivision}},
        ChainCase{
            "ZeroEnergy", {"0", "28", "1", "58", "1", "1"}, {"Edit7=0", "Edit8=0", kDivision}},
        ChainCase{"ZeroEnergyAndZeroTarget",
                  {"0", "0", "1", "58", "1", "1"},
                  {"Edit7=0", "Edit8=0", kOther}},
        ChainCase{"ZeroAtomicNumber",
                  {"50", "0", "1", "58", "1", "1"},
                  {kBeta2, kPv2, "Edit9=0", "Edit10=0", kDivision}},
        ChainCase{"ZeroCharge",
                  {"50", "28", "0", "58", "1", "1"},
                  {kBeta2, kPv2, "Edit9=0", "Edit10=0", kDivision}},
        ChainCase{"NegativeThickness",
                  {"50", "28", "1", "58", "-1", "1"},
                  {kBeta2, kPv2, "Edit9=-2.31209635167133E-7", kWarning, kOther}},
        ChainCase{"MinusZeroThickness",
                  {"50", "28", "1", "58", "-0", "1"},
                  {kBeta2, kPv2, "Edit9=0", "Edit10=0", kDivision}},
        ChainCase{"OnlyTheSeparatorReadsAsZero",
                  {"50", "28", "1", "58", ".", "1"},
                  {kBeta2, kPv2, "Edit9=0", "Edit10=0", kDivision}},
        ChainCase{"FoilTooThinForMultipleScattering",
                  {"50", "28", "1", "58", "0.01", "1"},
                  {kBeta2, kPv2, "Edit9=2.31209635167133E-9", "Edit10=4.80842630355435E-5",
                   "Edit11=-1.02126410298254", kOther}},
        // γ² still fits the extended range, T² does not.
        ChainCase{"EnergySquaredBeyondTheRange",
                  {"1E2467", "28", "1", "58", "1", "1"},
                  {"Edit7=1", kOther}}),
    test_support::CaseName());

struct ConversionCase {
  const char* name;
  std::array<std::string, 6> inputs;
  std::string message;
  std::vector<Box> reads;
  friend void PrintTo(const ConversionCase& c, std::ostream* os) { *os << c.name; }
};

class ConversionFailure : public ::testing::TestWithParam<ConversionCase> {};

TEST_P(ConversionFailure, LeavesTheCalculationBeforeAnyBoxIsWritten) {
  RecordingWindow window(GetParam().inputs);
  try {
    RunCalculation(window, kPointAndCommaGroups);
    FAIL() << "no conversion error";
  } catch (const EConvertError& error) {
    EXPECT_EQ(error.Message(), GetParam().message);
  }
  EXPECT_TRUE(window.events.empty());
  EXPECT_EQ(window.reads, GetParam().reads);
  const auto& in = GetParam().inputs;
  EXPECT_THROW(Calculate({in[0], in[1], in[2], in[3], in[4], in[5]}, kPointAndCommaGroups),
               EConvertError);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, ConversionFailure,
    ::testing::Values(ConversionCase{"EmptyEnergy",
                                     {"", "28", "1", "58", "1", "1"},
                                     "'' is not a valid floating point value",
                                     {Box::T}},
                      ConversionCase{"BareExponentLetter",
                                     {"50", "28", "E", "58", "1", "1"},
                                     "'E' is not a valid floating point value",
                                     {Box::T, Box::Z, Box::z}},
                      ConversionCase{"FirstBadBoxInReadingOrderDecides",
                                     {"50", "28", "1", "58", "1,0", "x"},
                                     "'1,0' is not a valid floating point value",
                                     {Box::T, Box::Z, Box::z, Box::A, Box::t}},
                      ConversionCase{"LastBox",
                                     {"50", "28", "1", "58", "1", "one"},
                                     "'one' is not a valid floating point value",
                                     {Box::T, Box::Z, Box::z, Box::A, Box::t, Box::a}}),
    test_support::CaseName());

// The typed chain needs no text: values that no box could hold are
// evaluated as well, and whole numbers give the digits of their texts.
TEST(Calculation, TypedInputsGiveTheDigitsOfTheirTexts) {
  const CalculationOutcome typed = Evaluate(Inputs{50, 28, 1, 58, 1, 1}, kPointAndCommaGroups);
  const CalculationOutcome read =
      Calculate({"50", "28", "1", "58", "1", "1"}, kPointAndCommaGroups);
  EXPECT_EQ(typed.texts, read.texts);
  EXPECT_EQ(typed.values, read.values);
  EXPECT_TRUE(typed.Succeeded());

  const long double huge = std::numeric_limits<long double>::infinity();
  const CalculationOutcome infinite = Evaluate(Inputs{huge, 28, 1, 58, 1, 1}, kPointNoGroups);
  EXPECT_EQ(infinite.messages, std::vector<std::string>{std::string(kOtherErrorMessage)});
  EXPECT_EQ(infinite.failedStep, Box::beta2);
}

TEST(Calculation, NothingOfAFailureCarriesIntoTheNextClick) {
  RecordingWindow first({"50", "28", "1", "58", "1", "1"});
  RunCalculation(first, kPointAndCommaGroups);
  for (const char* energy : {"1E4000", "0", "-5"}) {
    RecordingWindow failing({energy, "28", "1", "58", "1", "1"});
    RunCalculation(failing, kPointAndCommaGroups);
  }
  RecordingWindow again({"50", "28", "1", "58", "1", "1"});
  RunCalculation(again, kPointAndCommaGroups);
  EXPECT_EQ(again.events, first.events);
}

TEST(Calculation, UsesTheLocaleSeparatorsBothWays) {
  RecordingWindow window({"50", "28", "1", "58", "1,5", "1"});
  RunCalculation(window, kCommaAndNarrowSpaceGroups);
  EXPECT_EQ(window.Result(Box::beta2), "0,0986263494134977");
  EXPECT_EQ(window.Result(Box::chi2), "3,468144527507E-7");
  EXPECT_EQ(window.events.size(), 8u);
}

}  // namespace
}  // namespace veltrano
