#include "scattering/form/calculation.h"

#include "scattering/form/checked_math.h"
#include "scattering/form/errors.h"
#include "scattering/form/formulas.h"
#include "scattering/form/number_parsing.h"
#include "scattering/form/number_text.h"
#include "scattering/form/solve_b.h"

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

// The chain of formulas. Each result goes to its box as soon as it is known,
// so a failure leaves the earlier boxes updated and the later ones as they
// were.
void EvaluateChain(const Inputs& in, CalculationWindow& window, const NumberFormat& format) {
  using namespace checked;
  auto show = [&](Box box, long double value) {
    window.SetResultText(box, GeneralText(value, format));
  };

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
  if (!(chi2 >= 0.0L)) window.ShowMessage(kNegativeChiWarning);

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

void RunCalculation(CalculationWindow& window, const NumberFormat& format) {
  const Inputs inputs = ReadInputs(window, format);
  try {
    EvaluateChain(inputs, window, format);
  } catch (const EZeroDivide&) {
    window.ShowMessage(kDivisionByZeroMessage);
  } catch (...) {
    // Every other failure of the chain: invalid operation, overflow, a
    // residual that does not read back, or anything else raised inside.
    window.ShowMessage(kOtherErrorMessage);
  }
}

}  // namespace veltrano
