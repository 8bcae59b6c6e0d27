// Targets and beams by name, as `veltrano-batch --targets` reads them.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "scattering/numbers/number_format.h"

namespace veltrano::python {

// The form's six input texts (T, Z, z, A, t, a) for a projectile, an energy,
// a target and a thickness, read by the batch program's own code for its
// four fields. A field that cannot be read raises ValueError with the batch
// program's message ("target: unknown element symbol 'Xx' (at character
// 1)"); what the batch program notes on standard error (a mass taken as the
// mass number times u) becomes a UserWarning.
std::array<std::string, 6> TargetInputTexts(std::string_view projectile, std::string_view energy,
                                            std::string_view target, std::string_view thickness,
                                            const NumberFormat& format);

}  // namespace veltrano::python
