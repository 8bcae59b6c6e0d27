// Stopping tables kept for the projectile–target pairs a program meets
// again and again (a batch of lines, a scan in Python).
#pragma once

#include <map>
#include <optional>
#include <tuple>
#include <memory>
#include <string>
#include <utility>

#include "scattering/energy_loss/energy_loss.h"

namespace veltrano::energy_loss {

// The full table (up to StoppingTable::MaximumEnergy) of a beam and a target,
// with the target's I or the one given (eV), made on first use and kept,
// keyed by the beam's and the target's texts (the target's text carries its
// density, pressure and temperature) and the I given. Holds at most
// kCapacity tables and forgets them all when full. Not for use from several
// threads at once: give each thread its own.
class StoppingTableCache {
 public:
  static constexpr std::size_t kCapacity = 256;
  const StoppingTable& TableFor(const targets::Beam& beam, const targets::Target& target,
                                std::optional<double> meanExcitationEnergy = std::nullopt);

 private:
  using Key = std::tuple<std::string, std::string, double>;  // beam, target, I given or 0
  std::map<Key, std::unique_ptr<StoppingTable>> tables_;
};

}  // namespace veltrano::energy_loss
