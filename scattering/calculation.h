// One press of "calculate": six input texts become eight result texts.
//
// The calculation reaches the window only through CalculationWindow, so it
// runs the same behind the Qt window, the batch program and the tests.
#pragma once

#include <string>
#include <string_view>

#include "scattering/number_format.h"

namespace veltrano {

// The boxes by their number in the window: inputs 1..6, results 7..14.
// Inputs are read in the order T (1), Z (2), z (3), A (4), t (5), a (6).
inline constexpr int kFirstInputBox = 1;
inline constexpr int kLastInputBox = 6;
inline constexpr int kFirstResultBox = 7;
inline constexpr int kLastResultBox = 14;

// What the calculation needs of its window.
class CalculationWindow {
 public:
  virtual ~CalculationWindow() = default;
  // Current text of input box 1..6.
  virtual std::string InputText(int box) const = 0;
  // Replaces the whole text of result box 7..14.
  virtual void SetResultText(int box, std::string_view text) = 0;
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
