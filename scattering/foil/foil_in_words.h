// A foil request and the model drawn, as a physicist writes them under a
// figure: "50 MeV protons through 12 µm Mylar (1.68 mg/cm²)".
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "scattering/foil/foil_request.h"

namespace veltrano {

// The projectile in the plural ("protons", "α particles", "²³⁸U⁷³⁺ ions",
// an ion with the charge the calculation uses), the energy and the
// thickness with the units given, the target by its material's name or as
// given, and in parentheses the thickness the other way (mass per area, or
// length where the density is known), to three significant digits. A gas is
// written "1 cm of air".
std::string FoilInWords(const FoilRequest& request);

// The form's six texts T, Z, z, A, t, a as given, for a figure whose foil
// is not known by name: "projectiles of T = 50 MeV, z = 1, a = 1
// (× 938.279 MeV) through a foil of Z = 28, A = 58, t = 1 mg/cm²".
std::string SixInputsInWords(const std::array<std::string, 6>& inputs);

// Where a distribution's χc and B come from.
enum class DrawnModel {
  kFormChain,    // the form's chain of the six inputs
  kMoliereBethe  // Molière–Bethe, Coulomb-corrected screening, Fano's
                 // electrons, the beam slowing down through the foil
};

// "the form's chain" or "the Molière–Bethe model (Coulomb-corrected, with
// energy loss)".
std::string_view ModelName(DrawnModel model);

// "Angular distribution of <subject>, from <the model's name>: χc = <chiC>
// rad, B = <B>." `subject` is FoilInWords or SixInputsInWords; χc and B as
// they are to be shown.
std::string DistributionCaption(std::string_view subject, DrawnModel model, std::string_view chiC,
                                std::string_view B);

}  // namespace veltrano
