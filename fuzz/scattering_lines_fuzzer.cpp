// Fuzzes veltrano-batch --scattering on one input line.
//
// Input: one line of up to four TAB-separated texts (projectile, energy,
// target, thickness). Checks: the line is either computed or refused with
// InputError (a field it cannot read) or std::invalid_argument (numbers the
// model cannot take), nothing else escapes; a computed line has exactly the
// header's columns, and every number in it (the charge aside) is finite and
// not negative.
#include <cstdint>
#include <optional>
#include <string>

#include "batch/scattering_lines.h"
#include "fuzz/tsv_line.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::optional<veltrano::fuzz::TsvLine> line =
      veltrano::fuzz::ComputedLine(data, size, veltrano::batch::ScatteringHeader(),
                                   [](const std::string& input) -> std::optional<std::string> {
                                     return veltrano::batch::ScatteringLine(input);
                                   });
  if (line) NonNegativeNumbers(*line, {"charge"});
  return 0;
}
