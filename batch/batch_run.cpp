#include "batch/batch_run.h"

#include <istream>
#include <ostream>
#include <sstream>

#include "batch/distribution_source.h"
#include "scattering/distribution/angular_distribution.h"
#include "scattering/form/calculation.h"
#include "scattering/form/error_box_text.h"
#include "scattering/form/errors.h"

namespace veltrano::batch {

namespace {

// Stands in for the window: input boxes from the line, result boxes and
// messages kept for printing.
class LineWindow final : public CalculationWindow {
 public:
  explicit LineWindow(const std::array<std::string_view, 6>& inputs) : inputs_(inputs) {}

  std::string InputText(Box box) const override { return std::string(inputs_.at(InputIndex(box))); }
  void SetResultText(Box box, std::string_view text) override {
    results_.at(ResultIndex(box)) = text;
  }
  void ShowMessage(std::string_view text) override { messages_.emplace_back(text); }

  std::string Line() const {
    std::string line;
    for (const std::string& result : results_) {
      line += result;
      line += '\t';
    }
    for (size_t i = 0; i < messages_.size(); ++i) {
      if (i > 0) line += " | ";
      line += messages_[i];
    }
    return line;
  }

 private:
  const std::array<std::string_view, 6>& inputs_;
  std::array<std::string, 8> results_;
  std::vector<std::string> messages_;
};

}  // namespace

std::string CalculateLine(const std::array<std::string_view, 6>& inputs,
                          const NumberFormat& format) {
  LineWindow window(inputs);
  try {
    RunCalculation(window, format);
  } catch (const Exception& error) {
    window.ShowMessage(ErrorBoxText(error.Message()));
  }
  return window.Line();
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
             BatchOutput output, ControlCharacters controls) {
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
    const std::vector<std::string_view> fields = SplitFields(line);
    if (fields.size() != 6) {
      const std::string problem = "expected 6 TAB-separated fields (T, Z, z, A, t, a), found " +
                                  std::to_string(fields.size());
      err << "veltrano-batch: line " << lineNumber << ": " << problem << "\n";
      if (distribution)
        WriteDistributionBlock(block, lineNumber, std::nullopt, problem);
      else
        block << '\n';
      write(block.str());
      status = 1;
      continue;
    }
    const std::string results =
        CalculateLine({fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]}, format);
    if (distribution) {
      std::string failure;
      WriteDistributionBlock(block, lineNumber, DistributionSourceOf(results, format, failure),
                             failure);
      write(block.str());
    } else {
      write(results + '\n');
    }
  }
  out.flush();
  return status;
}

}  // namespace veltrano::batch
