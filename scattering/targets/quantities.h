// Beam energies and target thicknesses with their units.
#pragma once

#include <optional>
#include <string_view>

#include "scattering/targets/beam.h"
#include "scattering/targets/target.h"
#include "scattering/targets/units.h"

namespace veltrano::targets {

struct Energy {
  double value;
  const Unit* unit;  // one of kEnergyUnits
};

// "50 MeV", "1 GeV", "5 MeV/u" (also keV, TeV, GeV/u, TeV/u, "50MeV"; units
// in any case).
// The value must be above zero. Throws InputError.
Energy ParseEnergy(std::string_view text);

// The kinetic energy in MeV; per u means per atomic mass unit of the
// projectile's mass (Beam::massInU).
double KineticEnergyMeV(const Energy& energy, const Beam& beam);

struct Thickness {
  double value;
  const Unit* unit;  // one of kThicknessUnits
};

// "1 mg/cm2" (also mg/cm^2, mg/cm²), "0.2 g/cm2", "12 um" (also µm, μm),
// "0.5 mm", "2 cm", "10 m", "50 nm", "20 ug/cm2". The value must be above zero.
// Throws InputError.
Thickness ParseThickness(std::string_view text);

// The thickness in mg/cm²; a length needs the target's density, else
// InputError.
double ThicknessMgPerCm2(const Thickness& thickness, const Target& target);

// The foil's geometric thickness in metres: a length as given, a mass per
// area over the target's density; nullopt where that density is not known.
std::optional<double> ThicknessMetres(const Thickness& thickness, const Target& target);

}  // namespace veltrano::targets
