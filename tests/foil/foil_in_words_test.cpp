// A foil request in a physicist's words: the projectile in the plural with
// the charge used, the units as given, the thickness the other way from the
// tabulated density, a gas "of" its name, and the model drawn named.
#include "scattering/foil/foil_in_words.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/case_name.h"

namespace veltrano {
namespace {

struct WordsCase {
  const char* name;
  FoilTexts texts;
  const char* words;
  friend void PrintTo(const WordsCase& c, std::ostream* os) { *os << c.name; }
};

class FoilWords : public ::testing::TestWithParam<WordsCase> {};

TEST_P(FoilWords, ReadAsAPhysicistWritesThem) {
  const FoilReading reading = ReadFoil(GetParam().texts);
  ASSERT_TRUE(reading.request.has_value());
  EXPECT_EQ(FoilInWords(*reading.request), GetParam().words);
}

// The other thickness by hand from the tables' densities: Mylar 1.4,
// Al 2.6989, Ni 8.902, Au 19.32, C 2, Fe 7.874, Havar 8.3 g/cm³, air
// 1.20479 mg/cm³.
INSTANTIATE_TEST_SUITE_P(
    Requests, FoilWords,
    ::testing::Values(WordsCase{"ProtonsThroughMicronsOfMylar",
                                {"p", "50 MeV", "Mylar", "12 um"},
                                "50 MeV protons through 12 µm Mylar (1.68 mg/cm²)"},
                      WordsCase{"MaterialByAliasInAnyCase",
                                {"proton", "50 MeV", "pet", "12 µm"},
                                "50 MeV protons through 12 µm Mylar (1.68 mg/cm²)"},
                      WordsCase{"MassPerAreaGivesTheLength",
                                {"p", "50 MeV", "Ni", "1 mg/cm2"},
                                "50 MeV protons through 1 mg/cm² Ni (1.12 µm)"},
                      WordsCase{"GramsPerSquareCentimetreInMillimetres",
                                {"p", "158.6 MeV", "Al", "2.237 g/cm2"},
                                "158.6 MeV protons through 2.237 g/cm² Al (8.29 mm)"},
                      WordsCase{"ElectronsInGeV",
                                {"e-", "2 GeV", "Al", "50 um"},
                                "2 GeV electrons through 50 µm Al (13.5 mg/cm²)"},
                      WordsCase{"AlphaBelowAMilligram",
                                {"alpha", "5 MeV", "Havar", "1 um"},
                                "5 MeV α particles through 1 µm Havar (830 µg/cm²)"},
                      WordsCase{"IonWithItsChargeStatePerU",
                                {"238U 73+", "11.4 MeV/u", "C", "100 ug/cm2"},
                                "11.4 MeV/u ²³⁸U⁷³⁺ ions through 100 µg/cm² C (500 nm)"},
                      WordsCase{"IonFullyStrippedUnlessToldOtherwise",
                                {"12c", "100 MeV/u", "Au", "1 mg/cm2"},
                                "100 MeV/u ¹²C⁶⁺ ions through 1 mg/cm² Au (518 nm)"},
                      WordsCase{"HeliumWithOneElectron",
                                {"alpha 1+", "2 MeV", "Au", "1 mg/cm2"},
                                "2 MeV ⁴He⁺ ions through 1 mg/cm² Au (518 nm)"},
                      WordsCase{"BareNucleusByItsName",
                                {"1H", "10 MeV", "Au", "1 mg/cm2"},
                                "10 MeV protons through 1 mg/cm² Au (518 nm)"},
                      WordsCase{"ThreeHeliumNuclei",
                                {"he3", "20 MeV", "Au", "1 mg/cm2"},
                                "20 MeV ³He nuclei through 1 mg/cm² Au (518 nm)"},
                      WordsCase{"MuonsThroughIron",
                                {"mu-", "1 GeV", "Fe", "1 mm"},
                                "1 GeV negative muons through 1 mm Fe (787 mg/cm²)"},
                      WordsCase{"PionsThroughAluminium",
                                {"pi+", "200 MeV", "Al", "1 cm"},
                                "200 MeV positive pions through 1 cm Al (2.7 g/cm²)"},
                      WordsCase{"MuonsThroughMetresOfWater",
                                {"mu-", "1 TeV", "water", "10 m"},
                                "1 TeV negative muons through 10 m water (1000 g/cm²)"},
                      WordsCase{"KilometreOfWaterInMetres",
                                {"mu+", "2 TeV", "water", "123456 g/cm2"},
                                "2 TeV positive muons through 123456 g/cm² water (1230 m)"},
                      WordsCase{"GasIsThroughALengthOfIt",
                                {"p", "50 MeV", "air", "1 cm"},
                                "50 MeV protons through 1 cm of air (1.2 mg/cm²)"},
                      WordsCase{"GasByMassPerAreaInCentimetres",
                                {"p", "50 MeV", "air", "20 mg/cm2"},
                                "50 MeV protons through 20 mg/cm² of air (16.6 cm)"},
                      WordsCase{"NoDensityNoOtherThickness",
                                {"p", "50 MeV", "C10H8O4", "1.68 mg/cm2"},
                                "50 MeV protons through 1.68 mg/cm² C10H8O4"},
                      WordsCase{"TargetAsGivenWithItsDensity",
                                {"p", "50 MeV", "C10H8O4 1.39 g/cm3", "12 um"},
                                "50 MeV protons through 12 µm C10H8O4 1.39 g/cm3 (1.67 mg/cm²)"}),
    test_support::CaseName());

struct CaptionCase {
  const char* name;
  DrawnModel model;
  const char* caption;
  friend void PrintTo(const CaptionCase& c, std::ostream* os) { *os << c.name; }
};

class Captions : public ::testing::TestWithParam<CaptionCase> {};

TEST_P(Captions, NameTheModelDrawn) {
  const FoilReading reading = ReadFoil({"p", "50 MeV", "Mylar", "12 um"});
  ASSERT_TRUE(reading.request.has_value());
  EXPECT_EQ(DistributionCaption(FoilInWords(*reading.request), GetParam().model, "0.00585", "7.9"),
            GetParam().caption);
}

INSTANTIATE_TEST_SUITE_P(
    Models, Captions,
    ::testing::Values(
        CaptionCase{"FormChain", DrawnModel::kFormChain,
                    "Angular distribution of 50 MeV protons through 12 µm Mylar (1.68 mg/cm²), "
                    "from the form's chain: χc = 0.00585 rad, B = 7.9."},
        CaptionCase{"MoliereBethe", DrawnModel::kMoliereBethe,
                    "Angular distribution of 50 MeV protons through 12 µm Mylar (1.68 mg/cm²), "
                    "from the Molière–Bethe model (Coulomb-corrected, with energy loss): "
                    "χc = 0.00585 rad, B = 7.9."}),
    test_support::CaseName());

TEST(SixInputs, KeepTheTextsAsTyped) {
  EXPECT_EQ(DistributionCaption(SixInputsInWords({"50", "28", "1", "58", "1,5", "1"}),
                                DrawnModel::kFormChain, "0.000480843", "5.24028"),
            "Angular distribution of projectiles of T = 50 MeV, z = 1, a = 1 (× 938.279 MeV) "
            "through a foil of Z = 28, A = 58, t = 1,5 mg/cm², from the form's chain: "
            "χc = 0.000480843 rad, B = 5.24028.");
}

}  // namespace
}  // namespace veltrano
