// What the layer table of the window "Target and beam" makes of its rows: a
// beam (the window's projectile and energy) through layers, each a target
// and a thickness read by the core's foil reader exactly as a single foil is,
// with an optional gap in vacuum before it, and a detector plane a distance
// behind the last. The core carries the energy from layer to layer and
// computes the stack's scattering (scattering/stack/); this only gathers the
// numbers the table and the summary show.
//
// No Qt here: the window shows what this reads.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "scattering/stack/stack.h"

namespace veltrano {

struct StackLayerEntries {
  std::string gapBefore;  // "" (none) or a length with its unit: "2 cm", "1 m"
  std::string target;     // anything the target entry takes: "Au", "air 1 atm"
  std::string thickness;  // with its unit: "16.2 um", "1 mg/cm2"
};

struct StackEntries {
  std::string projectile;
  std::string energy;  // with its unit: "15.7 MeV"
  std::vector<StackLayerEntries> layers;
  std::string detectorDistance;  // "" (none) or a length: "1 m"
};

// One layer as the table shows it.
struct ShownLayer {
  double entranceEnergy;               // MeV
  std::optional<double> exitEnergy;    // MeV; none where the beam stops
  double energyLost;                   // MeV
  std::optional<double> energySpread;  // σ leaving the layer, MeV; none where the beam stops
  double xOverX0;
  std::optional<double> stopDepth;  // g/cm² into the layer, where the beam stops
};

// The stack's result, in the units the batch program's --stack prints.
struct ShownStack {
  double entranceEnergy;  // MeV
  double exitEnergy;      // MeV
  double energyLost;      // MeV
  double energySpread;    // MeV
  double xOverX0;         // of the whole stack
  double chiC;            // rad
  std::optional<double> B;
  std::optional<double> theta1eDegrees;
  std::optional<double> theta0Milliradians;
  std::optional<double> highlandTheta0Milliradians;
  std::optional<double> sigmaXMetres;  // at the detector (or the back of the stack)
};

struct StackReading {
  // "Layer 2: target: unknown element symbol 'Xx' (at character 1)", one per
  // entry that cannot be read; nothing is computed while there is any.
  std::vector<std::string> faults;
  // Why the core could not compute the stack (energy outside the stopping
  // powers' range), else "".
  std::string problem;
  std::vector<ShownLayer> layers;  // up to the layer where the beam stops
  std::optional<std::size_t> stoppedIn;
  std::optional<ShownStack> summary;  // none where the beam stops
  std::vector<std::string> messages;  // the core's notes: where the beam stops, guards
  // The core's request and result, for the distribution window.
  std::optional<stack::StackRequest> request;
  std::optional<stack::StackResult> result;
};

// Reads the entries and computes the stack. Never throws for any text.
StackReading ReadStack(const StackEntries& entries);

// A length "2 cm", "1 m", "10 mm", "25 um" in metres, ≥ 0; nullopt with
// `fault` set when it does not read.
std::optional<double> ReadLength(std::string_view text, std::string& fault);

}  // namespace veltrano
