// The batch program's lines of targets and beams as physicists name them:
// projectile, energy, target and thickness in, the form's six inputs and
// their results out.
#pragma once

#include <iosfwd>
#include <optional>
#include <string_view>

#include "batch/batch_run.h"
#include "scattering/foil/foil_request.h"
#include "scattering/numbers/number_format.h"

namespace veltrano::batch {

// The four texts of a line of four TAB-separated fields (a trailing carriage
// return dropped); throws targets::InputError "expected 4 TAB-separated
// fields (projectile, energy, target, thickness), found N" for another count.
FoilTexts FoilLineTexts(std::string_view line);

// The foil request of one line of four TAB-separated fields "projectile
// energy  target  thickness" (a trailing carriage return is dropped).
// Throws targets::InputError whose message names the field (e.g. "target:
// unknown element symbol 'Xx' (at character 1)"), the first field that does
// not read.
FoilRequest ReadTargetLine(std::string_view line);

// Reads lines until the end of `in`. Empty and comment lines
// (IsCopiedThrough) are copied as RunBatch copies them. For every other line
// it writes the six input texts, TAB-separated, a TAB, and then exactly what
// the six-field batch writes for them (CalculateLine); with kDistribution, the
// six-field batch's distribution block instead. A line that cannot be read
// gets an error naming its line number on `err` and an empty line (or a block
// saying why) on `out`; the other lines are still computed. `controls` as for
// RunBatch; the messages on `err`, which quote the input, always have their
// control characters escaped. Returns 0, or 1 when any line could not be read.
int RunTargetBatch(std::istream& in, std::ostream& out, std::ostream& err,
                   const NumberFormat& format, BatchOutput output = BatchOutput::kResults,
                   ControlCharacters controls = ControlCharacters::kAsTheyAre,
                   const std::optional<Detector>& detector = std::nullopt);

}  // namespace veltrano::batch
