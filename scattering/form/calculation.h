// One press of "calculate": six input texts become eight result texts.
//
// The calculation reaches the window only through CalculationWindow, so it
// runs the same behind the Qt window, the batch program and the tests.
#pragma once

#include <string>
#include <string_view>

#include "scattering/form/boxes.h"
#include "scattering/form/number_format.h"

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

// Runs the whole calculation: reads the inputs (T, Z, z, A, t, a), writes each
// result the moment it is known and shows the messages. An input text that is
// not a number throws EConvertError before any box is written; the caller
// shows it in its error box. Every arithmetic failure is caught here and
// shown as a message; the boxes after the failing step keep their text.
void RunCalculation(CalculationWindow& window, const NumberFormat& format);

}  // namespace veltrano
