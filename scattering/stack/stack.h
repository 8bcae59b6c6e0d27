// A beam through a stack of layers — a window, a gas, the target, a dead
// layer — each layer's energy loss carried to the next, one scattering
// distribution at the end, and the spread of positions on a detector plane.
//
// The energy: each layer is entered with the energy the one before left
// (scattering/energy_loss/), and the energy spread is carried through as
//   σ_out² = (S(T_out)/S(T_in))² σ_in² + σ_layer²,
// the first term the spread the beam brought, squeezed or stretched by the
// stopping powers, the second the layer's own straggling. Where the beam
// stops, the stack says in which layer and how deep, and nothing is
// computed past it.
//
// The scattering: the Molière–Bethe model (scattering/moliere_bethe/) on the
// stack as one path, χc² summed over the layers at each point's pv and ln χa²
// averaged with the weights dχc² (as Lynch and Dahl prescribe for mixed
// scatterers), then the exact transport solution; Highland's θ₀ with the
// stack's whole x/X₀ inside the logarithm (the Particle Data Group's rule).
// The form's θ, where asked, takes the layers as one mixture by areal
// density at the entrance energy (Bethe's rule for compounds).
//
// The position: the Fermi–Eyges moments at the detector plane, a distance L
// from the front of the first layer,
//   A₀ = ∫ T(z) dz,  A₁ = ∫ T(z) (L − z) dz,  A₂ = ∫ T(z) (L − z)² dz,
// with the scattering power T(z) = dθ₀²/dz taken as the model's θ₀² shared
// out along the path in proportion to dχc² (the shape of the scattering
// power, without a correction for single scattering); gaps scatter nothing
// but add their length. A₀ = θ₀² (rad²), A₁ = ⟨θx x⟩ (rad m) and A₂ = σx² (m²)
// of a pencil beam; they need every layer's geometric thickness. The spot on
// a detector combines the angular distribution with the displacement at the
// back of the stack (spot_with_spread.h).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "scattering/moliere_bethe/model.h"
#include "scattering/targets/beam.h"
#include "scattering/targets/target.h"

namespace veltrano::stack {

struct Layer {
  targets::Target target;
  double arealDensity = 0;                // g/cm², > 0
  std::optional<double> thicknessMetres;  // the geometric thickness, where known
  double gapBeforeMetres = 0;             // a drift in vacuum before the layer
};

struct StackRequest {
  targets::Beam beam;
  double kineticEnergyMeV = 0;  // at the entrance of the first layer
  std::vector<Layer> layers;
  // The detector plane, this far behind the last layer; without it the
  // moments are those at the back of the last layer.
  std::optional<double> detectorDistanceMetres;
  bool energyLoss = true;  // false: every layer at the entrance energy
  moliere_bethe::ModelOptions model;
};

struct LayerPassage {
  double entranceEnergy = 0;  // MeV
  double exitEnergy = 0;      // MeV (0 where the beam stops)
  double energyLost = 0;      // MeV
  double energySpread = 0;    // σ of the energy leaving the layer, MeV (carried from before)
  double xOverX0 = 0;
  bool stops = false;
  double stopDepth = 0;  // g/cm² into the layer, where it stops
};

struct FermiEygesMoments {
  double a0;  // rad²
  double a1;  // rad m
  double a2;  // m²
};

struct StackResult {
  std::vector<LayerPassage> layers;      // up to the layer where the beam stops
  std::optional<std::size_t> stoppedIn;  // that layer's index
  std::optional<moliere_bethe::ScatteringResult> scattering;  // nullopt where the beam stops
  std::optional<double> formThetaDegrees;                     // the form on the layers' mixture
  std::optional<FermiEygesMoments> moments;  // at the plane; nullopt where a thickness is not known
  std::optional<FermiEygesMoments> momentsAtBack;  // at the back of the last layer
  std::vector<std::string> messages;
};

// Needs at least one layer, each with a thickness > 0, and an energy > 0
// (std::invalid_argument otherwise); an energy the stopping powers do not
// reach throws energy_loss::EnergyLossError.
StackResult EvaluateStack(const StackRequest& request);

}  // namespace veltrano::stack
