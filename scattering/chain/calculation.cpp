#include "scattering/chain/calculation.h"

#include "scattering/arithmetic/checked_math.h"
#include "scattering/arithmetic/errors.h"
#include "scattering/chain/formulas.h"
#include "scattering/numbers/number_parsing.h"
#include "scattering/numbers/number_text.h"
#include "scattering/chain/solve_b.h"

namespace veltrano {

namespace {

// Rest energy of one unit of projectile mass, MeV.
constexpr long double kMeVPerMassUnit = 938.279L;

// The six inputs, in the order they are read.
struct Inputs {
  long double T;  // kinetic energy, MeV
  long double Z;  // atomic number of the target
  long double z;  // charge number of the projectile
  long double A;  // mass number of the target
  long double t;  // thickness, mg/cm²
  long double a;  // projectile mass in units of 938.279 MeV
};

// Reads the boxes in the order T, Z, z, A, t, a; the first text that is not
// a number throws EConvertError and the rest are not read.
Inputs ReadInputs(const CalculationWindow& window, const NumberFormat& format) {
  Inputs in{};
  in.T = ParseNumber(window.InputText(Box::T), format);
  in.Z = ParseNumber(window.InputText(Box::Z), format);
  in.z = ParseNumber(window.InputText(Box::z), format);
  in.A = ParseNumber(window.InputText(Box::A), format);
  in.t = ParseNumber(window.InputText(Box::t), format);
  in.a = ParseNumber(window.InputText(Box::a), format);
  return in;
}

// Passes everything on to the window and keeps a copy as the outcome.
class OutcomeRecorder {
 public:
  OutcomeRecorder(CalculationWindow& window, const NumberFormat& format)
      : window_(window), format_(format) {}

  void Show(Box box, long double value) {
    const size_t index = ResultIndex(box);
    outcome_.texts[index] = GeneralText(value, format_);
    outcome_.values[index] = value;
    window_.SetResultText(box, outcome_.texts[index]);
  }
  void Message(std::string_view text) {
    outcome_.messages.emplace_back(text);
    window_.ShowMessage(text);
  }
  CalculationOutcome Take() { return std::move(outcome_); }

 private:
  CalculationWindow& window_;
  const NumberFormat& format_;
  CalculationOutcome outcome_;
};

// The chain of formulas. Each result goes to its box as soon as it is known,
// so a failure leaves the earlier boxes updated and the later ones as they
// were.
void EvaluateChain(const Inputs& in, OutcomeRecorder& window, const NumberFormat& format) {
  using namespace checked;
  auto show = [&](Box box, long double value) { window.Show(box, value); };

  const long double M = Mul(in.a, kMeVPerMassUnit);

  // β² = 1 − 1/γ², with γ = T/M + 1.
  const long double gamma = Add(Div(in.T, M), 1.0L);
  const long double beta2 = Sub(1.0L, Div(1.0L, Mul(gamma, gamma)));
  show(Box::beta2, beta2);

  // (pv)² = (T² + 2TM) β², MeV².
  const long double pv2 = Mul(Add(Mul(in.T, in.T), Mul(Mul(in.T, 2.0L), M)), beta2);
  show(Box::pv2, pv2);

  // χc² = 0.1569 Z(Z+1) z² t[g/cm²] / (A (pv)²), the multiplications taken
  // one after another from the left.
  long double numerator = Mul(Add(in.Z, 1.0L), in.Z);
  numerator = Mul(numerator, in.z);
  numerator = Mul(numerator, in.z);
  numerator = Mul(numerator, in.t);
  numerator = Mul(numerator, 0.001L);
  numerator = Mul(numerator, 0.1569L);
  const long double chi2 = Div(numerator, Mul(in.A, pv2));
  show(Box::chi2, chi2);

  // A negative χc² is only a warning; its square root then fails.
  if (!(chi2 >= 0.0L)) window.Message(kNegativeChiWarning);

  const long double chi = Sqrt(chi2);
  show(Box::chi, chi);

  // b = ln(2730 Z^(1/3) (Z+1) z² t[g/cm²] / (A β²)) − 0.1544.
  long double n = Mul(PositivePower(in.Z, kOneThird), Mul(Add(in.Z, 1.0L), 2730.0L));
  n = Mul(n, in.z);
  n = Mul(n, in.z);
  n = Mul(n, in.t);
  n = Mul(n, 0.001L);
  const long double b = Sub(Ln(Div(n, Mul(in.A, beta2))), 0.1544L);
  show(Box::b, b);

  const long double B = SolveB(b, format);
  show(Box::B, B);

  const long double xw = WidthFactor(B);
  show(Box::xw, xw);

  show(Box::theta, ScatterAngle(chi, B, xw));
}

}  // namespace

bool CalculationOutcome::Succeeded() const {
  for (const std::optional<long double>& value : values)
    if (!value) return false;
  return messages.empty();
}

CalculationOutcome RunCalculation(CalculationWindow& window, const NumberFormat& format) {
  const Inputs inputs = ReadInputs(window, format);
  OutcomeRecorder recorder(window, format);
  try {
    EvaluateChain(inputs, recorder, format);
  } catch (const EZeroDivide&) {
    recorder.Message(kDivisionByZeroMessage);
  } catch (...) {
    // Every other failure of the chain: invalid operation, overflow, a
    // residual that does not read back, or anything else raised inside.
    recorder.Message(kOtherErrorMessage);
  }
  return recorder.Take();
}

CalculationOutcome Calculate(const std::array<std::string_view, 6>& inputs,
                             const NumberFormat& format) {
  // A window with the six texts in its input boxes that shows nothing.
  class Headless final : public CalculationWindow {
   public:
    explicit Headless(const std::array<std::string_view, 6>& texts) : texts_(texts) {}
    std::string InputText(Box box) const override {
      return std::string(texts_.at(InputIndex(box)));
    }
    void SetResultText(Box, std::string_view) override {}
    void ShowMessage(std::string_view) override {}

   private:
    const std::array<std::string_view, 6>& texts_;
  };
  Headless window(inputs);
  return RunCalculation(window, format);
}

}  // namespace veltrano
