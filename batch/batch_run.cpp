#include "batch/batch_run.h"

#include <istream>
#include <ostream>

#include "scattering/distribution/angular_distribution.h"
#include "scattering/distribution/distribution_source.h"
#include "scattering/form/calculation.h"
#include "scattering/form/error_box_text.h"
#include "scattering/form/errors.h"

namespace veltrano::batch {

CalculationOutcome CalculateOutcome(const std::array<std::string_view, 6>& inputs,
                                    const NumberFormat& format) {
  try {
    return Calculate(inputs, format);
  } catch (const Exception& error) {
    CalculationOutcome outcome;
    outcome.messages.push_back(ErrorBoxText(error.Message()));
    return outcome;
  }
}

std::string OutcomeLine(const CalculationOutcome& outcome) {
  std::string line;
  for (const std::string& text : outcome.texts) {
    line += text;
    line += '\t';
  }
  for (size_t i = 0; i < outcome.messages.size(); ++i) {
    if (i > 0) line += " | ";
    line += outcome.messages[i];
  }
  return line;
}

std::string CalculateLine(const std::array<std::string_view, 6>& inputs,
                          const NumberFormat& format) {
  return OutcomeLine(CalculateOutcome(inputs, format));
}

std::vector<std::string_view> SplitFields(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  std::vector<std::string_view> fields;
  size_t start = 0;
  for (;;) {
    const size_t tab = line.find('\t', start);
    fields.push_back(line.substr(start, tab == std::string_view::npos ? tab : tab - start));
    if (tab == std::string_view::npos) return fields;
    start = tab + 1;
  }
}

int RunBatch(std::istream& in, std::ostream& out, std::ostream& err, const NumberFormat& format,
             BatchOutput output) {
  const bool distribution = output == BatchOutput::kDistribution;
  int status = 0;
  std::string line;
  for (long lineNumber = 1; std::getline(in, line); ++lineNumber) {
    if (distribution && lineNumber > 1) out << "\n\n";
    const std::vector<std::string_view> fields = SplitFields(line);
    if (fields.size() != 6) {
      const std::string problem = "expected 6 TAB-separated fields (T, Z, z, A, t, a), found " +
                                  std::to_string(fields.size());
      err << "veltrano-batch: line " << lineNumber << ": " << problem << "\n";
      if (distribution)
        WriteDistributionBlock(out, lineNumber, std::nullopt, problem);
      else
        out << '\n';
      status = 1;
      continue;
    }
    const CalculationOutcome outcome = CalculateOutcome(
        {fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]}, format);
    if (distribution) {
      std::string failure;
      const std::optional<DistributionSource> source = DistributionSourceOf(outcome, failure);
      WriteDistributionBlock(out, lineNumber, source, failure);
    } else {
      out << OutcomeLine(outcome) << '\n';
    }
  }
  out.flush();
  return status;
}

}  // namespace veltrano::batch
