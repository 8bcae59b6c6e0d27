#include "batch/batch_run.h"

#include <istream>
#include <ostream>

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
    const std::string results =
        CalculateLine({fields[0], fields[1], fields[2], fields[3], fields[4], fields[5]}, format);
    if (distribution) {
      std::string failure;
      WriteDistributionBlock(out, lineNumber, DistributionSourceOf(results, format, failure),
                             failure);
    } else {
      out << results << '\n';
    }
  }
  out.flush();
  return status;
}

}  // namespace veltrano::batch
