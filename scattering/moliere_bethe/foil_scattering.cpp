#include "scattering/moliere_bethe/foil_scattering.h"

#include <cstdio>

#include "scattering/energy_loss/energy_loss.h"
#include "scattering/energy_loss/foil_energy_loss.h"
#include "scattering/energy_loss/stopping_table_cache.h"
#include "scattering/form/calculation.h"
#include "scattering/form/number_format.h"
#include "scattering/targets/form_inputs.h"

namespace veltrano::moliere_bethe {

Projectile ModelProjectile(const targets::Beam& beam, std::vector<std::string>& notes) {
  const bool heavyIon = beam.massNumber > 4 && beam.z >= 3;
  const bool chargeGiven = beam.name.find('+') != std::string::npos;
  if (heavyIon && !chargeGiven) {
    notes.push_back(
        "charge: the mean equilibrium charge in a solid (Nikolaev and Dmitriev 1968), "
        "not full stripping; give a charge state ('" +
        beam.name + " 73+') to fix it");
    return {beam.restEnergyMeV, double(beam.z), beam.z};
  }
  return {beam.restEnergyMeV, double(beam.z), std::nullopt};
}

std::vector<Scatterer> ScatterersOf(const targets::Target& target) {
  std::vector<Scatterer> elements;
  for (const targets::TargetComponent& component : target.components)
    elements.push_back(
        {component.element->Z, component.element->atomicWeight, component.massFraction});
  return elements;
}

FoilScattering ScatterThroughFoil(const targets::Beam& beam, const targets::Energy& energy,
                                  const targets::Target& target,
                                  const targets::Thickness& thickness, const ModelOptions& options,
                                  EnergyAlongSegment energyAt) {
  FoilScattering result;
  const double T = targets::KineticEnergyMeV(energy, beam);
  const double gPerCm2 = targets::ThicknessMgPerCm2(thickness, target) * 1e-3;
  const Projectile projectile = ModelProjectile(beam, result.messages);
  std::optional<energy_loss::FoilPassage> passage;
  if (!energyAt) {
    // The energy along the foil from the stopping table of this beam and
    // target (kept for the lines and scans that follow).
    thread_local energy_loss::StoppingTableCache cache;
    try {
      const energy_loss::StoppingTable& table = cache.TableFor(beam, target);
      passage = energy_loss::ThroughFoil(table, T, gPerCm2);
      energyAt = [&table, T](double depth) { return table.EnergyAfter(T, depth); };
    } catch (const energy_loss::EnergyLossError& error) {
      result.messages.push_back(std::string("energy loss not included: ") + error.what());
    }
  }
  result.energyLossIncluded = static_cast<bool>(energyAt);
  if (passage && passage->stops) {
    result.model.stopped = true;
    result.model.exitEnergyMeV = 0;
    result.messages.push_back("the beam stops inside the target, about " +
                              energy_loss::DepthText(passage->stopDepth, target.density) +
                              " in: no scattering width");
  } else {
    if (!energyAt) energyAt = ConstantEnergy(T);
    const PathSegment foil{ScatterersOf(target), gPerCm2, std::move(energyAt)};
    result.model = EvaluateScattering(projectile, std::span(&foil, 1), options);
    for (const std::string& message : result.model.messages) result.messages.push_back(message);
    if (passage && passage->energyLost > energy_loss::kThinFoilLoss * T) {
      char text[160];
      std::snprintf(text, sizeof text,
                    "the beam loses %.0f %% of its energy: the model follows it along the path, "
                    "the form's theta takes the entrance energy",
                    100 * passage->energyLost / T);
      result.messages.push_back(text);
    }
  }

  const NumberFormat plain;
  const std::array<std::string, 6> six =
      targets::FormInputTexts(beam, energy, target, thickness, plain);
  try {
    const CalculationOutcome form =
        Calculate({six[0], six[1], six[2], six[3], six[4], six[5]}, plain);
    if (form.Succeeded()) result.formThetaDegrees = static_cast<double>(*form.values[7]);
  } catch (...) {
    // An input text the form cannot read leaves its θ unknown.
  }
  return result;
}

}  // namespace veltrano::moliere_bethe
