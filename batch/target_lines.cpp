#include "batch/target_lines.h"

#include <istream>
#include <optional>
#include <ostream>

#include <sstream>

#include "scattering/distribution/distribution_block.h"
#include "scattering/distribution/distribution_source.h"
#include "scattering/targets/form_inputs.h"
#include "scattering/targets/input_error.h"

namespace veltrano::batch {

namespace {

// Runs `read` on one field; an error gets the field's name in front.
template <typename Read>
auto InField(std::string_view name, Read read) {
  try {
    return read();
  } catch (const targets::InputError& error) {
    throw targets::InputError(std::string(name) + ": " + error.Fault(), error.Column());
  }
}

}  // namespace

std::array<std::string, 6> TargetLineInputs(std::string_view line, const NumberFormat& format,
                                            std::vector<std::string>& notes) {
  const std::vector<std::string_view> fields = SplitFields(line);
  if (fields.size() != 4)
    throw targets::InputError(
        "expected 4 TAB-separated fields (projectile, energy, target, thickness), found " +
            std::to_string(fields.size()),
        0);
  const targets::Beam beam = InField("projectile", [&] { return targets::ParseBeam(fields[0]); });
  const targets::Energy energy = InField("energy", [&] { return targets::ParseEnergy(fields[1]); });
  const targets::Target target = InField("target", [&] { return targets::ParseTarget(fields[2]); });
  const targets::Thickness thickness =
      InField("thickness", [&] { return targets::ParseThickness(fields[3]); });
  if (!beam.massFromTable)
    notes.push_back("no tabulated mass for " + beam.name + ": its rest energy is taken as " +
                    std::to_string(beam.massNumber) + " u");
  return InField("thickness",
                 [&] { return targets::FormInputTexts(beam, energy, target, thickness, format); });
}

int RunTargetBatch(std::istream& in, std::ostream& out, std::ostream& err,
                   const NumberFormat& format, BatchOutput output, ControlCharacters controls,
                   const std::optional<Detector>& detector) {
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
    std::vector<std::string> notes;
    std::optional<std::array<std::string, 6>> inputs;
    std::string problem;
    try {
      inputs = TargetLineInputs(line, format, notes);
    } catch (const targets::InputError& error) {
      problem = error.what();
    }
    for (const std::string& note : notes)
      err << "veltrano-batch: line " << lineNumber << ": note: " << EscapeControlCharacters(note)
          << "\n";
    if (!inputs) {
      err << "veltrano-batch: line " << lineNumber << ": " << EscapeControlCharacters(problem)
          << "\n";
      if (distribution)
        WriteDistributionBlock(block, lineNumber, std::nullopt, problem);
      else
        block << '\n';
      write(block.str());
      status = 1;
      continue;
    }
    const std::array<std::string, 6>& six = *inputs;
    const CalculationOutcome outcome =
        CalculateOutcome({six[0], six[1], six[2], six[3], six[4], six[5]}, format);
    if (distribution) {
      std::string failure;
      const std::optional<DistributionSource> source = DistributionSourceOf(outcome, failure);
      WriteDistributionBlock(block, lineNumber, source, failure, detector);
      write(block.str());
    } else {
      std::string text;
      for (const std::string& input : six) text += input + '\t';
      write(text + OutcomeLine(outcome) + '\n');
    }
  }
  out.flush();
  return status;
}

}  // namespace veltrano::batch
