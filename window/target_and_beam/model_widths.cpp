#include "window/target_and_beam/model_widths.h"

#include <cstdio>
#include <numbers>

namespace veltrano {

namespace {

// `value` as veltrano-batch prints it (six significant digits), with the
// form's decimal separator.
std::string Number(double value, const NumberFormat& format) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", value);
  std::string shown;
  for (const char* c = text; *c != '\0'; ++c)
    shown += *c == '.' ? format.decimalSeparator : std::string(1, *c);
  return shown;
}

constexpr double kDegrees = 180 / std::numbers::pi;

}  // namespace

ModelWidthLines ModelWidthText(const moliere_bethe::FoilScattering& scattering,
                               const NumberFormat& format) {
  ModelWidthLines lines;
  const moliere_bethe::ScatteringResult& m = scattering.model;
  lines.widths.push_back(scattering.formThetaDegrees
                             ? "The form: θ = " + Number(*scattering.formThetaDegrees, format) +
                                   "°, from its six inputs at the entrance energy"
                             : std::string("The form: no θ for this foil"));

  const std::string model =
      scattering.energyLossIncluded
          ? "Molière–Bethe, Coulomb-corrected, with energy loss"
          : "Molière–Bethe, Coulomb-corrected, at the entrance energy (no energy loss)";
  if (m.theta1e && m.theta0) {
    lines.widths.push_back(model + ": θ₁/ₑ = " + Number(*m.theta1e * kDegrees, format) +
                           "°, the 1/e angle of the space-angle density");
    lines.widths.push_back("    θ₀ = θ₁/ₑ/√2 = " + Number(*m.theta0 * 1e3, format) +
                           " mrad, the projected Gaussian core; χc = " + Number(m.chiC, format) +
                           " rad, B = " + Number(*m.B, format));
  } else {
    lines.widths.push_back(model + ": no width");
  }
  if (!m.stopped) {
    std::string highland = m.highlandTheta0
                               ? "Highland: θ₀ = " + Number(*m.highlandTheta0 * 1e3, format) +
                                     " mrad, a Gaussian fitted to the central 98 %"
                               : std::string("Highland: no θ₀");
    lines.widths.push_back(highland + "; x/X₀ = " + Number(m.xOverX0, format));
    lines.widths.push_back("α′ = zZ/(137β) = " + Number(m.largestAlpha, format) +
                           ", the largest along the path");
  }
  for (const std::string& message : scattering.messages) lines.notes.push_back(message);
  return lines;
}

}  // namespace veltrano
