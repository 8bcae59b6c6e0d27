// The loop both batch formats share: lines in, one line or one distribution
// block out for each calculation, with the copied lines, the block
// separators and the error messages in their places. What a calculation line
// means is left to the format's callback.
#pragma once

#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "batch/batch_run.h"
#include "scattering/distribution/detector.h"
#include "scattering/form/calculation.h"

namespace veltrano::batch {

// What a batch format makes of one calculation line.
struct LineCalculation {
  std::optional<CalculationOutcome> outcome;  // none when the line cannot be read
  std::string problem;                        // why it cannot, when there is no outcome
  std::string resultsPrefix;                  // written before OutcomeLine in a results line
  std::vector<std::string> notes;             // told on `err` before the line's outcome
  std::optional<double> foilThicknessMetres;  // where known: σx on the detector line
  // What the line asks for in words ("projectile=p, energy=50 MeV, …"), as
  // a "# foil: …" line of its distribution block; "" for none.
  std::string request;
};

using LineCalculator = std::function<LineCalculation(std::string_view line)>;

// Reads lines until the end of `in`. Empty and comment lines (IsCopiedThrough)
// are written as they stand, without a trailing carriage return; every other
// line goes to `calculate`. Its notes, and its problem when there is no
// outcome, go to `err` as "veltrano-batch: line N: [note: ]..." with control
// characters escaped. On `out` each line gets its results line (prefix, then
// OutcomeLine) or, with kDistribution, its block (WriteDistributionBlock,
// blocks separated by two empty lines, the request's "# foil: …" line after
// the block's leading comment lines); a line that cannot be read gets an
// empty line, or a block saying why. Line numbers count every input line.
// `out` is written through EscapeControlCharacters when `controls` says so,
// and flushed at the end. Returns 0, or 1 when any line could not be read.
int RunLines(std::istream& in, std::ostream& out, std::ostream& err, BatchOutput output,
             ControlCharacters controls, const std::optional<Detector>& detector,
             const LineCalculator& calculate);

}  // namespace veltrano::batch
