// The batch program's lines of targets and beams as physicists name them:
// projectile, energy, target and thickness in, the form's six inputs and
// their results out.
#pragma once

#include <array>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "batch/batch_run.h"
#include "scattering/form/number_format.h"

namespace veltrano::batch {

// The six input texts T, Z, z, A, t, a for one line of four TAB-separated
// fields "projectile  energy  target  thickness" (a trailing carriage return
// is dropped). Throws targets::InputError whose message names the field
// (e.g. "target: unknown element symbol 'Xx' (at character 1)"). `notes`
// receives what the line should be told apart from the texts, such as a
// mass that is the mass number times u.
std::array<std::string, 6> TargetLineInputs(std::string_view line, const NumberFormat& format,
                                            std::vector<std::string>& notes);

// The same six texts, and the foil's geometric thickness in metres where the
// target's density is known (or the thickness is given as a length). `notes`
// also receives the thin-foil guard's note where the beam loses more than 5 %
// of its energy in the foil or stops inside it.
struct TargetLine {
  std::array<std::string, 6> inputs;
  std::optional<double> thicknessMetres;
};
TargetLine ReadTargetLine(std::string_view line, const NumberFormat& format,
                          std::vector<std::string>& notes);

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

// Where the chain stopped because the foil is too thin for multiple
// scattering (b below 1, so that B − ln B = b has no root and the form
// answers "inny blad"), the note that says so in a physicist's words:
// "too thin for multiple scattering: b = 0.8 is below 1, …"; else "".
// The six-field batch keeps the form's own messages; the front ends that
// read targets by name add this note beside them.
std::string TooThinNote(const CalculationOutcome& outcome);

}  // namespace veltrano::batch
