#include "scattering/energy_loss/foil_energy_loss.h"

#include <cctype>
#include <cmath>
#include <cstdio>

namespace veltrano::energy_loss {
namespace {

std::string TwoDigits(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2g", value);
  // %.2g writes 1e+02 for 100: a reader wants 100.
  if (std::string(text).find('e') != std::string::npos)
    std::snprintf(text, sizeof text, "%.0f", value);
  return text;
}

// "α", "protons" …: how a sentence names a beam of these particles.
std::string BeamWords(const targets::Beam& beam) {
  std::string first = beam.name.substr(0, beam.name.find(' '));
  for (char& c : first) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (first == "p" || first == "proton") return "protons";
  if (first == "d" || first == "deuteron") return "deuterons";
  if (first == "t" || first == "triton") return "tritons";
  if (first == "alpha" || first == "α" || first == "he4" || first == "4he" || first == "he-4")
    return "α";
  if (first == "e-" || first == "electron") return "electrons";
  if (first == "e+" || first == "positron") return "positrons";
  return beam.name;
}

}  // namespace

FoilPassage PassThroughFoil(const targets::Beam& beam, double kineticEnergy,
                            const targets::Target& target, double thickness) {
  if (!std::isfinite(thickness) || !(thickness > 0.0))
    throw EnergyLossError("the thickness must be a positive finite number");
  const StoppingTable table(beam, target, kineticEnergy);
  return ThroughFoil(table, kineticEnergy, thickness);
}

std::string DepthText(double arealDensity, std::optional<double> density) {
  if (density && *density > 0.0) {
    const double metres = arealDensity / *density / 100.0;
    const struct {
      double scale;
      const char* unit;
    } units[] = {{1e-9, "nm"}, {1e-6, "µm"}, {1e-3, "mm"}, {1e-2, "cm"}, {1.0, "m"}};
    const char* unit = "m";
    double value = metres;
    for (const auto& u : units) {
      value = metres / u.scale;
      unit = u.unit;
      if (u.scale == 1e-2 ? value < 100.0 : value < 1000.0) break;
    }
    return TwoDigits(value) + " " + unit;
  }
  if (arealDensity < 1.0) return TwoDigits(arealDensity * 1e3) + " mg/cm²";
  return TwoDigits(arealDensity) + " g/cm²";
}

std::optional<std::string> ThinFoilGuard(const FoilPassage& passage, const targets::Beam& beam,
                                         std::string_view energyText, const targets::Target& target,
                                         std::string_view thicknessText) {
  if (passage.stops)
    return std::string(energyText) + " " + BeamWords(beam) + " stop inside " +
           std::string(thicknessText) + " of " + target.text + ", about " +
           DepthText(passage.stopDepth, target.density) + " in";
  const double share = passage.energyLost / passage.entranceEnergy;
  if (share > kThinFoilLoss)
    return "the beam loses " + TwoDigits(100.0 * share) +
           " % of its energy in this foil: the thin-foil theory assumes it keeps it";
  return std::nullopt;
}

}  // namespace veltrano::energy_loss
