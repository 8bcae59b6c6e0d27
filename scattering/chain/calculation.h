// One press of "calculate": six input texts become eight result texts.
//
// The texts are read into Inputs (inputs.h) and evaluated by the typed chain
// (evaluation.h); RunCalculation is the window's adapter over the two, so
// the chain runs the same behind the Qt window, the batch program and the
// tests.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "scattering/chain/boxes.h"
#include "scattering/chain/evaluation.h"
#include "scattering/chain/inputs.h"
#include "scattering/chain/outcome.h"
#include "scattering/numbers/number_format.h"

namespace veltrano {

// What the calculation needs of its window.
class CalculationWindow {
 public:
  virtual ~CalculationWindow() = default;
  // Current text of one of the input boxes (kInputBoxes).
  virtual std::string InputText(Box box) const = 0;
  // Replaces the whole text of one of the result boxes (kResultBoxes).
  virtual void SetResultText(Box box, std::string_view text) = 0;
  // A modal message; returns when the user has dismissed it.
  virtual void ShowMessage(std::string_view text) = 0;
};

// Runs the whole calculation: reads the inputs (T, Z, z, A, t, a), writes each
// result the moment it is known and shows the messages. An input text that is
// not a number throws EConvertError before any box is written; the caller
// shows it in its error box. Every arithmetic failure is caught here and
// shown as a message; the boxes after the failing step keep their text.
// Returns what the press gave.
CalculationOutcome RunCalculation(CalculationWindow& window, const NumberFormat& format);

// The same calculation without a window, from the six input texts in the
// order T, Z, z, A, t, a. Throws EConvertError as RunCalculation does.
CalculationOutcome Calculate(const std::array<std::string_view, 6>& inputs,
                             const NumberFormat& format);

}  // namespace veltrano
