// The window as the calculation sees it: input boxes Edit1..Edit6, result
// boxes Edit7..Edit14 and the message box.
#pragma once

#include <string>
#include <string_view>

#include "scattering/chain/calculation.h"

class QLineEdit;

namespace veltrano {

class TForm1;

// The form's edit box for `box` (kBoxControls).
QLineEdit* BoxEdit(const TForm1& form, Box box);

class FormBoxes final : public CalculationWindow {
 public:
  explicit FormBoxes(TForm1& form);

  // Shows every result box that holds a value as one of an earlier press
  // (see earlier_results.h); each write of this press shows its box as
  // current again. Called at the start of a press, it leaves the boxes that
  // the press does not reach, after a failure, shown as earlier.
  void ShowResultsAsEarlier();

  std::string InputText(Box box) const override;
  void SetResultText(Box box, std::string_view text) override;
  // The modal message box, captioned with the application title.
  void ShowMessage(std::string_view text) override;

 private:
  TForm1& form_;
};

}  // namespace veltrano
