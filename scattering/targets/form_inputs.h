// The form's six inputs for a beam, an energy, a target and a thickness.
#pragma once

#include <array>
#include <string>

#include "scattering/numbers/number_format.h"
#include "scattering/targets/beam.h"
#include "scattering/targets/quantities.h"
#include "scattering/targets/target.h"

namespace veltrano::targets {

// The shortest decimal text that reads back as exactly `value` (a double),
// with the format's decimal separator and no grouping ("58.6934", "1E-5").
// With `significantDigits` (1 … 17), `value` is first rounded to that many
// significant digits (12 µm × 1.4 g/cm³ is "1.68", not "1.6800000000000002").
std::string InputNumberText(double value, const NumberFormat& format, int significantDigits = 0);

// The texts T, Z, z, A, t, a, in the form's order: T in MeV, Z and A the
// target's effective element (for one element its Z and atomic weight, for
// a compound every digit of the double), z the beam's charge, t in mg/cm²,
// a = m c² / 938.279 MeV; T, t and a to 15 significant digits. Throws InputError
// when the thickness needs a density the target does not have.
std::array<std::string, 6> FormInputTexts(const Beam& beam, const Energy& energy,
                                          const Target& target, const Thickness& thickness,
                                          const NumberFormat& format);

}  // namespace veltrano::targets
