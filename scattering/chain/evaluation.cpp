#include "scattering/chain/evaluation.h"

#include <utility>

#include "scattering/arithmetic/checked_math.h"
#include "scattering/arithmetic/errors.h"
#include "scattering/chain/formulas.h"
#include "scattering/chain/solve_b.h"
#include "scattering/numbers/number_text.h"

namespace veltrano {

namespace {

// Rest energy of one unit of projectile mass, MeV.
constexpr long double kMeVPerMassUnit = 938.279L;

// Keeps the outcome and passes each step on to the observer as it happens.
class OutcomeRecorder {
 public:
  OutcomeRecorder(ChainObserver* observer, const NumberFormat& format)
      : observer_(observer), format_(format) {}

  // The step of `box` begins: an error from here on is this step's.
  void Begin(Box box) { outcome_.failedStep = box; }
  void Show(Box box, long double value) {
    const size_t index = ResultIndex(box);
    outcome_.texts[index] = GeneralText(value, format_);
    outcome_.values[index] = value;
    if (observer_ != nullptr) observer_->Written(box, outcome_.texts[index]);
  }
  void Message(std::string_view text) {
    outcome_.messages.emplace_back(text);
    if (observer_ != nullptr) observer_->Message(text);
  }
  void Finished() { outcome_.failedStep.reset(); }
  CalculationOutcome Take() { return std::move(outcome_); }

 private:
  ChainObserver* observer_;
  const NumberFormat& format_;
  CalculationOutcome outcome_;
};

// The chain of formulas. Each result goes out as soon as it is known, so a
// failure leaves the earlier results written and the later ones not.
void EvaluateChain(const Inputs& in, OutcomeRecorder& out, const NumberFormat& format) {
  using namespace checked;

  out.Begin(Box::beta2);
  const long double M = Mul(in.a, kMeVPerMassUnit);

  // β² = 1 − 1/γ², with γ = T/M + 1.
  const long double gamma = Add(Div(in.T, M), 1.0L);
  const long double beta2 = Sub(1.0L, Div(1.0L, Mul(gamma, gamma)));
  out.Show(Box::beta2, beta2);

  // (pv)² = (T² + 2TM) β², MeV².
  out.Begin(Box::pv2);
  const long double pv2 = Mul(Add(Mul(in.T, in.T), Mul(Mul(in.T, 2.0L), M)), beta2);
  out.Show(Box::pv2, pv2);

  // χc² = 0.1569 Z(Z+1) z² t[g/cm²] / (A (pv)²), the multiplications taken
  // one after another from the left.
  out.Begin(Box::chi2);
  long double numerator = Mul(Add(in.Z, 1.0L), in.Z);
  numerator = Mul(numerator, in.z);
  numerator = Mul(numerator, in.z);
  numerator = Mul(numerator, in.t);
  numerator = Mul(numerator, 0.001L);
  numerator = Mul(numerator, 0.1569L);
  const long double chi2 = Div(numerator, Mul(in.A, pv2));
  out.Show(Box::chi2, chi2);

  // A negative χc² is only a warning; its square root then fails.
  out.Begin(Box::chi);
  if (!(chi2 >= 0.0L)) out.Message(kNegativeChiWarning);

  const long double chi = Sqrt(chi2);
  out.Show(Box::chi, chi);

  // b = ln(2730 Z^(1/3) (Z+1) z² t[g/cm²] / (A β²)) − 0.1544.
  out.Begin(Box::b);
  long double n = Mul(PositivePower(in.Z, kOneThird), Mul(Add(in.Z, 1.0L), 2730.0L));
  n = Mul(n, in.z);
  n = Mul(n, in.z);
  n = Mul(n, in.t);
  n = Mul(n, 0.001L);
  const long double b = Sub(Ln(Div(n, Mul(in.A, beta2))), 0.1544L);
  out.Show(Box::b, b);

  out.Begin(Box::B);
  const long double B = SolveB(b, format);
  out.Show(Box::B, B);

  out.Begin(Box::xw);
  const long double xw = WidthFactor(B);
  out.Show(Box::xw, xw);

  out.Begin(Box::theta);
  out.Show(Box::theta, ScatterAngle(chi, B, xw));
  out.Finished();
}

}  // namespace

CalculationOutcome Evaluate(const Inputs& inputs, const NumberFormat& format,
                            ChainObserver* observer) {
  OutcomeRecorder recorder(observer, format);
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

}  // namespace veltrano
