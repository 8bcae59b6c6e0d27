// What one evaluation of the chain gives, for everything that follows it:
// the window's boxes, the batch program's line, the angular distribution,
// Python.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scattering/chain/boxes.h"

namespace veltrano {

// The messages of the calculation, as the user sees them.
inline constexpr std::string_view kNegativeChiWarning = "hej zero";
inline constexpr std::string_view kDivisionByZeroMessage = "prob dzielenia przez zero";
inline constexpr std::string_view kOtherErrorMessage = "inny blad";

struct CalculationOutcome {
  // The texts written to the result boxes β², (pv)², χc², χc, b, B, xw, θ
  // (kResultBoxes order); empty for a box the chain did not reach.
  std::array<std::string, 8> texts;
  // The exact value behind each written text.
  std::array<std::optional<long double>, 8> values;
  // The messages, in the order the user sees them.
  std::vector<std::string> messages;
  // The result box whose step raised the error that ended the chain (the
  // first box left unwritten); none when the chain went through to θ or
  // when the inputs could not be read.
  std::optional<Box> failedStep;

  // All eight boxes written and no message shown: the chain went through to θ.
  bool Succeeded() const;
  // The value of one result box (kResultBoxes), when the chain reached it.
  const std::optional<long double>& Value(Box box) const { return values[ResultIndex(box)]; }
};

}  // namespace veltrano
