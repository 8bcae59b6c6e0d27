// The beam's path through matter as the scattering model integrates it: an
// ordered list of segments, each a material of some areal thickness with the
// beam's kinetic energy along it. One foil is one segment; a stack of layers
// is several, each entered with the energy the one before it left.
#pragma once

#include <functional>
#include <vector>

namespace veltrano::moliere_bethe {

// One element of a segment's material.
struct Scatterer {
  int Z;                // atomic number, 1 … 98
  double A;             // atomic weight, g/mol
  double massFraction;  // share of the material's mass
};

// T(s): the kinetic energy in MeV after a depth s (g/cm²) into the segment,
// for 0 ≤ s ≤ the segment's thickness; 0 or less where the beam has stopped.
using EnergyAlongSegment = std::function<double(double depth)>;

struct PathSegment {
  std::vector<Scatterer> elements;
  double arealDensity;  // g/cm², > 0
  EnergyAlongSegment energyAt;
};

// The energy of a beam that loses none: the thin-foil limit.
EnergyAlongSegment ConstantEnergy(double kineticEnergyMeV);

}  // namespace veltrano::moliere_bethe
