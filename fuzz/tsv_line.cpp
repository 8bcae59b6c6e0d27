#include "fuzz/tsv_line.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "fuzz/fuzz_check.h"

namespace veltrano::fuzz {

std::vector<std::string> TabFields(std::string_view line) {
  std::vector<std::string> fields(1);
  for (char c : line) {
    if (c == '\t')
      fields.emplace_back();
    else
      fields.back() += c;
  }
  return fields;
}

std::size_t TsvLine::Column(std::string_view name) const {
  const auto found = std::find(header.begin(), header.end(), name);
  FUZZ_REQUIRE(found != header.end(), "no column " + std::string(name));
  return static_cast<std::size_t>(found - header.begin());
}

std::string TsvLine::Shown() const { return Quote(input) + ": " + Quote(output); }

std::optional<TsvLine> ComputedLine(
    const std::uint8_t* data, std::size_t size, std::string_view headerLine,
    const std::function<std::optional<std::string>(const std::string&)>& compute) {
  if (size > 4096) return std::nullopt;
  TsvLine line;
  line.input.assign(reinterpret_cast<const char*>(data), size);
  if (line.input.find('\n') != std::string::npos) return std::nullopt;
  try {
    std::optional<std::string> output = compute(line.input);
    if (!output) return std::nullopt;
    line.output = std::move(*output);
  } catch (const std::invalid_argument&) {
    return std::nullopt;
  }
  FUZZ_REQUIRE(headerLine.starts_with("# "), std::string(headerLine));
  line.header = TabFields(headerLine.substr(2));
  line.fields = TabFields(line.output);
  FUZZ_REQUIRE(line.fields.size() == line.header.size(), line.Shown());
  return line;
}

std::vector<double> NonNegativeNumbers(const TsvLine& line,
                                       std::initializer_list<std::string_view> textColumns) {
  std::vector<double> values(line.fields.size(), NAN);
  for (std::size_t i = 4; i + 1 < line.fields.size(); ++i) {
    if (line.fields[i].empty() ||
        std::find(textColumns.begin(), textColumns.end(), line.header[i]) != textColumns.end())
      continue;
    values[i] = std::stod(line.fields[i]);
    FUZZ_REQUIRE(std::isfinite(values[i]) && values[i] >= 0,
                 line.header[i] + " of " + Quote(line.input) + " is " + line.fields[i]);
  }
  return values;
}

}  // namespace veltrano::fuzz
