// Targets and beams by name: the core's foil request, read from Python's four
// texts as `veltrano-batch --targets` reads its four fields.
#pragma once

#include <string_view>

#include "python/calculate_binding.h"
#include "scattering/foil/foil_request.h"
#include "scattering/numbers/number_format.h"

namespace veltrano::python {

// The request for a projectile, an energy, a target and a thickness. The
// first field that cannot be read raises ValueError with the batch program's
// message ("target: unknown element symbol 'Xx' (at character 1)"); the
// request's notes (a mass taken as the mass number times u) become
// UserWarnings.
FoilRequest ReadFoilRequest(std::string_view projectile, std::string_view energy,
                            std::string_view target, std::string_view thickness);

// calculate_target: the chain for the request, which the result keeps, so
// that distribution(result, detector=...) knows the foil's thickness.
PythonResult CalculateFoilRequest(FoilRequest request, const NumberFormat& format);

}  // namespace veltrano::python
