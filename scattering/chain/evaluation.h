// The chain of formulas on typed inputs: six extended values in, the eight
// results with their texts and the messages out.
//
//   CalculationOutcome outcome = Evaluate(Inputs{50, 28, 1, 58, 1, 1}, format);
//
// The number format is part of the calculation, not only of its texts: the
// solver for B rounds its residual through the grouped fixed text.
#pragma once

#include <string_view>

#include "scattering/chain/boxes.h"
#include "scattering/chain/inputs.h"
#include "scattering/chain/outcome.h"
#include "scattering/numbers/number_format.h"

namespace veltrano {

// Told each step as it happens, for a caller that shows the results box by
// box and the messages modally while the chain waits.
class ChainObserver {
 public:
  virtual ~ChainObserver() = default;
  // A result is known: `text` is its general number text.
  virtual void Written(Box box, std::string_view text) = 0;
  // A message; the chain goes on when this returns.
  virtual void Message(std::string_view text) = 0;
};

// Runs M, β², (pv)², χc², χc, b, B, xw, θ in this order. Each arithmetic
// failure ends the chain at the step where it arises, before that step's
// result is written, with "prob dzielenia przez zero" for EZeroDivide and
// "inny blad" for any other failure; a negative χc² is only the warning
// "hej zero". Never throws for finite or infinite inputs alike.
CalculationOutcome Evaluate(const Inputs& inputs, const NumberFormat& format,
                            ChainObserver* observer = nullptr);

}  // namespace veltrano
