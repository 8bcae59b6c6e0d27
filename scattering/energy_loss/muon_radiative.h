// The radiative stopping power of muons and pions in an absorber, b(E)·E:
// bremsstrahlung, e⁺e⁻ pair production and photonuclear interactions (their
// formulas in muon_radiative_cross_sections.h), and the two terms the muon's
// ionisation gains at high energy.
//
// The rates b(E) of each element are integrated on a grid of total energies,
// ten nodes per decade from 2 Mc² up to above 100 TeV, each node on first
// use, and kept for the life of the program, shared by every absorber that
// holds the element (thread-safe); an absorber sums its elements' rates by
// their mass fractions. A node costs about a millisecond once; after that an
// energy costs some tens of nanoseconds per element.
#pragma once

#include <atomic>
#include <memory>
#include <vector>

#include "scattering/energy_loss/absorber.h"
#include "scattering/energy_loss/kinematics.h"
#include "scattering/energy_loss/muon_radiative_cross_sections.h"

namespace veltrano::energy_loss {

class MuonRadiativeStopping {
 public:
  // For a projectile of rest energy M (MeV) in the absorber.
  MuonRadiativeStopping(const Absorber& absorber, double massMeV);

  // b(E) of each process (cm²/g) at kinetic energy T (MeV), E = T + M,
  // interpolated in the grid (cubic in ln E: within 1e-4 of the integrals
  // from 10 GeV, 2e-3 below, where pairs set in and the radiative loss is
  // under 1 % of the total). Below the grid's first energy (E = 2M), where the processes
  // are out of reach or below 1e-8 of the ionisation, 0.
  RadiativeLossRates Rates(double kineticEnergy) const;

  // The radiative stopping power b(E)·E, MeV cm²/g.
  double Stopping(double kineticEnergy) const;

  struct ElementGrid;  // an element's b on the grid of ln E

 private:
  struct Part {
    std::shared_ptr<const ElementGrid> grid;
    double massFraction;
  };
  // The total b of the absorber at a node: NaN until first read (a race
  // computes the same value twice), shared by the copies of this object.
  double TotalAt(int node) const;

  double massMeV_;
  std::vector<Part> parts_;
  std::shared_ptr<std::atomic<double>[]> totals_;
};

// The terms the ionisation of a muon (spin ½) gains at high energy, MeV cm²/g,
// as Groom, Mokhov and Striganov add them to Bethe's formula:
//   the spin term K⟨Z/A⟩/β² · W_max²/(8E²) (Rossi, High-Energy Particles,
//   1952), and the bremsstrahlung on the atomic electrons
//   (K/4π)⟨Z/A⟩ α [ln(2E/M) − ⅓ ln(2W_max/m)] ln²(2W_max/m)
//   (Kelner, Kokoulin and Petrukhin, as Groom, Mokhov and Striganov write
//   it), with E = T + M the total energy.
// For a pion (spin 0, `spinHalf` false) the second term only. 0 below
// T = M/10, where both are below 1e-7 of the stopping power.
// `kinematics` those of the particle at T (KinematicsOf(T, massMeV)).
double HighEnergyIonisationTerms(const Absorber& absorber, double kineticEnergy,
                                 const Kinematics& kinematics, double massMeV, bool spinHalf);

}  // namespace veltrano::energy_loss
