// The batch program's --stack: one stack of layers per input line,
//   projectile  energy  layer  [gap L]  layer  …  [detector L R | detector L W x H]
// TAB-separated, each layer a target and its thickness ("Havar 25 um",
// "air 1 atm 10 cm", "Au 2 um"), a gap a drift in vacuum before the next
// layer ("gap 5 cm"), the detector the plane L behind the last layer with a
// circle of radius R or a W × H rectangle ("detector 1 m 5 mm").
#pragma once

#include <array>
#include <iosfwd>
#include <optional>
#include <vector>
#include <string>
#include <string_view>

#include "batch/batch_run.h"

namespace veltrano::batch {

// At most this many layers, and lines of at most this many bytes.
inline constexpr std::size_t kMostLayers = 1000;
inline constexpr std::size_t kLongestStackLine = 65536;

// The number columns of each output line, between its first field ("layer
// 1", …, "stack") and the messages.
inline constexpr std::size_t kStackColumns = 18;
std::vector<std::string> StackColumnNames();

// The header line of the output, starting with '#'.
std::string StackHeader();

// One output line's numbers (nullopt: left empty) and messages.
struct StackRow {
  std::string what;  // "layer 1", …, "stack"
  std::array<std::optional<double>, kStackColumns> values;
  std::vector<std::string> messages;
};

// The rows of one input line: one per layer, up to where the beam stops, and
// the stack's. Throws as StackLines.
std::vector<StackRow> StackRows(std::string_view line);

// The output lines of one input line: one per layer ("layer 1", …) and the
// summary ("stack"), each ending in '\n'. Throws targets::InputError naming
// the field ("layer 2: target: unknown element symbol 'Xx' (at character 1)").
std::string StackLines(std::string_view line);

// Reads lines until the end of `in`: writes the header, then StackLines of
// each (empty and comment lines copied). A line that cannot be read gets an
// error with its line number on `err` and an empty line on `out`. Returns 0,
// or 1 when any line could not be read.
int RunStackBatch(std::istream& in, std::ostream& out, std::ostream& err,
                  ControlCharacters controls = ControlCharacters::kAsTheyAre);

}  // namespace veltrano::batch
