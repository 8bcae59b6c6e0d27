// The batch program's --scattering: the Molière–Bethe model for lines of
// "projectile  energy  target  thickness", with the form's θ, Highland's and
// Lynch and Dahl's widths beside it.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "batch/batch_run.h"
#include "scattering/moliere_bethe/foil_scattering.h"

namespace veltrano::batch {

// The header line of the TSV output, starting with '#'.
std::string ScatteringHeader();

// The model for one input line of four fields; throws targets::InputError
// naming the field for a line that cannot be read, std::invalid_argument for
// numbers the model cannot take.
struct LineScattering {
  std::vector<std::string_view> fields;  // views into the line
  moliere_bethe::FoilScattering scattering;
  std::optional<double> thicknessMetres;  // where the density is known
};
LineScattering ScatterLine(std::string_view line, const moliere_bethe::ModelOptions& options = {});

// The output line for one input line (the four fields echoed, then the
// columns of ScatteringHeader); throws as ScatterLine.
std::string ScatteringLine(std::string_view line, const moliere_bethe::ModelOptions& options = {});

// Reads lines until the end of `in`: writes the header, then one line per
// input line (empty and comment lines copied); with kDistribution, instead of
// the line, the distribution block of the model's χc and B. A line that
// cannot be read gets an error with its line number on `err` and an empty
// line (or a block saying why) on `out`. Returns 0, or 1 when any line could
// not be read.
int RunScatteringBatch(std::istream& in, std::ostream& out, std::ostream& err,
                       BatchOutput output = BatchOutput::kResults,
                       ControlCharacters controls = ControlCharacters::kAsTheyAre,
                       const std::optional<Detector>& detector = std::nullopt,
                       const moliere_bethe::ModelOptions& options = {});

}  // namespace veltrano::batch
