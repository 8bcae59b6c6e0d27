#include "scattering/chain/inputs.h"

#include "scattering/numbers/number_parsing.h"

namespace veltrano {

Inputs ReadInputs(const std::array<std::string_view, 6>& texts, const NumberFormat& format) {
  // One statement each, so the reading order is T first and a last.
  Inputs in;
  in.T = ParseNumber(texts[0], format);
  in.Z = ParseNumber(texts[1], format);
  in.z = ParseNumber(texts[2], format);
  in.A = ParseNumber(texts[3], format);
  in.t = ParseNumber(texts[4], format);
  in.a = ParseNumber(texts[5], format);
  return in;
}

}  // namespace veltrano
