// Fuzzes the angular distribution with any χc, B and θ (three doubles from
// the input's bytes, any bit pattern) and any detector. Checks:
//   - the block names its format, then is a table or a reason ("# line 1: no
//     distribution: ..."),
//     never a number that is inf or nan outside the single-scattering column
//     at 0°;
//   - the rows' density is ≥ 0 and falls, the share within rises and stays in
//     [0, 1], and no angle passes 180°;
//   - no undefined behaviour (the sanitizers of the fuzz build).
#include <cmath>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <string>
#include <vector>

#include "fuzz/fuzz_check.h"
#include "scattering/distribution/distribution_block.h"

using namespace veltrano;

namespace {

double TakeDouble(const uint8_t*& data, size_t& size) {
  double value = 0;
  const size_t count = size < sizeof value ? size : sizeof value;
  std::memcpy(&value, data, count);
  data += count;
  size -= count;
  return value;
}

std::vector<std::string> Split(const std::string& text, char separator) {
  std::vector<std::string> parts;
  std::istringstream in(text);
  for (std::string part; std::getline(in, part, separator);) parts.push_back(part);
  return parts;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const DistributionSource source{TakeDouble(data, size), TakeDouble(data, size),
                                  TakeDouble(data, size)};
  std::optional<Detector> detector;
  if (size > 0) {
    const double distance = TakeDouble(data, size);
    const double width = TakeDouble(data, size);
    const double height = TakeDouble(data, size);
    const bool circle = height != height || height < 0;
    detector = Detector{
        distance,
        {circle ? Aperture::Shape::kCircle : Aperture::Shape::kRectangle, width, width, height}};
  }
  std::ostringstream out;
  try {
    WriteDistributionBlock(out, 1, source, "", detector);
  } catch (const std::invalid_argument&) {
    // Only a detector of no size may be refused (the batch program's parser
    // never hands one over).
    FUZZ_REQUIRE(detector.has_value(), "a source refused by exception");
    return 0;
  }
  const std::vector<std::string> lines = Split(out.str(), '\n');
  FUZZ_REQUIRE(lines.size() >= 2 && lines[0] == "# format 2" && lines[1].starts_with("# line 1: "),
               out.str());
  if (lines[1].starts_with("# line 1: no distribution: ")) {
    FUZZ_REQUIRE(lines.size() == 2, out.str());
    return 0;
  }
  const size_t firstRow = detector ? 4 : 3;
  FUZZ_REQUIRE(lines.size() > firstRow, out.str());
  double lastDensity = INFINITY;
  double lastShare = 0;
  for (size_t i = firstRow; i < lines.size(); ++i) {
    const std::vector<std::string> fields = Split(lines[i], '\t');
    std::vector<double> numbers;
    for (const std::string& field : fields) numbers.push_back(std::strtod(field.c_str(), nullptr));
    FUZZ_REQUIRE(numbers.size() >= 7, lines[i]);
    for (size_t column = 0; column < numbers.size(); ++column)
      FUZZ_REQUIRE(std::isfinite(numbers[column]) || (column == 5 && i == firstRow), lines[i]);
    FUZZ_REQUIRE(numbers[0] <= 180, lines[i]);
    FUZZ_REQUIRE(numbers[1] >= 0 && numbers[1] <= lastDensity * (1 + 1e-9), lines[i]);
    FUZZ_REQUIRE(numbers[3] >= lastShare - 1e-12 && numbers[3] <= 1, lines[i]);
    lastDensity = numbers[1];
    lastShare = numbers[3];
  }
  return 0;
}
