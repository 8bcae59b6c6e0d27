// Energies and thicknesses with their units.
#include "scattering/targets/quantities.h"

#include <gtest/gtest.h>

#include <string>

#include "scattering/targets/input_error.h"

namespace veltrano::targets {
namespace {

struct EnergyCase {
  const char* beam;
  const char* energy;
  double mev;
};

class EnergyText : public ::testing::TestWithParam<EnergyCase> {};

TEST_P(EnergyText, GivesTheKineticEnergyInMeV) {
  const EnergyCase& c = GetParam();
  EXPECT_DOUBLE_EQ(KineticEnergyMeV(ParseEnergy(c.energy), ParseBeam(c.beam)), c.mev);
}

// Per u: per atomic mass unit of the projectile's own mass.
INSTANTIATE_TEST_SUITE_P(
    Energies, EnergyText,
    ::testing::Values(EnergyCase{"p", "50 MeV", 50.0}, EnergyCase{"p", "50MeV", 50.0},
                      EnergyCase{"p", "50 mev", 50.0}, EnergyCase{"p", "1.5 GeV", 1500.0},
                      EnergyCase{"p", "250 keV", 0.25}, EnergyCase{"p", "2e1 MeV", 20.0},
                      EnergyCase{"alpha", "5 MeV/u", 5 * 3727.3794066 / 931.49410242},
                      EnergyCase{"alpha", "5 AMeV", 5 * 3727.3794066 / 931.49410242},
                      EnergyCase{"54Cr", "10 MeV/u", 540.0},
                      EnergyCase{"54Cr", "0.01 GeV/u", 540.0},
                      // Muons and pions through metres of rock, and ions per u.
                      EnergyCase{"mu-", "1 TeV", 1e6}, EnergyCase{"mu+", "0.5tev", 5e5},
                      EnergyCase{"alpha", "2 TeV/u", 2e6 * 3727.3794066 / 931.49410242},
                      EnergyCase{"54Cr", "1e-5 TeV/u", 540.0}));

// Every unit of the table reads back as itself by the name the window's
// lists show and by the name messages and --help write.
TEST(UnitTable, EveryUnitReadsAsItselfByBothNames) {
  for (const Unit& unit : kEnergyUnits)
    for (std::string_view name : {unit.name, unit.ascii})
      EXPECT_EQ(ParseEnergy("2 " + std::string(name)).unit, &unit) << name;
  for (const Unit& unit : kThicknessUnits)
    for (std::string_view name : {unit.name, unit.ascii})
      EXPECT_EQ(ParseThickness("2 " + std::string(name)).unit, &unit) << name;
  EXPECT_EQ(ParseThickness("2 \u03bcg/cm^2").unit, &kThicknessUnits[2]);  // Greek mu, ^2
}

struct ThicknessCase {
  const char* target;
  const char* thickness;
  double mgPerCm2;
};

class ThicknessText : public ::testing::TestWithParam<ThicknessCase> {};

TEST_P(ThicknessText, GivesMilligramsPerSquareCentimetre) {
  const ThicknessCase& c = GetParam();
  EXPECT_DOUBLE_EQ(ThicknessMgPerCm2(ParseThickness(c.thickness), ParseTarget(c.target)),
                   c.mgPerCm2);
}

INSTANTIATE_TEST_SUITE_P(
    Thicknesses, ThicknessText,
    ::testing::Values(ThicknessCase{"Ni", "1 mg/cm2", 1.0}, ThicknessCase{"Ni", "1 mg/cm^2", 1.0},
                      ThicknessCase{"Ni", "1 mg/cm²", 1.0}, ThicknessCase{"Ni", "0.2 g/cm2", 200.0},
                      ThicknessCase{"Ni", "50 ug/cm2", 0.05},
                      ThicknessCase{"Ni", "50 µg/cm2", 0.05}, ThicknessCase{"Mylar", "10 um", 1.4},
                      ThicknessCase{"Mylar", "10 µm", 1.4}, ThicknessCase{"Mylar", "10 μm", 1.4},
                      ThicknessCase{"Mylar", "10um", 1.4},
                      ThicknessCase{"Mylar 1.39 g/cm3", "12 um", 1.668},
                      ThicknessCase{"Au", "500 nm", 0.966}, ThicknessCase{"Au", "0.1 mm", 193.2},
                      ThicknessCase{"air", "10 cm", 12.0479},
                      ThicknessCase{"C10H8O4 1.39 g/cm3", "6 um", 0.834},
                      // Metres, one thousand millimetres each.
                      ThicknessCase{"water", "10 m", 1e6}, ThicknessCase{"water", "10m", 1e6},
                      ThicknessCase{"Al", "1 m", 269890}, ThicknessCase{"Al", "1 mm", 269.89},
                      ThicknessCase{"Al", "1 M", 269890}));

struct QuantityFault {
  const char* text;
  int column;
  const char* fault;
};

class BadEnergy : public ::testing::TestWithParam<QuantityFault> {};
class BadThickness : public ::testing::TestWithParam<QuantityFault> {};

template <typename Parse>
void ExpectFault(Parse parse, const QuantityFault& c) {
  try {
    parse(c.text);
    FAIL() << "accepted: " << c.text;
  } catch (const InputError& error) {
    EXPECT_EQ(error.Column(), c.column) << error.what();
    EXPECT_NE(error.Fault().find(c.fault), std::string::npos) << error.what();
  }
}

TEST_P(BadEnergy, IsNamedWithItsPlace) { ExpectFault(ParseEnergy, GetParam()); }
TEST_P(BadThickness, IsNamedWithItsPlace) { ExpectFault(ParseThickness, GetParam()); }

INSTANTIATE_TEST_SUITE_P(
    Faults, BadEnergy,
    ::testing::Values(QuantityFault{"", 0, "empty"}, QuantityFault{"MeV", 1, "begin with a number"},
                      QuantityFault{"50", 3, "needs a unit"},
                      QuantityFault{"50 eV", 4, "unknown energy unit 'eV'"},
                      QuantityFault{"-5 MeV", 1, "energy must be above zero"},
                      QuantityFault{"50,5 MeV", 3, "the decimal point is '.' here: write 50.5"},
                      QuantityFault{"0 MeV", 1, "above zero"},
                      QuantityFault{"1e999 MeV", 1, "out of range"},
                      QuantityFault{"50 MeV u", 8, "unexpected 'u'"}));

INSTANTIATE_TEST_SUITE_P(
    Faults, BadThickness,
    ::testing::Values(QuantityFault{"", 0, "empty"}, QuantityFault{"um", 1, "begin with a number"},
                      QuantityFault{"12", 3, "needs a unit"},
                      QuantityFault{"12 inch", 4, "unknown thickness unit 'inch'"},
                      QuantityFault{"12 km", 4, "unknown thickness unit 'km'"},
                      QuantityFault{"12 m2", 4, "unknown thickness unit 'm2'"},
                      QuantityFault{"0 um", 1, "above zero"},
                      QuantityFault{"-12 um", 1, "thickness must be above zero"},
                      QuantityFault{"1,5 mg/cm2", 2, "the decimal point is '.' here: write 1.5"},
                      QuantityFault{"0.0e5 mg/cm2", 1, "above zero"}));

TEST(Thickness, LengthWithoutDensityIsRefused) {
  try {
    ThicknessMgPerCm2(ParseThickness("12 um"), ParseTarget("C10H8O4"));
    FAIL();
  } catch (const InputError& error) {
    EXPECT_NE(error.Fault().find("needs the density of C10H8O4"), std::string::npos);
    // No other material's density as an example: it would be taken as given.
    EXPECT_NE(error.Fault().find("'C10H8O4 <density> g/cm3'"), std::string::npos) << error.what();
  }
  EXPECT_DOUBLE_EQ(ThicknessMgPerCm2(ParseThickness("1 mg/cm2"), ParseTarget("C10H8O4")), 1.0);
}

}  // namespace
}  // namespace veltrano::targets
