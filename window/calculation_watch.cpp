#include "window/calculation_watch.h"

namespace veltrano {

void CalculationWatch::SetResultText(int box, std::string_view text) {
  window_.SetResultText(box, text);
  if (box >= kFirstResultBox && box <= kLastResultBox) written_.set(box - kFirstResultBox);
}

void CalculationWatch::ShowMessage(std::string_view text) {
  messageShown_ = true;
  window_.ShowMessage(text);
}

bool CalculationWatch::Succeeded() const { return written_.all() && !messageShown_; }

}  // namespace veltrano
