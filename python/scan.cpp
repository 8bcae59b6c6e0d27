#include "python/scan.h"

#include <limits>
#include <string_view>

#include "scattering/chain/calculation.h"

namespace veltrano::python {

namespace {

std::uint32_t MessageId(const std::vector<std::string>& messages, ScanOutput& output) {
  if (messages.empty()) return 0;
  // Only a handful of different message lists ever occur.
  for (size_t i = 1; i < output.messageLists.size(); ++i)
    if (output.messageLists[i] == messages) return static_cast<std::uint32_t>(i);
  output.messageLists.push_back(messages);
  return static_cast<std::uint32_t>(output.messageLists.size() - 1);
}

}  // namespace

void RunScan(const std::array<ScanInput, 6>& inputs, const std::vector<std::ptrdiff_t>& shape,
             const NumberFormat& format, ScanOutput& output) {
  std::ptrdiff_t lines = 1;
  for (const std::ptrdiff_t extent : shape) lines *= extent;
  output.messageIds.assign(static_cast<size_t>(lines), 0);
  if (lines == 0) return;

  const size_t dimensions = shape.size();
  std::vector<std::ptrdiff_t> index(dimensions, 0);
  std::array<std::ptrdiff_t, 6> offset{};
  constexpr double kEmpty = std::numeric_limits<double>::quiet_NaN();

  for (std::ptrdiff_t line = 0; line < lines; ++line) {
    std::array<std::string_view, 6> texts;
    for (size_t k = 0; k < 6; ++k) texts[k] = inputs[k].texts[static_cast<size_t>(offset[k])];
    const CalculationOutcome outcome = Calculate(texts, format);
    for (size_t box = 0; box < 8; ++box) {
      const std::optional<long double>& value = outcome.values[box];
      output.columns[box][line] = value ? static_cast<double>(*value) : kEmpty;
    }
    output.messageIds[static_cast<size_t>(line)] = MessageId(outcome.messages, output);

    // The next index in C order: the last dimension runs fastest.
    for (size_t d = dimensions; d-- > 0;) {
      ++index[d];
      for (size_t k = 0; k < 6; ++k) offset[k] += inputs[k].strides[d];
      if (index[d] < shape[d]) break;
      for (size_t k = 0; k < 6; ++k) offset[k] -= inputs[k].strides[d] * shape[d];
      index[d] = 0;
    }
  }
}

}  // namespace veltrano::python
