// The batch program's --energy-loss: stopping powers, range, exit energy and
// straggling for lines of "projectile  energy  target  thickness".
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

#include "batch/batch_run.h"

namespace veltrano::batch {

// The header line of the TSV output, starting with '#'.
std::string EnergyLossHeader();

// The output line for one input line: the four fields echoed, then the
// columns of EnergyLossHeader. Throws targets::InputError naming the field
// for a line that cannot be read, energy_loss::EnergyLossError for one whose
// energy or thickness the energy loss cannot answer. `meanExcitationEnergy`
// (eV) overrides the target's I.
std::string EnergyLossLine(std::string_view line,
                           std::optional<double> meanExcitationEnergy = std::nullopt);

// Reads lines until the end of `in`: writes the header, then one line per
// input line (empty and comment lines copied as they stand). A line that
// cannot be read or computed gets its reason on `err` with its line number
// and, on `out`, an empty line (read) or its four fields with the reason as
// its message (computed); the other lines are still computed. Returns 0, or
// 1 when any line failed.
int RunEnergyLossBatch(std::istream& in, std::ostream& out, std::ostream& err,
                       ControlCharacters controls = ControlCharacters::kAsTheyAre,
                       std::optional<double> meanExcitationEnergy = std::nullopt);

}  // namespace veltrano::batch
