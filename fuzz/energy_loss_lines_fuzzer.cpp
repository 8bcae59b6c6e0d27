// Fuzzes veltrano-batch --energy-loss on one input line.
//
// Input: one line of up to four TAB-separated texts (projectile, energy,
// target, thickness). Checks: the line is either computed or refused with
// InputError (a field it cannot read) or EnergyLossError (an energy or
// thickness the stopping powers do not cover), nothing else escapes; a
// computed line has exactly the header's columns, every number in it is
// finite and not negative, the exit energy lies between 0 and the entrance
// energy, the energy lost and the exit energy add up to the entrance energy,
// and a line that stops says so with a depth no deeper than the foil.
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "batch/energy_loss_lines.h"
#include "fuzz/fuzz_check.h"
#include "scattering/energy_loss/energy_loss.h"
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
    output = veltrano::batch::EnergyLossLine(line);
  } catch (const veltrano::targets::InputError&) {
    return 0;
  } catch (const veltrano::energy_loss::EnergyLossError&) {
    return 0;
  }
  const std::vector<std::string> header = Fields(veltrano::batch::EnergyLossHeader().substr(2));
  const std::vector<std::string> fields = Fields(output);
  FUZZ_REQUIRE(fields.size() == header.size(), Quote(line) + " gave " + Quote(output));
  std::vector<double> value(fields.size(), NAN);
  for (std::size_t i = 4; i + 1 < fields.size(); ++i) {
    if (fields[i].empty() || header[i] == "regime" || header[i] == "status") continue;
    value[i] = std::stod(fields[i]);
    FUZZ_REQUIRE(std::isfinite(value[i]) && value[i] >= 0,
                 header[i] + " of " + Quote(line) + " is " + fields[i]);
  }
  const auto column = [&](const char* name) {
    for (std::size_t i = 0; i < header.size(); ++i)
      if (header[i] == name) return i;
    return header.size();
  };
  const double in = value[column("T_in_MeV")], out = value[column("T_out_MeV")];
  const double lost = value[column("dE_MeV")];
  FUZZ_REQUIRE(out <= in && out >= 0, Quote(line) + ": " + Quote(output));
  FUZZ_REQUIRE(std::fabs(in - out - lost) <= 1e-5 * in, Quote(line) + ": " + Quote(output));
  const std::string& status = fields[column("status")];
  const bool stops = status.rfind("stops at ", 0) == 0;
  FUZZ_REQUIRE(stops || status == "passes", Quote(line) + ": " + Quote(output));
  if (stops)
    FUZZ_REQUIRE(out == 0 && value[column("csda_range_g_cm2")] <=
                                 value[column("thickness_g_cm2")] * (1 + 1e-5),
                 Quote(line) + ": " + Quote(output));
  return 0;
}
