#include "batch/line_loop.h"

#include <istream>
#include <ostream>
#include <sstream>

#include "scattering/distribution/distribution_block.h"
#include "scattering/distribution/distribution_source.h"

namespace veltrano::batch {

namespace {

// The block with "# foil: <request>" after its leading comment lines (the
// "# line N: …" line, and the detector's).
std::string WithRequestLine(const std::string& block, const std::string& request) {
  if (request.empty()) return block;
  size_t end = 0;
  while (block.compare(end, 2, "# ") == 0) {
    const size_t newline = block.find('\n', end);
    if (newline == std::string::npos) return block;
    end = newline + 1;
  }
  return block.substr(0, end) + "# foil: " + request + '\n' + block.substr(end);
}

}  // namespace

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
      if (distribution) {
        std::ostringstream table;
        WriteDistributionBlock(table, lineNumber, std::nullopt, calculation.problem);
        block << WithRequestLine(table.str(), calculation.request);
      } else {
        block << '\n';
      }
      write(block.str());
      status = 1;
      continue;
    }
    if (distribution) {
      std::string failure;
      const std::optional<DistributionSource> source =
          DistributionSourceOf(*calculation.outcome, failure);
      std::ostringstream table;
      WriteDistributionBlock(table, lineNumber, source, failure, detector,
                             calculation.foilThicknessMetres);
      block << WithRequestLine(table.str(), calculation.request);
      write(block.str());
    } else {
      write(calculation.resultsPrefix + OutcomeLine(*calculation.outcome) + '\n');
    }
  }
  out.flush();
  return status;
}

}  // namespace veltrano::batch
