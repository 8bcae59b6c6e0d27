#include "scattering/targets/target.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

#include "scattering/targets/input_error.h"
#include "scattering/targets/text_scan.h"

namespace veltrano::targets {
namespace {

constexpr double kGasConstant = 8.314462618;       // J/(mol K), CODATA 2018
constexpr double kReferencePressurePa = 101325.0;  // 1013.25 hPa
constexpr double kReferenceTemperatureK = 293.15;  // 20 °C
constexpr double kMassFractionTolerance = 1e-4;

// An element count of a formula, still exact.
using Counts = std::vector<std::pair<const Element*, ExactDecimal>>;

[[noreturn]] void Fail(std::string_view whole, size_t offset, const std::string& fault) {
  throw InputError(fault, CharacterColumn(whole, offset));
}

bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The UTF-8 character at `offset`, for messages.
std::string_view CharacterAt(std::string_view text, size_t offset) {
  size_t end = offset + 1;
  while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  return text.substr(offset, end - offset);
}

// A formula word: element symbols with optional counts, groups in ( ) or [ ]
// with optional counts. `base` is the word's offset in `whole`.
Counts ParseFormula(std::string_view whole, std::string_view word, size_t base) {
  struct Group {
    Counts counts;
    size_t open;
    char close;
  };
  std::vector<Group> groups{{{}, 0, '\0'}};
  size_t i = 0;
  auto readCount = [&]() -> ExactDecimal {
    size_t end = i;
    while (end < word.size() && IsDigit(word[end])) ++end;
    if (end < word.size() && word[end] == '.') {
      ++end;
      while (end < word.size() && IsDigit(word[end])) ++end;
    }
    if (end == i) return ExactDecimal::Integer(1);
    const std::string_view digits = word.substr(i, end - i);
    const std::optional<ExactDecimal> count = ExactDecimal::Parse(digits);
    if (!count)
      Fail(whole, base + i, "the count '" + std::string(digits) + "' is not a number that fits");
    if (!count->Positive())
      Fail(whole, base + i, "a count must be above zero, not '" + std::string(digits) + "'");
    i = end;
    return *count;
  };
  while (i < word.size()) {
    const char c = word[i];
    if (c == '(' || c == '[') {
      groups.push_back({{}, i, c == '(' ? ')' : ']'});
      ++i;
    } else if (c == ')' || c == ']') {
      if (groups.size() == 1)
        Fail(whole, base + i, std::string("'") + c + "' has no matching opening parenthesis");
      if (c != groups.back().close)
        Fail(whole, base + i,
             std::string("'") + c + "' closes the '" + word[groups.back().open] +
                 "' at character " +
                 std::to_string(CharacterColumn(whole, base + groups.back().open)));
      Group group = std::move(groups.back());
      groups.pop_back();
      if (group.counts.empty()) Fail(whole, base + group.open, "empty parentheses");
      ++i;
      const ExactDecimal count = readCount();
      for (auto& [element, n] : group.counts) {
        const std::optional<ExactDecimal> product = n.Times(count);
        if (!product) Fail(whole, base + group.open, "the counts of this group are too large");
        groups.back().counts.emplace_back(element, *product);
      }
    } else if (IsUpper(c)) {
      const size_t length = i + 1 < word.size() && IsLower(word[i + 1]) ? 2 : 1;
      const std::string_view symbol = word.substr(i, length);
      const Element* element = FindElement(symbol);
      if (!element) Fail(whole, base + i, "unknown element symbol '" + std::string(symbol) + "'");
      i += length;
      groups.back().counts.emplace_back(element, readCount());
    } else if (IsDigit(c) || c == '.') {
      Fail(whole, base + i, "a count must follow an element symbol or a ')'");
    } else if (IsLower(c)) {
      Fail(whole, base + i,
           "'" + std::string(word) +
               "' is not a named material, and element symbols begin with a "
               "capital letter");
    } else {
      Fail(whole, base + i, "unexpected character '" + std::string(CharacterAt(word, i)) + "'");
    }
  }
  if (groups.size() > 1)
    Fail(whole, base + groups.back().open,
         std::string("'") + word[groups.back().open] + "' is not closed");
  return std::move(groups.front().counts);
}

// Atoms per element, still apart: exact counts (formulas, and elements of a
// mixture) and rounded contributions (formulas within a mixture).
struct Tally {
  ExactDecimal exact;
  std::vector<long double> rounded;
};
using Tallies = std::map<const Element*, Tally>;

void AddExact(Tallies& tallies, const Element* element, const ExactDecimal& amount,
              std::string_view whole, size_t offset) {
  Tally& tally = tallies[element];
  const std::optional<ExactDecimal> sum = tally.exact.Plus(amount);
  if (!sum) Fail(whole, offset, "the counts are too large");
  tally.exact = *sum;
}

long double MolarMass(const Counts& counts) {
  long double mass = 0.0L;
  for (const auto& [element, n] : counts) mass += n.Value() * element->atomicWeight;
  return mass;
}

std::vector<TargetComponent> ComponentsOf(const Tallies& tallies, bool perGram) {
  std::vector<TargetComponent> components;
  for (const auto& [element, tally] : tallies) {
    std::vector<long double> parts = tally.rounded;
    std::sort(parts.begin(), parts.end());  // the same sum whatever the order they came in
    long double atoms = perGram ? tally.exact.Value() / element->atomicWeight : tally.exact.Value();
    for (long double part : parts) atoms += part;
    if (atoms > 0.0L) components.push_back({element, static_cast<double>(atoms), 0.0, 0.0});
  }
  std::sort(components.begin(), components.end(), [](const auto& a, const auto& b) {
    if (a.element->Z != b.element->Z) return a.element->Z < b.element->Z;
    return a.element->atomicWeight < b.element->atomicWeight;
  });
  return components;
}

enum class QuantityKind { kDensity, kPressure, kTemperature };

struct UnitFactor {
  std::string_view unit;
  QuantityKind kind;
  double factor;  // to g/cm³, Pa; for temperatures the offset to K
};

constexpr UnitFactor kUnits[] = {
    {"g/cm3", QuantityKind::kDensity, 1.0},     {"g/cm^3", QuantityKind::kDensity, 1.0},
    {"g/cm³", QuantityKind::kDensity, 1.0},     {"g/cc", QuantityKind::kDensity, 1.0},
    {"g/ml", QuantityKind::kDensity, 1.0},      {"mg/cm3", QuantityKind::kDensity, 1e-3},
    {"mg/cm^3", QuantityKind::kDensity, 1e-3},  {"mg/cm³", QuantityKind::kDensity, 1e-3},
    {"kg/m3", QuantityKind::kDensity, 1e-3},    {"kg/m^3", QuantityKind::kDensity, 1e-3},
    {"kg/m³", QuantityKind::kDensity, 1e-3},    {"pa", QuantityKind::kPressure, 1.0},
    {"hpa", QuantityKind::kPressure, 100.0},    {"kpa", QuantityKind::kPressure, 1000.0},
    {"mbar", QuantityKind::kPressure, 100.0},   {"bar", QuantityKind::kPressure, 1e5},
    {"atm", QuantityKind::kPressure, 101325.0}, {"torr", QuantityKind::kPressure, 101325.0 / 760.0},
    {"k", QuantityKind::kTemperature, 0.0},     {"c", QuantityKind::kTemperature, 273.15},
    {"°c", QuantityKind::kTemperature, 273.15}, {"degc", QuantityKind::kTemperature, 273.15},
};

const UnitFactor* FindUnit(std::string_view unit) {
  const std::string lower = LowerAscii(unit);
  for (const UnitFactor& candidate : kUnits)
    if (candidate.unit == lower) return &candidate;
  return nullptr;
}

// A number with its unit, written "1.39 g/cm3" or "1.39g/cm3".
struct Quantity {
  double value;  // in g/cm³, Pa or K
  QuantityKind kind;
  size_t offset;
};

constexpr std::string_view kUnitHelp =
    "a density takes g/cm3 (or g/cc, mg/cm3, kg/m3), a pressure Pa, hPa, kPa, mbar, bar, atm or "
    "Torr, a temperature K or C";

// Reads the quantities from words[first]; the words must all be used.
std::vector<Quantity> ParseQuantities(std::string_view whole, const std::vector<Word>& words,
                                      size_t first) {
  std::vector<Quantity> quantities;
  for (size_t i = first; i < words.size(); ++i) {
    const Word& word = words[i];
    // A sign is read for every quantity ("-20 C"); only a temperature in
    // Celsius can be below zero, and the check below says so for the rest.
    const bool negative = word.text.starts_with('-');
    const size_t sign = (negative || word.text.starts_with('+')) ? 1 : 0;
    const size_t digits = NumberPrefixLength(word.text.substr(sign));
    const size_t numberLength = digits == 0 ? 0 : sign + digits;
    if (numberLength == 0)
      Fail(whole, word.offset,
           "unexpected '" + std::string(word.text) +
               "': expected a density, pressure or temperature");
    std::optional<double> number = ParseDecimal(word.text.substr(sign, digits));
    if (!number)
      Fail(whole, word.offset, "the number '" + std::string(word.text) + "' is out of range");
    if (negative) number = -*number;
    std::string_view unit = word.text.substr(numberLength);
    size_t unitOffset = word.offset + numberLength;
    if (unit.empty()) {
      if (i + 1 >= words.size())
        Fail(whole, word.offset,
             "the number '" + std::string(word.text) + "' needs a unit: " + std::string(kUnitHelp));
      unit = words[++i].text;
      unitOffset = words[i].offset;
    }
    const UnitFactor* factor = FindUnit(unit);
    if (!factor) {
      // A mistyped material within a mixture ("H 0.5 polyethylen 0.5") is
      // read as far as here.
      std::vector<std::string_view> rest;
      for (size_t k = i; k < words.size(); ++k) rest.push_back(words[k].text);
      if (unit.data() == words[i].text.data()) {
        const std::string nearest = NearestMaterialNames(rest);
        if (!nearest.empty())
          Fail(whole, unitOffset,
               "unknown unit or name '" + std::string(unit) + "'; did you mean " + nearest + "?");
      }
      Fail(whole, unitOffset,
           "unknown unit '" + std::string(unit) + "': " + std::string(kUnitHelp));
    }
    for (const Quantity& earlier : quantities)
      if (earlier.kind == factor->kind) Fail(whole, word.offset, "this quantity is given twice");
    const double value = factor->kind == QuantityKind::kTemperature ? *number + factor->factor
                                                                    : *number * factor->factor;
    if (!(value > 0.0) || !std::isfinite(value)) {
      const char* what = factor->kind == QuantityKind::kDensity    ? "a density"
                         : factor->kind == QuantityKind::kPressure ? "a pressure"
                                                                   : "an absolute temperature";
      Fail(whole, word.offset, std::string(what) + " must be above zero");
    }
    quantities.push_back({value, factor->kind, word.offset});
  }
  return quantities;
}

bool StartsWithNumber(std::string_view word) { return NumberPrefixLength(word) > 0; }

// The longest run of words (up to four) from words[first] that names a
// material, and how many words it takes.
std::pair<const Material*, size_t> MaterialAt(const std::vector<Word>& words, size_t first) {
  std::string name;
  std::pair<const Material*, size_t> found{nullptr, 0};
  for (size_t k = 0; first + k < words.size() && k < 4; ++k) {
    if (k > 0) name += ' ';
    name += words[first + k].text;
    if (const Material* material = FindMaterial(name)) found = {material, k + 1};
  }
  return found;
}

// Can words[i] begin a part of a mixture (a formula, or a material of one
// or more words)?
bool LooksLikeComponent(const std::vector<Word>& words, size_t i) {
  const std::string_view word = words[i].text;
  return (!word.empty() && IsUpper(word.front())) || MaterialAt(words, i).first;
}

// Can a word be a mass fraction: a number not above 1?
bool CanBeFraction(const Word& word) {
  const std::optional<double> value = ParseDecimal(word.text);
  return value && *value <= 1.0;
}

// Is words[i] a bare number that is a mass fraction? It is when it ends the
// text or the next word names a part of a mixture. "Pa", "K" and "C" are
// elements as well as units: after a number they are a gas's pressure or
// temperature ("Ar 1000 Pa 300 K") unless the numbers on both sides of them
// can be mass fractions ("H 0.085 C 0.915", "U 0.5 Pa 0.5").
bool IsMassFraction(const std::vector<Word>& words, size_t i) {
  if (i >= words.size() || !ParseDecimal(words[i].text)) return false;
  if (i + 1 >= words.size()) return true;
  const std::string_view after = words[i + 1].text;
  if (StartsWithNumber(after)) return true;  // a density follows
  if (!LooksLikeComponent(words, i + 1)) return false;
  if (!FindUnit(after)) return true;
  return CanBeFraction(words[i]) && i + 2 < words.size() && CanBeFraction(words[i + 2]);
}

// A formula word; where it is none, the message offers the named materials
// nearest to the words from words[first] ("Kaptn": did you mean Kapton?).
Counts ParseFormulaOrName(std::string_view whole, const std::vector<Word>& words, size_t first) {
  try {
    return ParseFormula(whole, words[first].text, words[first].offset);
  } catch (const InputError& error) {
    std::vector<std::string_view> texts;
    for (size_t k = first; k < words.size() && k < first + 4; ++k) texts.push_back(words[k].text);
    const std::string nearest = NearestMaterialNames(texts);
    if (nearest.empty()) throw;
    throw InputError(error.Fault() + "; did you mean " + nearest + "?", error.Column());
  }
}

Target ReadTarget(std::string_view text, bool namedMaterials);

// The table's materials read once: their compositions as targets.
const Target& CompositionOf(const Material& material) {
  static const std::vector<Target> kCompositions = [] {
    std::vector<Target> compositions;
    for (const Material& m : Materials()) compositions.push_back(ReadTarget(m.composition, false));
    return compositions;
  }();
  return kCompositions[static_cast<size_t>(&material - Materials().data())];
}

}  // namespace

EffectiveElement BetheEffectiveElement(const std::vector<TargetComponent>& components) {
  std::vector<TargetComponent> sorted = components;
  std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) {
    if (a.element->Z != b.element->Z) return a.element->Z < b.element->Z;
    if (a.element->atomicWeight != b.element->atomicWeight)
      return a.element->atomicWeight < b.element->atomicWeight;
    return a.atoms < b.atoms;
  });
  const Element* single = sorted.empty() ? nullptr : sorted.front().element;
  for (const TargetComponent& component : sorted)
    if (component.element != single) single = nullptr;
  if (single) {
    const double Z = single->Z;
    return {static_cast<double>(Z * (Z + 1.0L) / single->atomicWeight), Z, single->atomicWeight};
  }
  long double weight = 0.0L, mass = 0.0L, logWeight = 0.0L;
  for (const TargetComponent& component : sorted) {
    const long double Z = component.element->Z;
    const long double w = component.atoms * Z * (Z + 1.0L);
    weight += w;
    mass += component.atoms * static_cast<long double>(component.element->atomicWeight);
    logWeight += w * std::log(Z);
  }
  const long double S = weight / mass;
  const double zEff = static_cast<double>(std::exp(logWeight / weight));
  const double aEff = static_cast<double>(zEff * (zEff + 1.0L) / S);
  return {static_cast<double>(S), zEff, aEff};
}

