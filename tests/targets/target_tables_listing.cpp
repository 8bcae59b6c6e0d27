// Prints the element and material tables as TSV, every number with all its
// digits, for checks against references outside C++:
//   element  Z  symbol  atomic_weight_text  mass_number_only  density  gas  I
//   material  name  density  gas  I  composition  source  Z:mass_fraction …
// a material's mass fractions as the target reader makes them of its
// composition.
#include <cstdio>
#include <string>

#include "scattering/targets/elements.h"
#include "scattering/targets/materials.h"
#include "scattering/targets/target.h"

int main() {
  using namespace veltrano::targets;
  for (const Element& e : Elements())
    std::printf("element\t%d\t%s\t%s\t%d\t%.17g\t%d\t%.17g\n", e.Z, std::string(e.symbol).c_str(),
                std::string(e.atomicWeightText).c_str(), e.massNumberOnly ? 1 : 0, e.density,
                e.gas ? 1 : 0, e.meanExcitationEnergy);
  for (const Material& m : Materials()) {
    std::printf("material\t%s\t%.17g\t%d\t%.17g\t%s\t%s\t", std::string(m.name).c_str(), m.density,
                m.gas ? 1 : 0, m.meanExcitationEnergy, std::string(m.composition).c_str(),
                std::string(m.source).c_str());
    const Target target = ParseTarget(m.name);
    for (const TargetComponent& component : target.components)
      std::printf(" %d:%.17g", component.element->Z, component.massFraction);
    std::printf("\n");
  }
  return 0;
}
