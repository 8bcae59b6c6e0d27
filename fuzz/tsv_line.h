// One line of a batch program's TSV output under test: the input line, what
// it gave, and its columns against the header's. The body the line fuzzers
// share; each checks what its own columns mean.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veltrano::fuzz {

// The texts between TABs ("a\tb" gives "a", "b"; "" gives one empty text).
std::vector<std::string> TabFields(std::string_view line);

struct TsvLine {
  std::string input;
  std::string output;
  std::vector<std::string> header;  // the header's column names, without its "# "
  std::vector<std::string> fields;  // the output's, as many as the header's

  // The index of the column `name`; aborts where the header has none.
  std::size_t Column(std::string_view name) const;
  // The line's texts for messages: "<input>: <output>".
  std::string Shown() const;
};

// The fuzzer's bytes as one input line of at most 4096 bytes without a line
// break, run through `compute`. nullopt where the bytes are no such line,
// `compute` refuses it with std::invalid_argument (a field it cannot read,
// numbers the model cannot take) or returns nullopt (a refusal of its own
// kind); anything else escapes to libFuzzer. A computed line must have
// exactly the header's columns.
std::optional<TsvLine> ComputedLine(
    const std::uint8_t* data, std::size_t size, std::string_view headerLine,
    const std::function<std::optional<std::string>(const std::string&)>& compute);

// The numbers of the columns after the four echoed fields and before the
// messages, each required finite and not negative; NaN where a column is
// empty or one of `textColumns`.
std::vector<double> NonNegativeNumbers(const TsvLine& line,
                                       std::initializer_list<std::string_view> textColumns);

}  // namespace veltrano::fuzz