Target ParseTarget(std::string_view text) { return ReadTarget(text, true); }

namespace {

// namedMaterials is false for the compositions of the table's materials,
// which are formulas or mass fractions of elements (water's "H2O" is also
// one of water's names).
Target ReadTarget(std::string_view text, bool namedMaterials) {
  const std::vector<Word> words = SplitWords(text);
  if (words.empty()) throw InputError("the target is empty", 0);
  Target target{};
  target.text = std::string(text.substr(
      words.front().offset, words.back().offset + words.back().text.size() - words.front().offset));
  Tallies tallies;
  size_t next = 0;
  std::optional<long double> molarMass;  // of one formula unit, for an ideal gas
  const Element* singleElement = nullptr;

  const auto [leading, leadingWords] =
      namedMaterials ? MaterialAt(words, 0) : std::pair<const Material*, size_t>{nullptr, 0};
  // "water 0.5 Mylar 0.5" is a mixture that begins with a material.
  const Material* material = leading && !IsMassFraction(words, leadingWords) ? leading : nullptr;
  if (material) {
    target.material = material;
    const Target& composition = CompositionOf(*material);
    target.mixture = composition.mixture;
    for (const TargetComponent& component : composition.components)
      tallies[component.element].rounded.push_back(component.atoms);
    next = leadingWords;
  } else if (IsMassFraction(words, leading ? leadingWords : 1)) {
    target.mixture = true;
    ExactDecimal total;
    size_t partCount = 0;
    for (next = 0; next < words.size() && !StartsWithNumber(words[next].text); ++partCount) {
      // A part is a named material (of one or more words) or a formula.
      const auto [named, nameWords] =
          namedMaterials ? MaterialAt(words, next) : std::pair<const Material*, size_t>{nullptr, 0};
      const size_t at = next + (named ? nameWords : 1);
      const Word& last = words[at - 1];
      const std::string name(
          text.substr(words[next].offset, last.offset + last.text.size() - words[next].offset));
      if (!IsMassFraction(words, at)) {
        if (!named) ParseFormulaOrName(text, words, next);  // an unknown name says so first
        Fail(text, at < words.size() ? words[at].offset : last.offset + last.text.size(),
             "'" + name + "' needs its mass fraction after it");
      }
      const Word& share = words[at];
      const size_t nameOffset = words[next].offset;
      next = at + 1;
      const std::optional<ExactDecimal> fraction = ExactDecimal::Parse(share.text);
      if (!fraction)
        Fail(text, share.offset,
             "the mass fraction '" + std::string(share.text) + "' does not fit");
      if (!fraction->Positive()) Fail(text, share.offset, "a mass fraction must be above zero");
      const std::optional<ExactDecimal> sum = total.Plus(*fraction);
      if (!sum) Fail(text, share.offset, "the mass fractions are too large");
      total = *sum;
      const Counts counts = named ? Counts{} : ParseFormulaOrName(text, words, at - 1);
      if (!named && counts.size() >= 1 &&
          std::all_of(counts.begin(), counts.end(),
                      [&](const auto& c) { return c.first == counts.front().first; })) {
        AddExact(tallies, counts.front().first, *fraction, text, share.offset);
        continue;
      }
      // A compound within the mixture: its mass shared among its elements.
      std::vector<TargetComponent> parts;
      if (named) {
        parts = CompositionOf(*named).components;
      } else {
        Tallies own;
        for (const auto& [element, n] : counts) AddExact(own, element, n, text, nameOffset);
        parts = ComponentsOf(own, false);
      }
      long double mass = 0.0L;
      for (const TargetComponent& part : parts)
        mass += part.atoms * static_cast<long double>(part.element->atomicWeight);
      for (const TargetComponent& part : parts)
        tallies[part.element].rounded.push_back(fraction->Value() * part.atoms / mass);
    }
    if (partCount == 1 && next == words.size())
      Fail(text, words[next - 1].offset,
           "the number '" + std::string(words[next - 1].text) + "' needs a unit (" +
               std::string(kUnitHelp) + "), or the mixture more than one component");
    if (std::fabs(static_cast<double>(total.Value()) - 1.0) > kMassFractionTolerance)
      Fail(text, words.front().offset,
           "the mass fractions add up to " + std::to_string(static_cast<double>(total.Value())) +
               ", not 1 (within 1e-4)");
  } else {
    const Counts counts = ParseFormulaOrName(text, words, 0);
    for (const auto& [element, n] : counts)
      AddExact(tallies, element, n, text, words.front().offset);
    molarMass = MolarMass(counts);
    if (tallies.size() == 1) singleElement = tallies.begin()->first;
    next = 1;
  }

  target.components = ComponentsOf(tallies, target.mixture && !material);
  const EffectiveElement effective = BetheEffectiveElement(target.components);
  target.S = effective.S;
  target.zEff = effective.zEff;
  target.aEff = effective.aEff;
  long double totalMass = 0.0L, totalWeight = 0.0L;
  for (const TargetComponent& c : target.components) {
    totalMass += c.atoms * static_cast<long double>(c.element->atomicWeight);
    totalWeight += c.atoms * static_cast<long double>(c.element->Z) * (c.element->Z + 1.0L);
  }
  long double braggNumerator = 0.0L, braggDenominator = 0.0L;
  for (TargetComponent& c : target.components) {
    c.massFraction = static_cast<double>(c.atoms * c.element->atomicWeight / totalMass);
    c.chiShare = static_cast<double>(c.atoms * c.element->Z * (c.element->Z + 1.0L) / totalWeight);
    const long double electrons = c.massFraction * c.element->Z / c.element->atomicWeight;
    braggNumerator +=
        electrons * std::log(static_cast<long double>(c.element->meanExcitationEnergy));
    braggDenominator += electrons;
  }
  target.meanExcitationEnergy =
      material && material->meanExcitationEnergy > 0.0
          ? material->meanExcitationEnergy
          : (singleElement ? singleElement->meanExcitationEnergy
                           : static_cast<double>(std::exp(braggNumerator / braggDenominator)));

  // Density: given, tabulated, or from the pressure and temperature of a gas.
  const std::vector<Quantity> quantities = ParseQuantities(text, words, next);
  const Quantity* density = nullptr;
  const Quantity* pressure = nullptr;
  const Quantity* temperature = nullptr;
  for (const Quantity& q : quantities)
    (q.kind == QuantityKind::kDensity    ? density
     : q.kind == QuantityKind::kPressure ? pressure
                                         : temperature) = &q;
  const std::optional<double> tabulated =
      material ? std::optional(material->density)
               : (singleElement ? std::optional(singleElement->density) : std::nullopt);
  const bool tabulatedGas = material ? material->gas : singleElement && singleElement->gas;
  target.gas = tabulatedGas;
  if (density) {
    if (pressure || temperature)
      Fail(text, (pressure ? pressure : temperature)->offset,
           "give either a density or a pressure and temperature, not both");
    target.density = density->value;
    target.densityOrigin = "given";
  } else if (pressure || temperature) {
    const double p = pressure ? pressure->value : kReferencePressurePa;
    const double T = temperature ? temperature->value : kReferenceTemperatureK;
    const size_t where = (pressure ? pressure : temperature)->offset;
    if (tabulated && tabulatedGas) {
      target.density = *tabulated * (p / kReferencePressurePa) * (kReferenceTemperatureK / T);
      target.densityOrigin = "table, at p and T";
    } else if (tabulated) {
      Fail(text, where,
           "a pressure and temperature apply only to gases, and " +
               std::string(material ? material->name : singleElement->symbol) +
               " is tabulated as a solid or liquid");
    } else if (molarMass) {
      target.density = static_cast<double>(p * *molarMass / (kGasConstant * T) * 1e-6L);
      target.densityOrigin = "ideal gas at p and T";
      target.gas = true;
    } else {
      Fail(text, where,
           "a mixture by mass fractions takes a density, not a pressure or temperature");
    }
  } else if (tabulated) {
    target.density = *tabulated;
    target.densityOrigin = "table";
  }
  return target;
}

}  // namespace

}  // namespace veltrano::targets
