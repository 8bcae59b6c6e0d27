#include "scattering/targets/form_inputs.h"

#include <charconv>
#include <cmath>

#include "scattering/targets/input_error.h"

namespace veltrano::targets {

namespace {

// The digits of the converted quantities T, t and a: what the result boxes
// print, and more than any of them is known to.
constexpr int kConvertedDigits = 15;

}  // namespace

std::string InputNumberText(double value, const NumberFormat& format, int significantDigits) {
  char buffer[64];
  if (significantDigits >= 1 && significantDigits <= 17) {
    const auto rounded = std::to_chars(buffer, buffer + sizeof buffer, value,
                                       std::chars_format::scientific, significantDigits - 1);
    std::from_chars(buffer, rounded.ptr, value);
  }
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  const std::string_view shortest(buffer, static_cast<size_t>(result.ptr - buffer));
  // to_chars writes "1e-05" and "1e+20"; the form's boxes read "1E-5" and "1E20" as well,
  // and this is how the result boxes write exponents.
  std::string text;
  size_t i = 0;
  for (; i < shortest.size() && shortest[i] != 'e'; ++i) {
    if (shortest[i] == '.')
      text += format.decimalSeparator;
    else
      text += shortest[i];
  }
  if (i < shortest.size()) {
    text += 'E';
    ++i;
    if (shortest[i] == '-') text += '-';
    ++i;
    while (i + 1 < shortest.size() && shortest[i] == '0') ++i;
    text.append(shortest.substr(i));
  }
  return text;
}

std::array<std::string, 6> FormInputTexts(const Beam& beam, const Energy& energy,
                                          const Target& target, const Thickness& thickness,
                                          const NumberFormat& format) {
  const double kinetic = KineticEnergyMeV(energy, beam);
  const double mgPerCm2 = ThicknessMgPerCm2(thickness, target);
  if (!std::isfinite(kinetic)) throw InputError("the kinetic energy is out of range", 0);
  return {InputNumberText(kinetic, format, kConvertedDigits),
          InputNumberText(target.zEff, format),
          std::to_string(beam.z),
          InputNumberText(target.aEff, format),
          InputNumberText(mgPerCm2, format, kConvertedDigits),
          InputNumberText(beam.a(), format, kConvertedDigits)};
}

}  // namespace veltrano::targets
