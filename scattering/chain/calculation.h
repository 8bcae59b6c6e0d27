// One press of "calculate": six input texts become eight result texts.
//
// The calculation reaches the window only through CalculationWindow, so it
// runs the same behind the Qt window, the batch program and the tests.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scattering/chain/boxes.h"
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

// The messages of the calculation, as the user sees them.
inline constexpr std::string_view kNegativeChiWarning = "hej zero";
inline constexpr std::string_view kDivisionByZeroMessage = "prob dzielenia przez zero";
inline constexpr std::string_view kOtherErrorMessage = "inny blad";

// What one calculation gives, for everything that follows it: the window's
// boxes, the batch program's line, the angular distribution, Python.
struct CalculationOutcome {
  // The texts written to the result boxes β², (pv)², χc², χc, b, B, xw, θ
  // (kResultBoxes order); empty for a box the chain did not reach.
  std::array<std::string, 8> texts;
  // The exact value behind each written text.
  std::array<std::optional<long double>, 8> values;
  // The messages, in the order the user sees them.
  std::vector<std::string> messages;

  // All eight boxes written and no message shown: the chain went through to θ.
  bool Succeeded() const;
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
