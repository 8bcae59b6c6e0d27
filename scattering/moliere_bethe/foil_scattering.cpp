#include "scattering/moliere_bethe/foil_scattering.h"

#include <cstdio>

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
  result.energyLossIncluded = static_cast<bool>(energyAt);
  if (!energyAt) energyAt = ConstantEnergy(T);
  const PathSegment foil{ScatterersOf(target), gPerCm2, std::move(energyAt)};
  result.model = EvaluateScattering(projectile, std::span(&foil, 1), options);
  for (const std::string& message : result.model.messages) result.messages.push_back(message);
  if (!result.energyLossIncluded)
    result.messages.push_back("energy loss not included: the beam keeps its entrance energy");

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
