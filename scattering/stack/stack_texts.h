// A stack of layers as a physicist writes it, field by field:
//   projectile  energy  layer  [gap L]  layer  …  [detector L R | detector L W x H]
// each layer a target and its thickness ("Havar 25 um", "air 1 atm 10 cm",
// "Au 2 um"), a gap a drift in vacuum before the next layer ("gap 5 cm"), the
// detector the plane L behind the last layer with a circle of radius R or a
// W × H rectangle ("detector 1 m 5 mm"); and what the stack makes of them,
// as rows of numbers: one per layer up to where the beam stops, and the
// stack's.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "scattering/distribution/detector.h"
#include "scattering/stack/stack.h"

namespace veltrano::stack {

// At most this many layers.
inline constexpr std::size_t kMostLayers = 1000;

struct StackFromFields {
  StackRequest request;
  std::optional<Aperture> aperture;  // where a detector is given
};

// Reads the fields (the projectile, the energy, then layers, gaps and the
// detector). Throws targets::InputError naming the field ("layer 2: target:
// unknown element symbol 'Xx' (at character 1)", "gap: …", "detector: …").
StackFromFields ReadStackFields(std::span<const std::string_view> fields);

// The number columns of each row, between its name ("layer 1", …, "stack")
// and its messages.
inline constexpr std::size_t kStackColumns = 18;
std::vector<std::string> StackColumnNames();

// One row's numbers (nullopt: none) and messages.
struct StackRow {
  std::string what;  // "layer 1", …, "stack"
  std::array<std::optional<double>, kStackColumns> values;
  std::vector<std::string> messages;
};

// The rows of a stack: one per layer, up to where the beam stops, and the
// stack's. Throws targets::InputError ("energy: …") for an energy the
// stopping powers do not reach.
std::vector<StackRow> StackRows(const StackFromFields& stack);

}  // namespace veltrano::stack
