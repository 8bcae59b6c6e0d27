#include "scattering/chain/calculation.h"

#include "scattering/numbers/number_parsing.h"

namespace veltrano {

namespace {

// Passes the chain's steps on to the window as they happen.
class WindowObserver final : public ChainObserver {
 public:
  explicit WindowObserver(CalculationWindow& window) : window_(window) {}
  void Written(Box box, std::string_view text) override { window_.SetResultText(box, text); }
  void Message(std::string_view text) override { window_.ShowMessage(text); }

 private:
  CalculationWindow& window_;
};

}  // namespace

CalculationOutcome RunCalculation(CalculationWindow& window, const NumberFormat& format) {
  // Each box is read only once the one before it has parsed, so the first
  // text that fails decides the error and the rest are never asked for.
  Inputs in;
  long double* const fields[] = {&in.T, &in.Z, &in.z, &in.A, &in.t, &in.a};
  for (const Box box : kInputBoxes)
    *fields[InputIndex(box)] = ParseNumber(window.InputText(box), format);
  WindowObserver observer(window);
  return Evaluate(in, format, &observer);
}

CalculationOutcome Calculate(const std::array<std::string_view, 6>& inputs,
                             const NumberFormat& format) {
  return Evaluate(ReadInputs(inputs, format), format);
}

}  // namespace veltrano
