#include "scattering/stack/stack.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>

#include "scattering/energy_loss/energy_loss.h"
#include "scattering/energy_loss/foil_energy_loss.h"
#include "scattering/energy_loss/stopping_table_cache.h"
#include "scattering/chain/calculation.h"
#include "scattering/numbers/number_format.h"
#include "scattering/moliere_bethe/foil_scattering.h"
#include "scattering/moliere_bethe/radiation_length.h"
#include "scattering/targets/form_inputs.h"
#include "scattering/targets/quantities.h"

namespace veltrano::stack {
namespace {

// The layers as one mixture by areal density: mass fractions wᵢ of the
// whole, each element's amount wᵢ/Aᵢ mol per g (Bethe's rule then gives the
// form's effective element).
targets::Target Mixture(const std::vector<Layer>& layers) {
  double total = 0;
  for (const Layer& layer : layers) total += layer.arealDensity;
  std::map<const targets::Element*, double> fractions;
  for (const Layer& layer : layers)
    for (const targets::TargetComponent& component : layer.target.components)
      fractions[component.element] += component.massFraction * layer.arealDensity / total;
  targets::Target mixture{};
  mixture.text = "the stack's layers as one mixture";
  mixture.material = nullptr;
  mixture.mixture = true;
  double chiWeight = 0;
  for (const auto& [element, fraction] : fractions) {
    const double atoms = fraction / element->atomicWeight;
    mixture.components.push_back({element, atoms, fraction, 0});
    chiWeight += atoms * element->Z * (element->Z + 1);
  }
  for (targets::TargetComponent& component : mixture.components)
    component.chiShare =
        component.atoms * component.element->Z * (component.element->Z + 1) / chiWeight;
  const targets::EffectiveElement effective = targets::BetheEffectiveElement(mixture.components);
  mixture.S = effective.S;
  mixture.zEff = effective.zEff;
  mixture.aEff = effective.aEff;
  mixture.gas = false;
  return mixture;
}

std::optional<double> FormTheta(const StackRequest& request) {
  double total = 0;
  for (const Layer& layer : request.layers) total += layer.arealDensity;
  const NumberFormat plain;
  try {
    const std::array<std::string, 6> six = targets::FormInputTexts(
        request.beam, {request.kineticEnergyMeV, &targets::kUnitMeV}, Mixture(request.layers),
        {total * 1e3, &targets::kUnitMilligramPerCm2}, plain);
    const CalculationOutcome form =
        Calculate({six[0], six[1], six[2], six[3], six[4], six[5]}, plain);
    if (form.Succeeded()) return static_cast<double>(*form.values[7]);
  } catch (...) {
    // A text the form cannot read leaves its θ unknown.
  }
  return std::nullopt;
}

double XOverX0(const targets::Target& target, double arealDensity) {
  double inverse = 0;
  for (const targets::TargetComponent& component : target.components)
    inverse += component.massFraction / moliere_bethe::RadiationLength(
                                            component.element->Z, component.element->atomicWeight);
  return arealDensity * inverse;
}

}  // namespace

StackResult EvaluateStack(const StackRequest& request) {
  if (request.layers.empty()) throw std::invalid_argument("the stack has no layer");
  if (!(request.kineticEnergyMeV > 0) || !std::isfinite(request.kineticEnergyMeV))
    throw std::invalid_argument("the beam needs an energy above 0");
  for (const Layer& layer : request.layers)
    if (!(layer.arealDensity > 0) || !std::isfinite(layer.arealDensity) ||
        !(layer.gapBeforeMetres >= 0))
      throw std::invalid_argument("a layer needs a thickness above 0 and a gap of 0 or more");

  StackResult result;
  // The tables the path integral reads, owned here (the cache may forget).
  thread_local energy_loss::StoppingTableCache cache;
  std::vector<std::shared_ptr<const energy_loss::StoppingTable>> tables;
  std::vector<moliere_bethe::PathSegment> path;
  double T = request.kineticEnergyMeV;
  double spread2 = 0;
  for (std::size_t i = 0; i < request.layers.size(); ++i) {
    const Layer& layer = request.layers[i];
    LayerPassage passage;
    passage.entranceEnergy = T;
    passage.xOverX0 = XOverX0(layer.target, layer.arealDensity);
    moliere_bethe::EnergyAlongSegment energyAt = moliere_bethe::ConstantEnergy(T);
    if (request.energyLoss) {
      auto table = std::make_shared<const energy_loss::StoppingTable>(
          cache.TableFor(request.beam, layer.target));
      const energy_loss::FoilPassage foil = energy_loss::ThroughFoil(*table, T, layer.arealDensity);
      if (foil.stops) {
        passage.stops = true;
        passage.stopDepth = foil.stopDepth;
        passage.energyLost = T;
        result.layers.push_back(passage);
        result.stoppedIn = i;
        result.messages.push_back(
            "the beam stops in layer " + std::to_string(i + 1) + " (" + layer.target.text +
            "), about " + energy_loss::DepthText(foil.stopDepth, layer.target.density) + " in");
        return result;
      }
      const double stretch = table->Stopping(foil.exitEnergy).total() / table->Stopping(T).total();
      spread2 = stretch * stretch * spread2 + foil.energySpread * foil.energySpread;
      passage.exitEnergy = foil.exitEnergy;
      energyAt = [table, T](double depth) { return table->EnergyAfter(T, depth); };
      tables.push_back(std::move(table));
    } else {
      passage.exitEnergy = T;
    }
    passage.energyLost = passage.entranceEnergy - passage.exitEnergy;
    passage.energySpread = std::sqrt(spread2);
    result.layers.push_back(passage);
    path.push_back(
        {moliere_bethe::ScatterersOf(layer.target), layer.arealDensity, std::move(energyAt)});
    T = passage.exitEnergy;
  }

  std::vector<std::string> notes;
  const moliere_bethe::Projectile projectile = moliere_bethe::ModelProjectile(request.beam, notes);
  result.scattering = moliere_bethe::EvaluateScattering(projectile, path, request.model);
  for (const std::string& note : notes) result.messages.push_back(note);
  for (const std::string& message : result.scattering->messages) result.messages.push_back(message);

  result.formThetaDegrees = FormTheta(request);
  const double lost = request.kineticEnergyMeV - T;
  if (lost > energy_loss::kThinFoilLoss * request.kineticEnergyMeV) {
    char text[160];
    std::snprintf(text, sizeof text,
                  "the stack takes %.0f %% of the beam's energy: the model follows it, the "
                  "form's theta takes the entrance energy",
                  100 * lost / request.kineticEnergyMeV);
    result.messages.push_back(text);
  }

  // The Fermi–Eyges moments, from where each layer's share of χc² lies.
  const moliere_bethe::ScatteringResult& model = *result.scattering;
  bool thicknessesKnown = true;
  for (const Layer& layer : request.layers) thicknessesKnown &= layer.thicknessMetres.has_value();
  if (!thicknessesKnown) {
    result.messages.push_back(
        "no lateral spread: a layer's geometric thickness is not known (give a density or a "
        "length)");
  } else if (model.theta0) {
    double z = 0;
    std::vector<double> starts;
    for (const Layer& layer : request.layers) {
      z += layer.gapBeforeMetres;
      starts.push_back(z);
      z += *layer.thicknessMetres;
    }
    const double scale = *model.theta0 * *model.theta0 / (model.chiC * model.chiC);
    const auto momentsAt = [&](double L) {
      FermiEygesMoments moments{*model.theta0 * *model.theta0, 0, 0};
      for (std::size_t i = 0; i < request.layers.size(); ++i) {
        const moliere_bethe::SegmentShare& share = model.segments[i];
        const double d = *request.layers[i].thicknessMetres;
        const double lever = L - starts[i];  // from the layer's front to the plane
        moments.a1 += scale * (share.chiC2 * lever - share.firstMoment * d);
        moments.a2 += scale * (share.chiC2 * lever * lever - 2 * lever * d * share.firstMoment +
                               d * d * share.secondMoment);
      }
      return moments;
    };
    result.moments = momentsAt(z + request.detectorDistanceMetres.value_or(0));
    result.momentsAtBack = momentsAt(z);
  }
  return result;
}

}  // namespace veltrano::stack
