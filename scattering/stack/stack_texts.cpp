#include "scattering/stack/stack_texts.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <numbers>
#include <utility>

#include "scattering/distribution/angular_distribution.h"
#include "scattering/energy_loss/energy_loss.h"
#include "scattering/stack/spot_with_spread.h"
#include "scattering/targets/input_error.h"
#include "scattering/targets/quantities.h"

namespace veltrano::stack {
namespace {

template <typename Read>
auto InField(const std::string& name, Read read) {
  try {
    return read();
  } catch (const targets::InputError& error) {
    throw targets::InputError(name + ": " + error.Fault(), error.Column());
  }
}

std::string_view Trim(std::string_view text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
    text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
    text.remove_suffix(1);
  return text;
}

// "5 cm", "1 m", "10mm", "25 um": metres.
double ParseLength(std::string_view text) {
  text = Trim(text);
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end == text.data())
    throw targets::InputError("expected a length such as '5 cm'", 1);
  const std::string_view unit = Trim(text.substr(end - text.data()));
  double scale = 0;
  if (unit == "m") scale = 1;
  if (unit == "cm") scale = 1e-2;
  if (unit == "mm") scale = 1e-3;
  if (unit == "um" || unit == "µm" || unit == "μm") scale = 1e-6;
  if (scale == 0)
    throw targets::InputError("unknown length unit '" + std::string(unit) + "' (m, cm, mm, um)",
                              static_cast<int>(end - text.data()) + 1);
  if (!(value >= 0) || !std::isfinite(value * scale))
    throw targets::InputError("a length must be 0 or more", 1);
  return value * scale;
}

bool StartsWithWord(std::string_view field, std::string_view word) {
  return field.size() > word.size() && field.substr(0, word.size()) == word &&
         std::isspace(static_cast<unsigned char>(field[word.size()]));
}

// A layer "target thickness": the thickness is the last token, or the last
// two where the last is a unit alone ("25 um" and "25um" both).
Layer ParseLayer(std::string_view field) {
  field = Trim(field);
  const std::size_t last = field.find_last_of(" \t");
  if (last == std::string_view::npos)
    throw targets::InputError("expected a target and its thickness, such as 'Au 2 um'", 1);
  std::size_t split = last;
  if (!std::isdigit(static_cast<unsigned char>(field[last + 1])) && field[last + 1] != '.') {
    const std::string_view before = Trim(field.substr(0, last));
    const std::size_t previous = before.find_last_of(" \t");
    if (previous == std::string_view::npos)
      throw targets::InputError("expected a target and its thickness, such as 'Au 2 um'", 1);
    split = previous;
  }
  const std::string_view targetText = Trim(field.substr(0, split));
  const std::string_view thicknessText = Trim(field.substr(split));
  Layer layer{InField("target", [&] { return targets::ParseTarget(targetText); }), 0, std::nullopt,
              0};
  const targets::Thickness thickness = InField("thickness", [&] {
    try {
      return targets::ParseThickness(thicknessText);
    } catch (const targets::InputError& error) {
      throw targets::InputError(
          error.Fault(), error.Column() + static_cast<int>(field.size() - thicknessText.size()));
    }
  });
  layer.arealDensity =
      InField("thickness", [&] { return targets::ThicknessMgPerCm2(thickness, layer.target); }) *
      1e-3;
  layer.thicknessMetres = targets::ThicknessMetres(thickness, layer.target);
  return layer;
}

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.6g", value);
  return text;
}

}  // namespace

