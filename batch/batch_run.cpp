#include "batch/batch_run.h"

#include "batch/line_loop.h"
#include "scattering/chain/calculation.h"
#include "scattering/chain/error_box_text.h"
#include "scattering/arithmetic/errors.h"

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

bool IsCopiedThrough(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line.empty() || line.front() == '#';
}

std::string EscapeControlCharacters(std::string_view text) {
  static constexpr std::string_view kHexDigits = "0123456789abcdef";
  std::string shown;
  shown.reserve(text.size());
  const auto escape = [&shown](unsigned char byte) {
    shown += "\\x";
    shown += kHexDigits[byte >> 4];
    shown += kHexDigits[byte & 0xF];
  };
  for (size_t i = 0; i < text.size(); ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    const bool c1Control = byte == 0xC2 && i + 1 < text.size() &&
                           static_cast<unsigned char>(text[i + 1]) >= 0x80 &&
                           static_cast<unsigned char>(text[i + 1]) <= 0x9F;
    if (c1Control) {
      escape(byte);
      escape(static_cast<unsigned char>(text[++i]));
    } else if ((byte < 0x20 && byte != '\t' && byte != '\n') || byte == 0x7F) {
      escape(byte);
    } else {
      shown += text[i];
    }
  }
  return shown;
}

int RunBatch(std::istream& in, std::ostream& out, std::ostream& err, const NumberFormat& format,
             BatchOutput output, ControlCharacters controls,
             const std::optional<Detector>& detector) {
  return RunLines(in, out, err, output, controls, detector, [&format](std::string_view line) {
    LineCalculation calculation;
    const std::vector<std::string_view> fields = SplitFields(line);
    if (fields.size() != 6)
      calculation.problem = "expected 6 TAB-separated fields (T, Z, z, A, t, a), found " +
                            std::to_string(fields.size());
    else
      calculation.outcome = CalculateOutcome(
          {fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]}, format);
    return calculation;
  });
}

}  // namespace veltrano::batch
