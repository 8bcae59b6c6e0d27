#include "batch/target_lines.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "batch/line_loop.h"
#include "scattering/energy_loss/foil_energy_loss.h"
#include "scattering/energy_loss/stopping_table_cache.h"
#include "scattering/targets/form_inputs.h"
#include "scattering/targets/input_error.h"
#include "scattering/targets/quantities.h"

namespace veltrano::batch {

namespace {

// Runs `read` on one field; an error gets the field's name in front.
template <typename Read>
auto InField(std::string_view name, Read read) {
  try {
    return read();
  } catch (const targets::InputError& error) {
    throw targets::InputError(std::string(name) + ": " + error.Fault(), error.Column());
  }
}

// "projectile=p, energy=50 MeV, target=Ni, thickness=1 mg/cm2": the four
// fields by name, for the line's distribution block; "" for another count.
std::string RequestInWords(std::string_view line) {
  const std::vector<std::string_view> fields = SplitFields(line);
  if (fields.size() != 4) return "";
  constexpr std::string_view kNames[] = {"projectile", "energy", "target", "thickness"};
  std::string words;
  for (size_t i = 0; i < fields.size(); ++i) {
    std::string_view field = fields[i];
    while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
    while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
    words += (i > 0 ? ", " : "") + std::string(kNames[i]) + "=" + std::string(field);
  }
  return words;
}

}  // namespace

std::array<std::string, 6> TargetLineInputs(std::string_view line, const NumberFormat& format,
                                            std::vector<std::string>& notes) {
  return ReadTargetLine(line, format, notes).inputs;
}

TargetLine ReadTargetLine(std::string_view line, const NumberFormat& format,
                          std::vector<std::string>& notes) {
  const std::vector<std::string_view> fields = SplitFields(line);
  if (fields.size() != 4)
    throw targets::InputError(
        "expected 4 TAB-separated fields (projectile, energy, target, thickness), found " +
            std::to_string(fields.size()),
        0);
  const targets::Beam beam = InField("projectile", [&] { return targets::ParseBeam(fields[0]); });
  const targets::Energy energy = InField("energy", [&] { return targets::ParseEnergy(fields[1]); });
  const targets::Target target = InField("target", [&] { return targets::ParseTarget(fields[2]); });
  const targets::Thickness thickness =
      InField("thickness", [&] { return targets::ParseThickness(fields[3]); });
  if (!beam.massFromTable)
    notes.push_back("no tabulated mass for " + beam.name + ": its rest energy is taken as " +
                    std::to_string(beam.massNumber) + " u");
  // An energy beyond a double's range is the energy's fault, not the thickness's.
  InField("energy", [&] {
    if (!std::isfinite(targets::KineticEnergyMeV(energy, beam)))
      throw targets::InputError("the kinetic energy is out of range", 0);
    return 0;
  });
  TargetLine read{
      InField("thickness",
              [&] { return targets::FormInputTexts(beam, energy, target, thickness, format); }),
      targets::ThicknessMetres(thickness, target)};
  // The thin-foil guard; an energy the stopping powers do not reach leaves
  // the foil without a note.
  thread_local energy_loss::StoppingTableCache cache;
  try {
    const energy_loss::StoppingTable& table = cache.TableFor(beam, target);
    const energy_loss::FoilPassage passage =
        energy_loss::ThroughFoil(table, targets::KineticEnergyMeV(energy, beam),
                                 targets::ThicknessMgPerCm2(thickness, target) * 1e-3);
    if (const auto note = energy_loss::ThinFoilGuard(passage, beam, fields[1], target, fields[3]))
      notes.push_back(*note);
  } catch (const energy_loss::EnergyLossError&) {
  }
  return read;
}

int RunTargetBatch(std::istream& in, std::ostream& out, std::ostream& err,
                   const NumberFormat& format, BatchOutput output, ControlCharacters controls,
                   const std::optional<Detector>& detector) {
  return RunLines(in, out, err, output, controls, detector, [&format](std::string_view line) {
    LineCalculation calculation;
    calculation.request = RequestInWords(line);
    TargetLine read;
    try {
      read = ReadTargetLine(line, format, calculation.notes);
    } catch (const targets::InputError& error) {
      calculation.problem = error.what();
      return calculation;
    }
    const std::array<std::string, 6>& six = read.inputs;
    calculation.foilThicknessMetres = read.thicknessMetres;
    calculation.outcome =
        CalculateOutcome({six[0], six[1], six[2], six[3], six[4], six[5]}, format);
    if (std::string note = TooThinNote(*calculation.outcome); !note.empty())
      calculation.notes.push_back(std::move(note));
    for (const std::string& input : six) calculation.resultsPrefix += input + '\t';
    return calculation;
  });
}

std::string TooThinNote(const CalculationOutcome& outcome) {
  // b is the fifth result, B the sixth.
  const std::optional<long double>& b = outcome.values[4];
  if (outcome.Succeeded() || !b || outcome.values[5] || !(*b < 1)) return "";
  char shown[32];
  std::snprintf(shown, sizeof shown, "%.4Lg", *b);
  std::string answer;
  for (const std::string& message : outcome.messages)
    answer += (answer.empty() ? "\"" : ", \"") + message + "\"";
  return "too thin for multiple scattering: b = " + std::string(shown) +
         " is below 1 (B - ln B = b has no root), and the form answers " + answer;
}

}  // namespace veltrano::batch
