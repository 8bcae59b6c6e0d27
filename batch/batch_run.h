// The batch program's work, apart from its command line: lines of six
// TAB-separated inputs in, lines of eight results and the messages out.
#pragma once

#include <array>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "scattering/form/calculation.h"
#include "scattering/form/number_format.h"

namespace veltrano::batch {

// One calculation from fresh, empty result boxes; a text that is not a
// number gives, as the outcome's one message, the text the window's error
// box shows (with its final full stop).
CalculationOutcome CalculateOutcome(const std::array<std::string_view, 6>& inputs,
                                    const NumberFormat& format);

// An outcome as one output line: the texts of the boxes 7..14, TAB-separated,
// then a TAB and the messages in the order the user would see them, joined
// by " | ".
std::string OutcomeLine(const CalculationOutcome& outcome);

// OutcomeLine(CalculateOutcome(inputs, format)).
std::string CalculateLine(const std::array<std::string_view, 6>& inputs,
                          const NumberFormat& format);

// Splits a line at TABs; a trailing carriage return is dropped first.
std::vector<std::string_view> SplitFields(std::string_view line);

// What RunBatch writes for each input line.
enum class BatchOutput {
  kResults,       // one line: the eight results and the messages
  kDistribution,  // one block of the angular distribution (WriteDistributionBlock)
};

// Reads lines until the end of `in` and writes one line (or one block) to
// `out` for each; blocks are separated by two empty lines. A line that does
// not hold exactly six fields gets an error naming its line number on `err`
// and an empty line (or a block saying so) on `out`, so that the output stays
// aligned with the input. Returns 0, or 1 when any line was malformed.
int RunBatch(std::istream& in, std::ostream& out, std::ostream& err, const NumberFormat& format,
             BatchOutput output = BatchOutput::kResults);

}  // namespace veltrano::batch
