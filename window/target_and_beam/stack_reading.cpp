#include "window/target_and_beam/stack_reading.h"

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <utility>

#include "scattering/energy_loss/energy_loss.h"
#include "scattering/foil/foil_request.h"
#include "scattering/targets/text_scan.h"
#include "scattering/targets/units.h"

namespace veltrano {

namespace {

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

bool Blank(std::string_view text) { return Trimmed(text).empty(); }

}  // namespace

std::optional<double> ReadLength(std::string_view text, std::string& fault) {
  text = Trimmed(text);
  const std::size_t digits = targets::NumberPrefixLength(text);
  const std::optional<double> value =
      digits == 0 ? std::nullopt : targets::ParseDecimal(text.substr(0, digits));
  if (!value) {
    fault = "expected a length such as '5 cm'";
    return std::nullopt;
  }
  const std::string_view unit = Trimmed(text.substr(digits));
  const targets::Unit* length = targets::FindUnit(targets::kThicknessUnits, unit);
  if (length == nullptr || length->kind != targets::UnitKind::kLength) {
    fault = "unknown length unit '" + std::string(unit) + "' (m, cm, mm, um)";
    return std::nullopt;
  }
  return *value * length->metres;
}

StackReading ReadStack(const StackEntries& entries) {
  StackReading reading;
  if (entries.layers.empty()) {
    reading.faults.push_back("The stack has no layer");
    return reading;
  }
  stack::StackRequest request;
  bool beamRead = false;
  for (std::size_t i = 0; i < entries.layers.size(); ++i) {
    const StackLayerEntries& row = entries.layers[i];
    const std::string name = "Layer " + std::to_string(i + 1);
    const FoilReading foil =
        ReadFoil({entries.projectile, entries.energy, row.target, row.thickness});
    for (const FieldFault& fault : foil.faults) {
      // The projectile and the energy are the window's own entries, which
      // say what is wrong with them; a layer names only its own fields.
      if (fault.field == FoilField::kProjectile || fault.field == FoilField::kEnergy) continue;
      reading.faults.push_back(name + ": " + fault.Message());
    }
    double gap = 0;
    if (!Blank(row.gapBefore)) {
      std::string fault;
      if (const std::optional<double> length = ReadLength(row.gapBefore, fault))
        gap = *length;
      else
        reading.faults.push_back(name + ": gap: " + fault);
    }
    if (!foil.request) continue;
    if (!beamRead) {
      request.beam = foil.request->beam;
      request.kineticEnergyMeV = foil.request->kineticEnergyMeV;
      beamRead = true;
    }
    request.layers.push_back(stack::Layer{foil.request->target, foil.request->arealMgPerCm2 * 1e-3,
                                          foil.request->geometricMetres, gap});
  }
  if (!Blank(entries.detectorDistance)) {
    std::string fault;
    const std::optional<double> distance = ReadLength(entries.detectorDistance, fault);
    if (!distance)
      reading.faults.push_back("Detector: " + fault);
    else if (!(*distance > 0))
      reading.faults.push_back("Detector: the distance must be above 0");
    else
      request.detectorDistanceMetres = distance;
  }
  if (!reading.faults.empty() || request.layers.size() != entries.layers.size()) return reading;

  stack::StackResult result;
  try {
    result = stack::EvaluateStack(request);
  } catch (const energy_loss::EnergyLossError& error) {
    reading.problem = error.what();
    return reading;
  } catch (const std::invalid_argument& error) {
    reading.problem = error.what();
    return reading;
  }
  double xOverX0 = 0;
  for (const stack::LayerPassage& p : result.layers) {
    reading.layers.push_back(
        ShownLayer{p.entranceEnergy, p.stops ? std::nullopt : std::optional<double>(p.exitEnergy),
                   p.energyLost, p.stops ? std::nullopt : std::optional<double>(p.energySpread),
                   p.xOverX0, p.stops ? std::optional<double>(p.stopDepth) : std::nullopt});
    xOverX0 += p.xOverX0;
  }
  reading.stoppedIn = result.stoppedIn;
  reading.messages = result.messages;
  if (result.scattering) {
    const moliere_bethe::ScatteringResult& m = *result.scattering;
    const auto scaled = [](const std::optional<double>& value, double scale) {
      return value ? std::optional<double>(*value * scale) : std::nullopt;
    };
    const stack::LayerPassage& last = result.layers.back();
    reading.summary = ShownStack{
        request.kineticEnergyMeV,
        last.exitEnergy,
        request.kineticEnergyMeV - last.exitEnergy,
        last.energySpread,
        xOverX0,
        m.chiC,
        m.B,
        scaled(m.theta1e, 180 / std::numbers::pi),
        scaled(m.theta0, 1e3),
        scaled(m.highlandTheta0, 1e3),
        result.moments ? std::optional<double>(std::sqrt(result.moments->a2)) : std::nullopt};
  }
  reading.request = std::move(request);
  reading.result = std::move(result);
  return reading;
}

}  // namespace veltrano
