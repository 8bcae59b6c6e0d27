#include "window/calculation_watch.h"

namespace veltrano {

void CalculationWatch::SetResultText(Box box, std::string_view text) {
  window_.SetResultText(box, text);
  written_.set(ResultIndex(box));
}

void CalculationWatch::ShowMessage(std::string_view text) {
  messageShown_ = true;
  window_.ShowMessage(text);
}

bool CalculationWatch::Succeeded() const { return written_.all() && !messageShown_; }

}  // namespace veltrano
