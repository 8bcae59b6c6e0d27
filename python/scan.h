// Many calculations over broadcast inputs, without Python: the loop behind
// veltrano.calculate_many, run with Python's interpreter lock released.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "scattering/numbers/number_format.h"

namespace veltrano::python {

// One of the six inputs: the texts of its elements in C order, and for each
// dimension of the scan the step (in elements) from one index to the next,
// 0 along a dimension it is broadcast over.
struct ScanInput {
  std::vector<std::string> texts;
  std::vector<std::ptrdiff_t> strides;
};

// What the scan writes: the eight result columns (caller-owned, one double
// per line, NaN where the calculation did not reach a box), and for each line
// the index of its messages in `messageLists` (index 0 is "no message").
struct ScanOutput {
  std::array<double*, 8> columns{};
  std::vector<std::uint32_t> messageIds;
  std::vector<std::vector<std::string>> messageLists{{}};
};

// Runs Calculate for every index of `shape` in C order, the inputs read as
// the texts their strides point to. Every text must be a number (the caller
// checks them first); a text that is not still throws EConvertError.
void RunScan(const std::array<ScanInput, 6>& inputs, const std::vector<std::ptrdiff_t>& shape,
             const NumberFormat& format, ScanOutput& output);

}  // namespace veltrano::python
