// The batch program's --stack: one stack of layers per input line,
//   projectile  energy  layer  [gap L]  layer  …  [detector L R | detector L W x H]
// TAB-separated, each layer a target and its thickness ("Havar 25 um",
// "air 1 atm 10 cm", "Au 2 um"), a gap a drift in vacuum before the next
// layer ("gap 5 cm"), the detector the plane L behind the last layer with a
// circle of radius R or a W × H rectangle ("detector 1 m 5 mm").
#pragma once

#include <iosfwd>
#include <optional>
#include <vector>
#include <string>
#include <string_view>

#include "batch/batch_run.h"
#include "scattering/stack/stack_texts.h"

namespace veltrano::batch {

// Lines of at most this many bytes; at most stack::kMostLayers layers.
inline constexpr std::size_t kLongestStackLine = 65536;
using stack::kMostLayers;

// The rows and their columns are the core's (scattering/stack/stack_texts.h).
using stack::kStackColumns;
using stack::StackColumnNames;
using stack::StackRow;

// The header line of the output, starting with '#'.
std::string StackHeader();

// The rows of one input line (its TAB-separated fields read by
// stack::ReadStackFields). Throws as StackLines.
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
