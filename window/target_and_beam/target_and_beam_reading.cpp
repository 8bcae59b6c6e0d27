#include "window/target_and_beam/target_and_beam_reading.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <utility>

#include "scattering/energy_loss/foil_energy_loss.h"
#include "scattering/form/calculation.h"
#include "scattering/form/errors.h"
#include "scattering/targets/form_inputs.h"
#include "scattering/targets/input_error.h"
#include "scattering/targets/quantities.h"
#include "scattering/targets/quantities.h"
#include "scattering/targets/text_scan.h"

namespace veltrano {

namespace {

// Does an entry hold a number and then a unit of its own? A decimal comma
// ("1,5") is no unit: the reader answers it with the decimal point.
bool TypesItsOwnUnit(std::string_view entry) {
  while (!entry.empty() && (entry.front() == ' ' || entry.front() == '\t')) entry.remove_prefix(1);
  if (!entry.empty() && (entry.front() == '-' || entry.front() == '+')) entry.remove_prefix(1);
  const size_t number = targets::NumberPrefixLength(entry);
  if (number == 0) return false;
  std::string_view rest = entry.substr(number);
  while (!rest.empty() && (rest.front() == ' ' || rest.front() == '\t')) rest.remove_prefix(1);
  return !rest.empty() && rest.front() != ',';
}

// Characters (code points) of a UTF-8 text.
int CharacterCount(std::string_view text) {
  int count = 0;
  for (const char byte : text)
    if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80) ++count;
  return count;
}

// Reads `text` with `read`; a fault is recorded against `entry`, its column
// kept when it lies within the first `ownCharacters` characters, the part
// the user typed into the entry (a unit from a list may follow it).
template <typename Read>
auto ReadEntry(TargetAndBeamEntry entry, const std::string& text, int ownCharacters, Read read,
               std::vector<EntryFault>& faults) -> std::optional<decltype(read(text))> {
  try {
    return read(text);
  } catch (const targets::InputError& error) {
    const int column = error.Column() <= ownCharacters ? error.Column() : 0;
    faults.push_back(EntryFault{entry, error.Fault(), column});
  } catch (const std::exception& error) {
    faults.push_back(EntryFault{entry, error.what(), 0});
  }
  return std::nullopt;
}

// The number and its unit as one text: "50 MeV". A unit typed into the
// entry after its number ("100 ug/cm2") wins over the list's, which is then
// not added; the reader names a unit it does not know.
std::string WithUnit(const std::string& number, const std::string& unit) {
  return TypesItsOwnUnit(number) ? number : number + " " + unit;
}

std::string Shown(long double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4Lg", value);
  return text;
}

// Why the form would not compute all eight results from `inputs`, or "".
std::string FormRefusal(const std::array<std::string, 6>& inputs, const NumberFormat& format) {
  std::array<std::string_view, 6> texts;
  for (size_t i = 0; i < texts.size(); ++i) texts[i] = inputs[i];
  CalculationOutcome outcome;
  try {
    outcome = Calculate(texts, format);
  } catch (const Exception& error) {
    return "the form cannot read its inputs: " + error.Message();
  }
  if (outcome.Succeeded()) return "";
  std::string answer;
  for (const std::string& message : outcome.messages)
    answer += (answer.empty() ? "\"" : ", \"") + message + "\"";
  // b is the fifth result, B the sixth: B − ln B = b has no root for b < 1.
  const std::optional<long double>& b = outcome.values[4];
  if (b && !outcome.values[5] && *b < 1)
    return "too thin for multiple scattering: b = " + Shown(*b) +
           " is below 1, and the form would answer " + answer;
  return "the form would not compute all eight results from these numbers; it would answer " +
         answer;
}

}  // namespace

std::string_view EntryName(TargetAndBeamEntry entry) {
  switch (entry) {
    case TargetAndBeamEntry::kProjectile:
      return "Projectile";
    case TargetAndBeamEntry::kEnergy:
      return "Energy";
    case TargetAndBeamEntry::kTarget:
      return "Target";
    case TargetAndBeamEntry::kThickness:
      return "Thickness";
  }
  return "";
}

