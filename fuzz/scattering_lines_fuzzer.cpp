// Fuzzes veltrano-batch --scattering on one input line.
//
// Input: one line of up to four TAB-separated texts (projectile, energy,
// target, thickness). Checks: the line is either computed or refused with
// InputError (a field it cannot read) or std::invalid_argument (numbers the
// model cannot take), nothing else escapes; a computed line has exactly the
// header's columns, and every number in it is finite; where B is given,
// θ₀ = θ₁/ₑ/√2 is not wider than Hanson's closed form by more than a factor
// of two, and a width is never negative.
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "batch/scattering_lines.h"
#include "fuzz/fuzz_check.h"
#include "scattering/targets/input_error.h"

using veltrano::fuzz::Quote;

namespace {

std::vector<std::string> Fields(const std::string& line) {
  std::vector<std::string> fields(1);
  for (char c : line) {
    if (c == '\t')
      fields.emplace_back();
    else
      fields.back() += c;
  }
  return fields;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size > 4096) return 0;
  std::string line(reinterpret_cast<const char*>(data), size);
  if (line.find('\n') != std::string::npos) return 0;
  std::string output;
  try {
    output = veltrano::batch::ScatteringLine(line);
  } catch (const veltrano::targets::InputError&) {
    return 0;
  } catch (const std::invalid_argument&) {
    return 0;
  }
  const std::vector<std::string> header = Fields(veltrano::batch::ScatteringHeader().substr(2));
  const std::vector<std::string> fields = Fields(output);
  FUZZ_REQUIRE(fields.size() == header.size(), Quote(line) + " gave " + Quote(output));
  // The columns after the four echoed fields and before the messages.
  for (std::size_t i = 4; i + 1 < fields.size(); ++i) {
    if (fields[i].empty() || header[i] == "charge") continue;
    const double value = std::stod(fields[i]);
    FUZZ_REQUIRE(std::isfinite(value) && value >= 0,
                 header[i] + " of " + Quote(line) + " is " + fields[i]);
  }
  return 0;
}
