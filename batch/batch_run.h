// The batch program's work, apart from its command line: lines of six
// TAB-separated inputs in, lines of eight results and the messages out.
#pragma once

#include <array>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scattering/distribution/detector.h"
#include "scattering/chain/calculation.h"
#include "scattering/numbers/number_format.h"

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

// Whether a line is not a calculation but is copied to the output as it
// stands: an empty line, or one that starts with '#' (a table's header or a
// comment). A trailing carriage return does not count.
bool IsCopiedThrough(std::string_view line);

// `text` as a terminal should show it: every control character other than
// TAB and line feed (the C0 controls, DEL, and the C1 controls U+0080..U+009F
// in UTF-8) written as \xHH for each of its bytes, so that an escape sequence
// or a NUL in an input field is seen and not obeyed. Everything else is kept.
std::string EscapeControlCharacters(std::string_view text);

// What RunBatch writes for each input line.
enum class BatchOutput {
  kResults,       // one line: the eight results and the messages
  kDistribution,  // one block of the angular distribution (WriteDistributionBlock)
};

// How RunBatch writes the bytes of its output.
enum class ControlCharacters {
  kAsTheyAre,  // byte for byte, for pipes and files
  kEscaped,    // through EscapeControlCharacters, for a terminal
};

// Reads lines until the end of `in` and writes one line (or one block) to
// `out` for each calculation; blocks are separated by two empty lines. Empty
// and comment lines (IsCopiedThrough) are copied in their places without a
// trailing carriage return, and line numbers count every input line. A line
// that does not hold exactly six fields gets an error naming its line number
// on `err` and an empty line (or a block saying so) on `out`, so that the
// output stays aligned with the input. Returns 0, or 1 when any line was
// malformed. With a detector, each distribution block also says what it sees.
int RunBatch(std::istream& in, std::ostream& out, std::ostream& err, const NumberFormat& format,
             BatchOutput output = BatchOutput::kResults,
             ControlCharacters controls = ControlCharacters::kAsTheyAre,
             const std::optional<Detector>& detector = std::nullopt);

}  // namespace veltrano::batch
