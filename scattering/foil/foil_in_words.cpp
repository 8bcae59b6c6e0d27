#include "scattering/foil/foil_in_words.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "scattering/targets/elements.h"
#include "scattering/targets/materials.h"
#include "scattering/targets/text_scan.h"

namespace veltrano {

namespace {

// "12" → "¹²", "+" → "⁺".
std::string Superscript(std::string_view text) {
  static constexpr const char* kDigits[] = {"⁰", "¹", "²", "³", "⁴", "⁵", "⁶", "⁷", "⁸", "⁹"};
  std::string raised;
  for (const char c : text) {
    if (c >= '0' && c <= '9')
      raised += kDigits[c - '0'];
    else if (c == '+')
      raised += "⁺";
    else if (c == '-')
      raised += "⁻";
    else
      raised += c;
  }
  return raised;
}

// A number to `digits` significant digits, without trailing zeros.
std::string Significant(double value, int digits) {
  char text[32];
  std::snprintf(text, sizeof text, "%.*g", digits, value);
  return text;
}

// An ion with the charge it carries through the foil: "²³⁸U⁷³⁺ ions";
// a bare light nucleus by its name.
std::string IonInWords(std::string_view nuclide, int Z, int massNumber, int charge) {
  if (charge == Z)
    for (const targets::NamedParticle& particle : targets::NamedParticles())
      if (particle.massNumber > 0 && particle.z == Z && particle.massNumber == massNumber)
        return std::string(particle.plural);
  // One charge is written as a bare sign: He⁺.
  return std::string(nuclide) + Superscript(charge == 1 ? "+" : std::to_string(charge) + "+") +
         " ions";
}

std::string ProjectileInWords(const targets::Beam& beam) {
  const std::vector<targets::Word> words = targets::SplitWords(beam.name);
  const std::string first = words.empty() ? std::string() : targets::LowerAscii(words[0].text);
  for (const targets::NamedParticle& particle : targets::NamedParticles())
    if (targets::IsOneOfNames(particle.names, first))
      return particle.massNumber == 0
                 ? std::string(particle.plural)
                 : IonInWords(particle.nuclide, particle.z, particle.massNumber, beam.z);
  // An ion: mass number and element symbol, in any case.
  size_t digits = 0;
  while (digits < first.size() && first[digits] >= '0' && first[digits] <= '9') ++digits;
  std::string symbol = first.substr(digits);
  if (!symbol.empty()) symbol[0] = static_cast<char>(symbol[0] - 'a' + 'A');
  const targets::Element* element = targets::FindElement(symbol);
  if (digits == 0 || element == nullptr) return beam.name;  // not read as an ion
  return IonInWords(Superscript(first.substr(0, digits)) + symbol, element->Z, beam.massNumber,
                    beam.z);
}

// A number in the largest unit of a list to three significant digits,
// written out in full below a million ("1000", "12300", not "1e+03").
std::string InLargestUnit(double value) {
  const double rounded = std::strtod(Significant(value, 3).c_str(), nullptr);
  if (rounded < 1e3 || rounded >= 1e6) return Significant(value, 3);
  char text[32];
  std::snprintf(text, sizeof text, "%.0f", rounded);
  return text;
}

// A mass per area in µg/cm², mg/cm² or g/cm², whichever keeps the
// number between 1 and 1000 (metres of matter: kilograms and more per cm²,
// still in g/cm²).
std::string MassPerAreaInWords(double mgPerCm2) {
  const double rounded = std::strtod(Significant(mgPerCm2, 3).c_str(), nullptr);
  if (rounded < 1) return Significant(mgPerCm2 * 1e3, 3) + " µg/cm²";
  if (rounded < 1e3) return Significant(mgPerCm2, 3) + " mg/cm²";
  return InLargestUnit(mgPerCm2 / 1e3) + " g/cm²";
}

// A length in nm, µm, mm, cm or m, whichever keeps the number readable.
std::string LengthInWords(double metres) {
  const double rounded = std::strtod(Significant(metres, 3).c_str(), nullptr);
  struct Scale {
    double below;  // metres
    double unit;
    const char* name;
  };
  static constexpr Scale kScales[] = {
      {1e-6, 1e-9, "nm"}, {1e-3, 1e-6, "µm"}, {1e-1, 1e-3, "mm"}, {1, 1e-2, "cm"}};
  for (const Scale& scale : kScales)
    if (rounded < scale.below) return Significant(metres / scale.unit, 3) + " " + scale.name;
  return InLargestUnit(metres) + " m";
}

std::string TargetInWords(const targets::Target& target) {
  if (target.material != nullptr && targets::FindMaterial(target.text) == target.material)
    return std::string(target.material->name);
  return target.text;
}

}  // namespace

std::string FoilInWords(const FoilRequest& request) {
  const bool length = request.thickness.unit->kind == targets::UnitKind::kLength;
  std::string other;
  if (length)
    other = MassPerAreaInWords(request.arealMgPerCm2);
  else if (request.geometricMetres)
    other = LengthInWords(*request.geometricMetres);
  return Significant(request.energy.value, 6) + " " + std::string(request.energy.unit->name) + " " +
         ProjectileInWords(request.beam) + " through " + Significant(request.thickness.value, 6) +
         " " + std::string(request.thickness.unit->name) + (request.target.gas ? " of " : " ") +
         TargetInWords(request.target) + (other.empty() ? "" : " (" + other + ")");
}

std::string SixInputsInWords(const std::array<std::string, 6>& inputs) {
  return "projectiles of T = " + inputs[0] + " MeV, z = " + inputs[2] + ", a = " + inputs[5] +
         " (× 938.279 MeV) through a foil of Z = " + inputs[1] + ", A = " + inputs[3] +
         ", t = " + inputs[4] + " mg/cm²";
}

std::string_view ModelName(DrawnModel model) {
  switch (model) {
    case DrawnModel::kFormChain:
      return "the form's chain";
    case DrawnModel::kMoliereBethe:
      return "the Molière–Bethe model (Coulomb-corrected, with energy loss)";
  }
  return "";
}

std::string DistributionCaption(std::string_view subject, DrawnModel model, std::string_view chiC,
                                std::string_view B) {
  return "Angular distribution of " + std::string(subject) + ", from " +
         std::string(ModelName(model)) + ": χc = " + std::string(chiC) +
         " rad, B = " + std::string(B) + ".";
}

}  // namespace veltrano
