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
#include <optional>
#include <string>
#include <vector>

#include "batch/energy_loss_lines.h"
#include "fuzz/fuzz_check.h"
#include "fuzz/tsv_line.h"
#include "scattering/energy_loss/energy_loss.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::optional<veltrano::fuzz::TsvLine> line =
      veltrano::fuzz::ComputedLine(data, size, veltrano::batch::EnergyLossHeader(),
                                   [](const std::string& input) -> std::optional<std::string> {
                                     try {
                                       return veltrano::batch::EnergyLossLine(input);
                                     } catch (const veltrano::energy_loss::EnergyLossError&) {
                                       return std::nullopt;
                                     }
                                   });
  if (!line) return 0;
  const std::vector<double> value = NonNegativeNumbers(*line, {"regime", "status"});
  const double in = value[line->Column("T_in_MeV")], out = value[line->Column("T_out_MeV")];
  const double lost = value[line->Column("dE_MeV")];
  FUZZ_REQUIRE(out <= in && out >= 0, line->Shown());
  FUZZ_REQUIRE(std::fabs(in - out - lost) <= 1e-5 * in, line->Shown());
  const std::string& status = line->fields[line->Column("status")];
  const bool stops = status.rfind("stops at ", 0) == 0;
  FUZZ_REQUIRE(stops || status == "passes", line->Shown());
  if (stops)
    FUZZ_REQUIRE(out == 0 && value[line->Column("csda_range_g_cm2")] <=
                                 value[line->Column("thickness_g_cm2")] * (1 + 1e-5),
                 line->Shown());
  return 0;
}
