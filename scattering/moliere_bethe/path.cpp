#include "scattering/moliere_bethe/path.h"

namespace veltrano::moliere_bethe {

EnergyAlongSegment ConstantEnergy(double kineticEnergyMeV) {
  return [kineticEnergyMeV](double) { return kineticEnergyMeV; };
}

}  // namespace veltrano::moliere_bethe
