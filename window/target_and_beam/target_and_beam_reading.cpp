#include "window/target_and_beam/target_and_beam_reading.h"

#include <utility>

#include "scattering/energy_loss/foil_energy_loss.h"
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

TargetAndBeamEntry EntryOf(FoilField field) {
  switch (field) {
    case FoilField::kProjectile:
      return TargetAndBeamEntry::kProjectile;
    case FoilField::kEnergy:
      return TargetAndBeamEntry::kEnergy;
    case FoilField::kTarget:
      return TargetAndBeamEntry::kTarget;
    case FoilField::kThickness:
      break;
  }
  return TargetAndBeamEntry::kThickness;
}

}  // namespace

std::string WithUnit(const std::string& number, const std::string& unit) {
  return TypesItsOwnUnit(number) ? number : number + " " + unit;
}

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
  FoilReading foil = ReadFoil({entries.projectile, WithUnit(entries.energy, entries.energyUnit),
                               entries.target, WithUnit(entries.thickness, entries.thicknessUnit)});
  TargetAndBeamReading reading;
  reading.beam = std::move(foil.beam);
  reading.target = std::move(foil.target);

  // A fault's column is kept where it lies in the part the user typed; a unit
  // chosen from a list may follow it.
  const int typed[] = {CharacterCount(entries.projectile), CharacterCount(entries.energy),
                       CharacterCount(entries.target), CharacterCount(entries.thickness)};
  for (FieldFault& fault : foil.faults) {
    const int column = fault.column <= typed[static_cast<int>(fault.field)] ? fault.column : 0;
    reading.faults.push_back(EntryFault{EntryOf(fault.field), std::move(fault.reason), column});
  }
  if (!foil.request) return reading;

  // The energy loss in the foil, beside the six inputs.
  const FoilRequest& request = *foil.request;
  try {
    const energy_loss::StoppingTable table(request.beam, request.target, request.kineticEnergyMeV);
    reading.energyLoss =
        energy_loss::ThroughFoil(table, request.kineticEnergyMeV, request.arealMgPerCm2 * 1e-3);
    reading.meanExcitationEnergy = table.absorber().meanExcitationEnergy;
    reading.excitationOrigin = table.absorber().excitationOrigin;
    reading.thinFoilNote =
        energy_loss::ThinFoilGuard(*reading.energyLoss, request.beam,
                                   WithUnit(entries.energy, entries.energyUnit), request.target,
                                   WithUnit(entries.thickness, entries.thicknessUnit))
            .value_or("");
  } catch (const energy_loss::EnergyLossError& error) {
    reading.energyLossProblem = error.what();
  }
  // The scattering widths, the model following the beam as it slows down.
  try {
    reading.scattering = moliere_bethe::ScatterThroughFoil(request.beam, request.energy,
                                                           request.target, request.thickness);
  } catch (const std::exception& error) {
    reading.scatteringProblem = error.what();
  }

  reading.formInputs = foil.request->FormTexts(format);
  // The form is filled only where it computes all eight results.
  std::string refusal = ChainRefusal(CalculateFoil(*foil.request, format).outcome);
  if (!refusal.empty())
    reading.faults.push_back(EntryFault{TargetAndBeamEntry::kThickness, std::move(refusal), 0});
  reading.request = std::move(foil.request);
  return reading;
}

std::string MassNoteSentence(const targets::Beam& beam) {
  std::string note = MassNote(beam);
  if (note.empty()) return note;
  note.front() = static_cast<char>(note.front() - 'a' + 'A');
  return note + ".";
}

}  // namespace veltrano
