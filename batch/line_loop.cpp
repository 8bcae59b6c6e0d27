#include "batch/line_loop.h"

#include <istream>
#include <ostream>
#include <sstream>

#include "scattering/distribution/distribution_block.h"
#include "scattering/distribution/distribution_source.h"

namespace veltrano::batch {

int RunLines(std::istream& in, std::ostream& out, std::ostream& err, BatchOutput output,
             ControlCharacters controls, const std::optional<Detector>& detector,
             const LineCalculator& calculate) {
  const bool distribution = output == BatchOutput::kDistribution;
  const auto write = [&out, controls](const std::string& text) {
    if (controls == ControlCharacters::kEscaped)
      out << EscapeControlCharacters(text);
    else
      out << text;
  };
  int status = 0;
  bool blockWritten = false;
  std::string line;
  for (long lineNumber = 1; std::getline(in, line); ++lineNumber) {
    if (IsCopiedThrough(line)) {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      write(line + '\n');
      continue;
    }
    std::ostringstream block;
    if (distribution && blockWritten) block << "\n\n";
    blockWritten = true;
    const LineCalculation calculation = calculate(line);
    for (const std::string& note : calculation.notes)
      err << "veltrano-batch: line " << lineNumber << ": note: " << EscapeControlCharacters(note)
          << "\n";
    if (!calculation.outcome) {
      err << "veltrano-batch: line " << lineNumber << ": "
          << EscapeControlCharacters(calculation.problem) << "\n";
      if (distribution)
        WriteDistributionBlock(block, lineNumber, std::nullopt, calculation.problem);
      else
        block << '\n';
      write(block.str());
      status = 1;
      continue;
    }
    if (distribution) {
      std::string failure;
      const std::optional<DistributionSource> source =
          DistributionSourceOf(*calculation.outcome, failure);
      WriteDistributionBlock(block, lineNumber, source, failure, detector,
                             calculation.foilThicknessMetres);
      write(block.str());
    } else {
      write(calculation.resultsPrefix + OutcomeLine(*calculation.outcome) + '\n');
    }
  }
  out.flush();
  return status;
}

}  // namespace veltrano::batch