std::string EntryFault::Message() const {
  std::string message = std::string(EntryName(entry)) + ": " + fault;
  if (column > 0) message += " (at character " + std::to_string(column) + ")";
  return message;
}

TargetAndBeamReading ReadTargetAndBeam(const TargetAndBeamEntries& entries,
                                       const NumberFormat& format) {
  using Entry = TargetAndBeamEntry;
  TargetAndBeamReading reading;
  std::vector<EntryFault>& faults = reading.faults;

  reading.beam = ReadEntry(Entry::kProjectile, entries.projectile,
                           CharacterCount(entries.projectile), targets::ParseBeam, faults);
  const std::optional<targets::Energy> energy =
      ReadEntry(Entry::kEnergy, WithUnit(entries.energy, entries.energyUnit),
                CharacterCount(entries.energy), targets::ParseEnergy, faults);
  reading.target = ReadEntry(Entry::kTarget, entries.target, CharacterCount(entries.target),
                             targets::ParseTarget, faults);
  const std::optional<targets::Thickness> thickness =
      ReadEntry(Entry::kThickness, WithUnit(entries.thickness, entries.thicknessUnit),
                CharacterCount(entries.thickness), targets::ParseThickness, faults);

  // What needs two entries together: an energy per u needs the projectile's
  // mass, a thickness as a length the target's density.
  if (reading.beam && energy)
    ReadEntry(
        Entry::kEnergy, entries.energy, 0,
        [&](const std::string&) {
          const double kinetic = targets::KineticEnergyMeV(*energy, *reading.beam);
          if (!std::isfinite(kinetic)) throw targets::InputError("out of range", 0);
          return kinetic;
        },
        faults);
  if (reading.target && thickness)
    ReadEntry(
        Entry::kThickness, entries.thickness, 0,
        [&](const std::string&) { return targets::ThicknessMgPerCm2(*thickness, *reading.target); },
        faults);
  if (!faults.empty()) return reading;

  try {
    const energy_loss::StoppingTable table(*reading.beam, *reading.target,
                                           targets::KineticEnergyMeV(*energy, *reading.beam));
    reading.energyLoss =
        energy_loss::ThroughFoil(table, targets::KineticEnergyMeV(*energy, *reading.beam),
                                 targets::ThicknessMgPerCm2(*thickness, *reading.target) * 1e-3);
    reading.meanExcitationEnergy = table.absorber().meanExcitationEnergy;
    reading.excitationOrigin = table.absorber().excitationOrigin;
    reading.thinFoilNote =
        energy_loss::ThinFoilGuard(*reading.energyLoss, *reading.beam,
                                   WithUnit(entries.energy, entries.energyUnit), *reading.target,
                                   WithUnit(entries.thickness, entries.thicknessUnit))
            .value_or("");
  } catch (const energy_loss::EnergyLossError& error) {
    reading.energyLossProblem = error.what();
  }
  // The scattering widths, the model following the beam as it slows down.
  try {
    reading.scattering =
        moliere_bethe::ScatterThroughFoil(*reading.beam, *energy, *reading.target, *thickness);
  } catch (const std::exception& error) {
    reading.scatteringProblem = error.what();
  }

  reading.formInputs = ReadEntry(
      Entry::kThickness, entries.thickness, 0,
      [&](const std::string&) {
        return targets::FormInputTexts(*reading.beam, *energy, *reading.target, *thickness, format);
      },
      faults);
  if (reading.formInputs) {
    reading.thicknessMetres = targets::ThicknessMetres(*thickness, *reading.target);
    std::string refusal = FormRefusal(*reading.formInputs, format);
    if (!refusal.empty()) faults.push_back(EntryFault{Entry::kThickness, std::move(refusal), 0});
  }
  return reading;
}

std::string MassNote(const targets::Beam& beam) {
  if (beam.massFromTable) return "";
  return "No nuclear mass of " + beam.name +
         " is tabulated: its mass is taken as its mass number times u (" +
         std::to_string(beam.massNumber) + " u).";
}

}  // namespace veltrano