StackFromFields ReadStackFields(std::span<const std::string_view> fields) {
  if (fields.size() < 3)
    throw targets::InputError("expected a projectile, an energy and at least one layer", 0);
  // A gap before every layer, and the detector.
  if (fields.size() > 2 * kMostLayers + 3)
    throw targets::InputError("a stack of more than 1000 layers is refused", 0);
  StackFromFields parsed;
  const targets::Beam beam = InField("projectile", [&] { return targets::ParseBeam(fields[0]); });
  const targets::Energy energy = InField("energy", [&] { return targets::ParseEnergy(fields[1]); });
  parsed.request.beam = beam;
  parsed.request.kineticEnergyMeV = targets::KineticEnergyMeV(energy, beam);
  double gap = 0;
  for (std::size_t i = 2; i < fields.size(); ++i) {
    const std::string_view field = Trim(fields[i]);
    if (StartsWithWord(field, "gap")) {
      gap += InField("gap", [&] { return ParseLength(field.substr(3)); });
      continue;
    }
    if (StartsWithWord(field, "detector")) {
      if (i + 1 != fields.size())
        throw targets::InputError("the detector must be the last field", 0);
      InField("detector", [&] {
        // "L R" or "L W x H", each a number and a unit.
        std::vector<std::string_view> tokens;
        std::string_view rest = Trim(field.substr(8));
        while (!rest.empty()) {
          const std::size_t space = rest.find_first_of(" \t");
          tokens.push_back(rest.substr(0, space));
          rest = space == std::string_view::npos ? std::string_view() : Trim(rest.substr(space));
        }
        const auto length = [&](std::size_t k) {
          return ParseLength(std::string(tokens[k]) + " " + std::string(tokens[k + 1]));
        };
        if (tokens.size() == 4) {
          parsed.request.detectorDistanceMetres = length(0);
          parsed.aperture = Aperture{Aperture::Shape::kCircle, length(2), 0, 0};
        } else if (tokens.size() == 7 && tokens[4] == "x") {
          parsed.request.detectorDistanceMetres = length(0);
          parsed.aperture = Aperture{Aperture::Shape::kRectangle, 0, length(2), length(5)};
        } else {
          throw targets::InputError("expected 'detector 1 m 5 mm' or 'detector 1 m 10 mm x 20 mm'",
                                    1);
        }
        if (!(*parsed.request.detectorDistanceMetres > 0))
          throw targets::InputError("the distance must be above 0", 1);
        return 0;
      });
      continue;
    }
    if (parsed.request.layers.size() == kMostLayers)
      throw targets::InputError("a stack of more than 1000 layers is refused", 0);
    const std::string name = "layer " + std::to_string(parsed.request.layers.size() + 1);
    Layer layer = InField(name, [&] { return ParseLayer(field); });
    layer.gapBeforeMetres = gap;
    gap = 0;
    parsed.request.layers.push_back(std::move(layer));
  }
  if (parsed.request.layers.empty()) throw targets::InputError("the stack has no layer", 0);
  return parsed;
}

std::vector<std::string> StackColumnNames() {
  return {"T_in_MeV",  "T_out_MeV", "dE_MeV",        "sigma_E_MeV", "x_over_X0",
          "chi_c_rad", "B",         "theta_1e_deg",  "theta0_mrad", "highland_theta0_mrad",
          "sigma_x_m", "on",        "r50_m",         "r68_m",       "r90_m",
          "r95_m",     "r99_m",     "form_theta_deg"};
}

std::vector<StackRow> StackRows(const StackFromFields& parsed) {
  StackResult result;
  try {
    result = EvaluateStack(parsed.request);
  } catch (const energy_loss::EnergyLossError& error) {
    throw targets::InputError(std::string("energy: ") + error.what(), 0);
  }
  std::vector<StackRow> rows;
  for (std::size_t i = 0; i < result.layers.size(); ++i) {
    const LayerPassage& p = result.layers[i];
    StackRow row{"layer " + std::to_string(i + 1), {}, {}};
    row.values[0] = p.entranceEnergy;
    if (!p.stops) row.values[1] = p.exitEnergy;
    row.values[2] = p.energyLost;
    if (!p.stops) row.values[3] = p.energySpread;
    row.values[4] = p.xOverX0;
    if (p.stops) row.messages.push_back("stops " + Number(p.stopDepth) + " g/cm2 in");
    rows.push_back(std::move(row));
  }
  StackRow summary{"stack", {}, {}};
  if (result.scattering) {
    const moliere_bethe::ScatteringResult& m = *result.scattering;
    double xOverX0 = 0;
    for (const LayerPassage& p : result.layers) xOverX0 += p.xOverX0;
    const auto scaled = [](const std::optional<double>& value, double scale) {
      return value ? std::optional<double>(*value * scale) : std::nullopt;
    };
    auto& v = summary.values;
    v[0] = parsed.request.kineticEnergyMeV;
    v[1] = result.layers.back().exitEnergy;
    v[2] = parsed.request.kineticEnergyMeV - result.layers.back().exitEnergy;
    v[3] = result.layers.back().energySpread;
    v[4] = xOverX0;
    v[5] = m.chiC;
    v[6] = m.B;
    v[7] = scaled(m.theta1e, 180 / std::numbers::pi);
    v[8] = scaled(m.theta0, 1e3);
    v[9] = scaled(m.highlandTheta0, 1e3);
    if (result.moments) v[10] = std::sqrt(result.moments->a2);
    if (parsed.aperture && m.B && m.theta1e && result.momentsAtBack) {
      const AngularDistribution distribution(m.chiC, *m.B);
      const SpotWithSpread spot(
          distribution,
          SpotGeometryOf(*result.momentsAtBack, *parsed.request.detectorDistanceMetres));
      if (parsed.aperture->shape == Aperture::Shape::kCircle)
        v[11] = spot.ShareWithin(parsed.aperture->radius);
      else
        v[11] = spot.ShareOnRectangle(parsed.aperture->width, parsed.aperture->height);
      for (std::size_t k = 0; k < kSpotShares.size(); ++k) v[12 + k] = spot.Radius(kSpotShares[k]);
    }
    v[17] = result.formThetaDegrees;
  }
  summary.messages = result.messages;
  rows.push_back(std::move(summary));
  return rows;
}

}  // namespace veltrano::stack
