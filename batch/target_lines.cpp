#include "batch/target_lines.h"

#include <utility>
#include <vector>

#include "batch/line_loop.h"
#include "scattering/targets/input_error.h"

namespace veltrano::batch {

namespace {

// "projectile=p, energy=50 MeV, target=Ni, thickness=1 mg/cm2": the four
// fields by name, for the line's distribution block; "" for another count.
std::string RequestInWords(std::string_view line) {
  const std::vector<std::string_view> fields = SplitFields(line);
  if (fields.size() != 4) return "";
  constexpr std::string_view kNames[] = {"projectile", "energy", "target", "thickness"};
  std::string words;
  for (size_t i = 0; i < fields.size(); ++i) {
    std::string_view field = fields[i];
    while (!field.empty() && field.front() == ' ') field.remove_prefix(1);
    while (!field.empty() && field.back() == ' ') field.remove_suffix(1);
    words += (i > 0 ? ", " : "") + std::string(kNames[i]) + "=" + std::string(field);
  }
  return words;
}

}  // namespace

FoilTexts FoilLineTexts(std::string_view line) {
  const std::vector<std::string_view> fields = SplitFields(line);
  if (fields.size() != 4)
    throw targets::InputError(
        "expected 4 TAB-separated fields (projectile, energy, target, thickness), found " +
            std::to_string(fields.size()),
        0);
  return {std::string(fields[0]), std::string(fields[1]), std::string(fields[2]),
          std::string(fields[3])};
}

FoilRequest ReadTargetLine(std::string_view line) { return RequireFoil(FoilLineTexts(line)); }

int RunTargetBatch(std::istream& in, std::ostream& out, std::ostream& err,
                   const NumberFormat& format, BatchOutput output, ControlCharacters controls,
                   const std::optional<Detector>& detector) {
  return RunLines(in, out, err, output, controls, detector, [&format](std::string_view line) {
    LineCalculation calculation;
    calculation.request = RequestInWords(line);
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
    if (std::string note = TooThinNote(*calculation.outcome); !note.empty())
      calculation.notes.push_back(std::move(note));
    return calculation;
  });
}

}  // namespace veltrano::batch
