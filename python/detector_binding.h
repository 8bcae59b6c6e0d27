// What a detector behind the foil sees, for veltrano.distribution(...,
// detector=...): the batch program's --detector, read by its own parser.
#pragma once

#include <string_view>

#include "scattering/distribution/detector.h"

namespace veltrano::python {

// "L,APERTURE" as --detector takes it ("1m,5mm", "1m,10mmx20mm"); ValueError
// with the parser's reason otherwise.
Detector DetectorOf(std::string_view text);

}  // namespace veltrano::python
