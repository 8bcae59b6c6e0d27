#include "batch/target_lines.h"

#include <utility>
#include <vector>

#include "batch/line_loop.h"
#include "scattering/targets/input_error.h"

namespace veltrano::batch {

FoilRequest ReadTargetLine(std::string_view line) {
  const std::vector<std::string_view> fields = SplitFields(line);
  if (fields.size() != 4)
    throw targets::InputError(
        "expected 4 TAB-separated fields (projectile, energy, target, thickness), found " +
            std::to_string(fields.size()),
        0);
  FoilReading reading = ReadFoil({std::string(fields[0]), std::string(fields[1]),
                                  std::string(fields[2]), std::string(fields[3])});
  if (!reading.faults.empty()) {
    const FieldFault& first = reading.faults.front();
    throw targets::InputError(std::string(FieldName(first.field)) + ": " + first.reason,
                              first.column);
  }
  return std::move(*reading.request);
}

int RunTargetBatch(std::istream& in, std::ostream& out, std::ostream& err,
                   const NumberFormat& format, BatchOutput output, ControlCharacters controls,
                   const std::optional<Detector>& detector) {
  return RunLines(in, out, err, output, controls, detector, [&format](std::string_view line) {
    LineCalculation calculation;
    std::optional<FoilCalculation> foil;
    try {
      foil = CalculateFoil(ReadTargetLine(line), format);
    } catch (const targets::InputError& error) {
      calculation.problem = error.what();
      return calculation;
    }
    calculation.notes = foil->request.notes;
    calculation.foilThicknessMetres = foil->request.geometricMetres;
    for (const std::string& input : foil->request.FormTexts(format))
      calculation.resultsPrefix += input + '\t';
    calculation.outcome = std::move(foil->outcome);
    return calculation;
  });
}

}  // namespace veltrano::batch
