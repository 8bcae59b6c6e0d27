#include "scattering/targets/quantities.h"

#include <cmath>
#include <string>

#include "scattering/targets/input_error.h"
#include "scattering/targets/text_scan.h"

namespace veltrano::targets {
namespace {

// "value unit" or "valueunit": the number, the unit and where it stands.
struct ValueAndUnit {
  double value;
  std::string unit;  // lower case
  size_t unitOffset;
};

ValueAndUnit SplitValueAndUnit(std::string_view text, std::string_view what,
                               std::string_view units) {
  const std::vector<Word> words = SplitWords(text);
  if (words.empty()) throw InputError("the " + std::string(what) + " is empty", 0);
  const Word& first = words.front();
  const size_t length = NumberPrefixLength(first.text);
  if (length == 0) {
    // "-12 um": a number, but not one a thickness or an energy can have.
    if (first.text.starts_with('-') && NumberPrefixLength(first.text.substr(1)) > 0)
      throw InputError("the " + std::string(what) + " must be above zero",
                       CharacterColumn(text, first.offset));
    throw InputError("the " + std::string(what) + " must begin with a number",
                     CharacterColumn(text, first.offset));
  }
  const std::optional<double> value = ParseDecimal(first.text.substr(0, length));
  if (!value) throw InputError("the number is out of range", CharacterColumn(text, first.offset));
  std::string_view unit = first.text.substr(length);
  size_t unitOffset = first.offset + length;
  // "1,5 mg/cm2": these fields are read the same in every locale.
  if (unit.size() > 1 && unit[0] == ',' && unit[1] >= '0' && unit[1] <= '9')
    throw InputError("the decimal point is '.' here: write " +
                         std::string(first.text.substr(0, length)) + "." +
                         std::string(unit.substr(1, NumberPrefixLength(unit.substr(1)))),
                     CharacterColumn(text, unitOffset));
  size_t used = 1;
  if (unit.empty() && words.size() > 1) {
    unit = words[1].text;
    unitOffset = words[1].offset;
    used = 2;
  }
  if (unit.empty())
    throw InputError("the " + std::string(what) + " needs a unit: " + std::string(units),
                     CharacterColumn(text, first.offset + length));
  if (words.size() > used)
    throw InputError("unexpected '" + std::string(words[used].text) + "'",
                     CharacterColumn(text, words[used].offset));
  if (!(*value > 0.0))
    throw InputError("the " + std::string(what) + " must be above zero",
                     CharacterColumn(text, first.offset));
  return {*value, LowerAscii(unit), unitOffset};
}

// Lower-cases ASCII only; "µ" (micro sign) and "μ" (Greek mu) become "u".
std::string NormalizedUnit(std::string unit) {
  for (std::string_view micro : {"\xC2\xB5", "\xCE\xBC"})
    if (unit.starts_with(micro)) unit = "u" + unit.substr(micro.size());
  for (std::string_view square : {"^2", "\xC2\xB2"})
    if (unit.ends_with(square)) unit = unit.substr(0, unit.size() - square.size()) + "2";
  return unit;
}

}  // namespace

Energy ParseEnergy(std::string_view text) {
  constexpr std::string_view kUnits = "MeV, GeV, keV, MeV/u or GeV/u";
  const ValueAndUnit read = SplitValueAndUnit(text, "energy", kUnits);
  const std::string unit = NormalizedUnit(read.unit);
  EnergyUnit energyUnit;
  if (unit == "mev")
    energyUnit = EnergyUnit::kMeV;
  else if (unit == "gev")
    energyUnit = EnergyUnit::kGeV;
  else if (unit == "kev")
    energyUnit = EnergyUnit::kKeV;
  else if (unit == "mev/u" || unit == "amev" || unit == "mev/amu")
    energyUnit = EnergyUnit::kMeVPerU;
  else if (unit == "gev/u")
    energyUnit = EnergyUnit::kGeVPerU;
  else
    throw InputError("unknown energy unit '" + std::string(text.substr(read.unitOffset)) +
                         "': " + std::string(kUnits),
                     CharacterColumn(text, read.unitOffset));
  return {read.value, energyUnit};
}

double KineticEnergyMeV(const Energy& energy, const Beam& beam) {
  switch (energy.unit) {
    case EnergyUnit::kKeV:
      return energy.value * 1e-3;
    case EnergyUnit::kMeV:
      return energy.value;
    case EnergyUnit::kGeV:
      return energy.value * 1e3;
    case EnergyUnit::kMeVPerU:
      return energy.value * beam.massInU();
    case EnergyUnit::kGeVPerU:
      return energy.value * 1e3 * beam.massInU();
  }
  return energy.value;
}

Thickness ParseThickness(std::string_view text) {
  constexpr std::string_view kUnits = "mg/cm2, g/cm2, ug/cm2, um (or µm), nm, mm or cm";
  const ValueAndUnit read = SplitValueAndUnit(text, "thickness", kUnits);
  const std::string unit = NormalizedUnit(read.unit);
  ThicknessUnit thicknessUnit;
  if (unit == "mg/cm2")
    thicknessUnit = ThicknessUnit::kMilligramPerCm2;
  else if (unit == "g/cm2")
    thicknessUnit = ThicknessUnit::kGramPerCm2;
  else if (unit == "ug/cm2")
    thicknessUnit = ThicknessUnit::kMicrogramPerCm2;
  else if (unit == "um")
    thicknessUnit = ThicknessUnit::kMicrometre;
  else if (unit == "nm")
    thicknessUnit = ThicknessUnit::kNanometre;
  else if (unit == "mm")
    thicknessUnit = ThicknessUnit::kMillimetre;
  else if (unit == "cm")
    thicknessUnit = ThicknessUnit::kCentimetre;
  else
    throw InputError("unknown thickness unit '" + std::string(text.substr(read.unitOffset)) +
                         "': " + std::string(kUnits),
                     CharacterColumn(text, read.unitOffset));
  return {read.value, thicknessUnit};
}

namespace {

// A mass per area in mg/cm², refused where a double does not hold it.
double CheckedMilligrams(double milligrams) {
  if (!std::isfinite(milligrams))
    throw InputError(
        "the thickness is beyond the largest mass per area a double holds (1.8e308 mg/cm2)", 0);
  return milligrams;
}

}  // namespace

double ThicknessMgPerCm2(const Thickness& thickness, const Target& target) {
  double centimetres = 0.0;
  switch (thickness.unit) {
    case ThicknessUnit::kMicrogramPerCm2:
      return CheckedMilligrams(thickness.value * 1e-3);
    case ThicknessUnit::kMilligramPerCm2:
      return CheckedMilligrams(thickness.value);
    case ThicknessUnit::kGramPerCm2:
      return CheckedMilligrams(thickness.value * 1e3);
    case ThicknessUnit::kNanometre:
      centimetres = thickness.value * 1e-7;
      break;
    case ThicknessUnit::kMicrometre:
      centimetres = thickness.value * 1e-4;
      break;
    case ThicknessUnit::kMillimetre:
      centimetres = thickness.value * 1e-1;
      break;
    case ThicknessUnit::kCentimetre:
      centimetres = thickness.value;
      break;
  }
  // The example names no number: another material's density would make
  // the thickness wrong by their ratio.
  if (!target.density)
    throw InputError("a thickness in units of length needs the density of " + target.text +
                         ": give it in g/cm3 after the target ('" + target.text +
                         " <density> g/cm3'), or give the thickness in mg/cm2",
                     0);
  const double milligrams = CheckedMilligrams(centimetres * *target.density * 1e3);
  if (!(milligrams > 0.0)) throw InputError("the thickness in mg/cm2 is out of range", 0);
  return milligrams;
}

std::optional<double> ThicknessMetres(const Thickness& thickness, const Target& target) {
  switch (thickness.unit) {
    case ThicknessUnit::kNanometre:
      return thickness.value * 1e-9;
    case ThicknessUnit::kMicrometre:
      return thickness.value * 1e-6;
    case ThicknessUnit::kMillimetre:
      return thickness.value * 1e-3;
    case ThicknessUnit::kCentimetre:
      return thickness.value * 1e-2;
    case ThicknessUnit::kMicrogramPerCm2:
    case ThicknessUnit::kMilligramPerCm2:
    case ThicknessUnit::kGramPerCm2:
      break;
  }
  if (!target.density) return std::nullopt;
  // mg/cm² over g/cm³ is 1e-3 cm = 1e-5 m.
  return ThicknessMgPerCm2(thickness, target) / *target.density * 1e-5;
}

}  // namespace veltrano::targets
