// The scattering widths "Target and beam" shows beside the form's θ for the
// foil it reads: the Molière–Bethe model's (Molière's Coulomb-corrected
// screening, Fano's atomic electrons, the beam slowing down through the
// foil) and Highland's, each named by what it measures, since they are not
// the same quantity:
//   θ₁/ₑ           the 1/e angle of the space-angle density;
//   θ₀ = θ₁/ₑ/√2   the projected Gaussian core with that 1/e angle;
//   Highland's θ₀  a Gaussian fitted to the central 98 % of the projected
//                  distribution.
// The numbers have the six significant digits veltrano-batch --scattering
// prints, with the form's decimal separator.
//
// No Qt here: the window shows these lines.
#pragma once

#include <string>
#include <vector>

#include "scattering/moliere_bethe/foil_scattering.h"
#include "scattering/numbers/number_format.h"

namespace veltrano {

struct ModelWidthLines {
  // The widths, one per line, the form's θ first, then x/X₀ and α′.
  std::vector<std::string> widths;
  // α′'s warning, the charge the model takes, where the energy loss is not
  // followed or the beam stops: the model's own notes, one per line.
  std::vector<std::string> notes;
};

ModelWidthLines ModelWidthText(const moliere_bethe::FoilScattering& scattering,
                               const NumberFormat& format);

}  // namespace veltrano
