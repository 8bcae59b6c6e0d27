// The Molière–Bethe model for one foil named as physicists name it: a beam,
// its energy, a target and a thickness, with the form's θ of the same foil
// beside it for comparison.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "scattering/moliere_bethe/model.h"
#include "scattering/targets/beam.h"
#include "scattering/targets/quantities.h"
#include "scattering/targets/target.h"

namespace veltrano::moliere_bethe {

// The charge the model uses. An ion heavier than helium named without a
// charge ("12C", "238U") takes the mean equilibrium charge in the target
// (equilibrium_charge.h) and `notes` says so; a given charge ("238U 73+")
// and the light particles keep their own.
Projectile ModelProjectile(const targets::Beam& beam, std::vector<std::string>& notes);

// The target's elements by mass.
std::vector<Scatterer> ScatterersOf(const targets::Target& target);

struct FoilScattering {
  ScatteringResult model;
  std::optional<double> formThetaDegrees;  // the form's θ, where its chain goes through
  bool energyLossIncluded = false;
  std::vector<std::string> messages;  // the notes on the charge, then the model's
};

// Throws targets::InputError where the thickness needs a density the target
// lacks. `energyAt` gives the energy along the foil; without it the energy
// loss (scattering/energy_loss/) gives it, and where the stopping powers do
// not reach the energy the beam is taken to keep it and a message says so.
// A beam that stops inside gives no width and says where it stops.
FoilScattering ScatterThroughFoil(const targets::Beam& beam, const targets::Energy& energy,
                                  const targets::Target& target,
                                  const targets::Thickness& thickness,
                                  const ModelOptions& options = {},
                                  EnergyAlongSegment energyAt = {});

}  // namespace veltrano::moliere_bethe
