#include "scattering/foil/foil_request.h"

#include <cmath>
#include <cstdio>
#include <exception>
#include <utility>

#include "scattering/chain/evaluation.h"
#include "scattering/energy_loss/foil_energy_loss.h"
#include "scattering/energy_loss/stopping_table_cache.h"
#include "scattering/targets/form_inputs.h"
#include "scattering/targets/input_error.h"

namespace veltrano {

namespace {

// Runs `read`; a fault is recorded against `field` instead of leaving it.
template <typename Read>
auto ReadField(FoilField field, Read read, std::vector<FieldFault>& faults)
    -> std::optional<decltype(read())> {
  try {
    return read();
  } catch (const targets::InputError& error) {
    faults.push_back(FieldFault{field, error.Fault(), error.Column()});
  } catch (const std::exception& error) {
    faults.push_back(FieldFault{field, error.what(), 0});
  }
  return std::nullopt;
}

std::string Shown(long double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4Lg", value);
  return text;
}

}  // namespace

std::string_view FieldName(FoilField field) {
  switch (field) {
    case FoilField::kProjectile:
      return "projectile";
    case FoilField::kEnergy:
      return "energy";
    case FoilField::kTarget:
      return "target";
    case FoilField::kThickness:
      return "thickness";
  }
  return "";
}

std::string FieldFault::Message() const {
  std::string message = std::string(FieldName(field)) + ": " + reason;
  if (column > 0) message += " (at character " + std::to_string(column) + ")";
  return message;
}

std::array<std::string, 6> FoilRequest::FormTexts(const NumberFormat& format) const {
  return targets::FormInputTexts(beam, energy, target, thickness, format);
}

Inputs FoilRequest::FormInputs() const {
  // The texts spell decimals; the form reads each as the extended value
  // nearest to it, whichever separator it is written with.
  const std::array<std::string, 6> texts = FormTexts(NumberFormat{});
  return ReadInputs({texts[0], texts[1], texts[2], texts[3], texts[4], texts[5]}, NumberFormat{});
}

FoilReading ReadFoil(const FoilTexts& texts, std::optional<double> meanExcitationEnergyEv) {
  using targets::InputError;
  FoilReading reading;
  std::vector<FieldFault>& faults = reading.faults;

  reading.beam = ReadField(
      FoilField::kProjectile, [&] { return targets::ParseBeam(texts.projectile); }, faults);
  const std::optional<targets::Energy> energy = ReadField(
      FoilField::kEnergy, [&] { return targets::ParseEnergy(texts.energy); }, faults);
  reading.target = ReadField(
      FoilField::kTarget, [&] { return targets::ParseTarget(texts.target); }, faults);
  const std::optional<targets::Thickness> thickness = ReadField(
      FoilField::kThickness, [&] { return targets::ParseThickness(texts.thickness); }, faults);

  // What needs two fields together.
  std::optional<double> kinetic;
  if (reading.beam && energy)
    kinetic = ReadField(
        FoilField::kEnergy,
        [&] {
          const double value = targets::KineticEnergyMeV(*energy, *reading.beam);
          if (!std::isfinite(value)) throw InputError("the kinetic energy is out of range", 0);
          return value;
        },
        faults);
  std::optional<double> areal;
  if (reading.target && thickness)
    areal = ReadField(
        FoilField::kThickness,
        [&] { return targets::ThicknessMgPerCm2(*thickness, *reading.target); }, faults);
  if (!faults.empty()) return reading;

  FoilRequest request{*reading.beam,
                      *energy,
                      *kinetic,
                      *reading.target,
                      *thickness,
                      *areal,
                      targets::ThicknessMetres(*thickness, *reading.target),
                      {}};
  if (std::string note = MassNote(request.beam); !note.empty())
    request.notes.push_back(std::move(note));
  // The thin-foil guard, with the energy and thickness as written; an energy
  // the stopping powers do not reach leaves the foil without a note.
  thread_local energy_loss::StoppingTableCache cache;
  try {
    const energy_loss::FoilPassage passage = energy_loss::ThroughFoil(
        cache.TableFor(request.beam, request.target, meanExcitationEnergyEv),
        request.kineticEnergyMeV, request.arealMgPerCm2 * 1e-3);
    if (auto note = energy_loss::ThinFoilGuard(passage, request.beam, texts.energy, request.target,
                                               texts.thickness))
      request.notes.push_back(std::move(*note));
  } catch (const energy_loss::EnergyLossError&) {
  } catch (const std::invalid_argument&) {
    // An I the stopping powers cannot take: whoever asked for it is told.
  }
  reading.request = std::move(request);
  return reading;
}

FoilRequest RequireFoil(const FoilTexts& texts, std::optional<double> meanExcitationEnergyEv) {
  FoilReading reading = ReadFoil(texts, meanExcitationEnergyEv);
  if (!reading.faults.empty()) {
    const FieldFault& first = reading.faults.front();
    throw targets::InputError(std::string(FieldName(first.field)) + ": " + first.reason,
                              first.column);
  }
  return std::move(*reading.request);
}

std::string MassNote(const targets::Beam& beam) {
  if (beam.massFromTable) return "";
  return "no tabulated mass for " + beam.name + ": its rest energy is taken as its mass number " +
         "times u, " + std::to_string(beam.massNumber) + " u";
}

FoilCalculation CalculateFoil(FoilRequest request, const NumberFormat& format) {
  const Inputs inputs = request.FormInputs();
  return {std::move(request), Evaluate(inputs, format)};
}

namespace {

// The form's messages, each in quotes: "inny blad", "prob dzielenia przez zero".
std::string Quoted(const std::vector<std::string>& messages) {
  std::string answer;
  for (const std::string& message : messages)
    answer += (answer.empty() ? "\"" : ", \"") + message + "\"";
  return answer;
}

}  // namespace

std::string ChainRefusal(const CalculationOutcome& outcome) {
  if (outcome.Succeeded()) return "";
  if (std::string note = TooThinNote(outcome); !note.empty()) return note;
  return "the form would not compute all eight results from these numbers; it would answer " +
         Quoted(outcome.messages);
}

std::string TooThinNote(const CalculationOutcome& outcome) {
  // B − ln B = b has no root for b < 1.
  const std::optional<long double>& b = outcome.Value(Box::b);
  if (outcome.Succeeded() || !b || outcome.Value(Box::B) || !(*b < 1)) return "";
  return "too thin for multiple scattering: b = " + Shown(*b) +
         " is below 1 (B - ln B = b has no root), and the form answers " + Quoted(outcome.messages);
}

}  // namespace veltrano
