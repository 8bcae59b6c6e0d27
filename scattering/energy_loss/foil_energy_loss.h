// The energy loss of one foil as the front ends ask for it: a beam of some
// energy through a target of some thickness, and the guard that tells when
// the foil is not thin.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "scattering/energy_loss/energy_loss.h"
#include "scattering/targets/beam.h"
#include "scattering/targets/quantities.h"
#include "scattering/targets/target.h"

namespace veltrano::energy_loss {

// The passage of `beam` at `kineticEnergy` (MeV) through `thickness` g/cm²
// of `target`. Builds the table up to the energy. Throws EnergyLossError
// with the reason for an energy or thickness the energy loss cannot answer.
FoilPassage PassThroughFoil(const targets::Beam& beam, double kineticEnergy,
                            const targets::Target& target, double thickness);

// Beyond this share of its energy lost in the foil, the beam is not taken
// as keeping its energy.
inline constexpr double kThinFoilLoss = 0.05;

// The guard's words for a foil the thin-foil theory does not fit, or nullopt
// for a thin one:
//  - a beam that stops: "5 MeV α stop inside 1 mm of Al, about 25 µm in"
//    (the depth as a length where the target's density is known, else in
//    g/cm²), with the energy and thickness as the user wrote them;
//  - a beam that loses more than 5 % of its energy: "the beam loses 12 % of
//    its energy in this foil: the thin-foil theory assumes it keeps it".
std::optional<std::string> ThinFoilGuard(const FoilPassage& passage, const targets::Beam& beam,
                                         std::string_view energyText, const targets::Target& target,
                                         std::string_view thicknessText);

// A depth in g/cm² as a reader takes it in: a length with two significant
// digits in nm, µm, mm, cm or m where the density (g/cm³) is known, else in
// g/cm² or mg/cm².
std::string DepthText(double arealDensity, std::optional<double> density);

}  // namespace veltrano::energy_loss
