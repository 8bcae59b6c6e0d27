// One press of "calculate" as it passes to the window: notes whether the
// calculation wrote every result box and showed no message, the mark of a
// calculation that went through to θ.
#pragma once

#include <bitset>
#include <string>
#include <string_view>

#include "scattering/form/boxes.h"
#include "scattering/form/calculation.h"

namespace veltrano {

class CalculationWatch final : public CalculationWindow {
 public:
  // Every call is passed on to `window` unchanged.
  explicit CalculationWatch(CalculationWindow& window) : window_(window) {}

  std::string InputText(Box box) const override { return window_.InputText(box); }
  void SetResultText(Box box, std::string_view text) override;
  void ShowMessage(std::string_view text) override;

  // All eight result boxes written and no message shown.
  bool Succeeded() const;

 private:
  CalculationWindow& window_;
  std::bitset<kResultBoxes.size()> written_;
  bool messageShown_ = false;
};

}  // namespace veltrano
