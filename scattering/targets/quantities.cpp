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

}  // namespace

Energy ParseEnergy(std::string_view text) {
  const std::string units = UnitList(kEnergyUnits);
  const ValueAndUnit read = SplitValueAndUnit(text, "energy", units);
  const Unit* unit = FindUnit(kEnergyUnits, read.unit);
  if (unit == nullptr)
    throw InputError(
        "unknown energy unit '" + std::string(text.substr(read.unitOffset)) + "': " + units,
        CharacterColumn(text, read.unitOffset));
  return {read.value, unit};
}

double KineticEnergyMeV(const Energy& energy, const Beam& beam) {
  const double scaled = energy.value * energy.unit->factor;
  return energy.unit->kind == UnitKind::kEnergyPerU ? scaled * beam.massInU() : scaled;
}

Thickness ParseThickness(std::string_view text) {
  const std::string units = UnitList(kThicknessUnits);
  const ValueAndUnit read = SplitValueAndUnit(text, "thickness", units);
  const Unit* unit = FindUnit(kThicknessUnits, read.unit);
  if (unit == nullptr)
    throw InputError(
        "unknown thickness unit '" + std::string(text.substr(read.unitOffset)) + "': " + units,
        CharacterColumn(text, read.unitOffset));
  return {read.value, unit};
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
  if (thickness.unit->kind == UnitKind::kMassPerArea)
    return CheckedMilligrams(thickness.value * thickness.unit->factor);
  const double centimetres = thickness.value * thickness.unit->factor;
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
  if (thickness.unit->kind == UnitKind::kLength) return thickness.value * thickness.unit->metres;
  if (!target.density) return std::nullopt;
  // mg/cm² over g/cm³ is 1e-3 cm = 1e-5 m.
  return ThicknessMgPerCm2(thickness, target) / *target.density * 1e-5;
}

}  // namespace veltrano::targets
