// The form's six inputs for a beam, an energy, a target and a thickness.
#pragma once

#include <array>
#include <string>

#include "scattering/form/number_format.h"
#include "scattering/targets/beam.h"
#include "scattering/targets/quantities.h"
#include "scattering/targets/target.h"

namespace veltrano::targets {

// The shortest decimal text that reads back as exactly `value` (a double),
// with the format's decimal separator and no grouping ("58.6934", "1E-5").
std::string InputNumberText(double value, const NumberFormat& format);

// The texts T, Z, z, A, t, a, in the form's order: T in MeV, Z and A the
// target's effective element (for one element its Z and atomic weight), z
// the beam's charge, t in mg/cm², a = m c² / 938.279 MeV. Throws InputError
// when the thickness needs a density the target does not have.
std::array<std::string, 6> FormInputTexts(const Beam& beam, const Energy& energy,
                                          const Target& target, const Thickness& thickness,
                                          const NumberFormat& format);

}  // namespace veltrano::targets
