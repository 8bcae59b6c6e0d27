#include "scattering/energy_loss/stopping_table_cache.h"

namespace veltrano::energy_loss {

const StoppingTable& StoppingTableCache::TableFor(const targets::Beam& beam,
                                                  const targets::Target& target,
                                                  std::optional<double> meanExcitationEnergy) {
  Key key{beam.name, target.text, meanExcitationEnergy.value_or(0.0)};
  auto found = tables_.find(key);
  if (found != tables_.end()) return *found->second;
  if (tables_.size() >= kCapacity) tables_.clear();
  auto table = std::make_unique<StoppingTable>(beam, target, std::nullopt, meanExcitationEnergy);
  return *tables_.emplace(std::move(key), std::move(table)).first->second;
}

}  // namespace veltrano::energy_loss
