// The energy a charged particle loses in matter: stopping powers, the CSDA
// range, the energy at a depth and where the particle stops.
//
// A StoppingTable is made once for a projectile and an absorber and answers
// every later question about them; it holds no reference to its arguments
// and, once made, is safe to read from several threads.
//
// Units: kinetic energies T in MeV, depths and thicknesses s in g/cm² (areal
// density along the path), stopping powers in MeV cm²/g.
#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "scattering/energy_loss/absorber.h"
#include "scattering/energy_loss/heavy_stopping.h"
#include "scattering/energy_loss/muon_radiative.h"
#include "scattering/energy_loss/projectile.h"
#include "scattering/targets/beam.h"
#include "scattering/targets/target.h"

namespace veltrano::energy_loss {

// An input the energy loss cannot answer for: an energy outside the range
// the stopping powers hold for, a thickness that is not a positive finite
// number. what() gives the reason in words.
class EnergyLossError : public std::domain_error {
 public:
  using std::domain_error::domain_error;
};

struct StoppingPower {
  double electronic;  // collisions with the atomic electrons
  double nuclear;     // elastic collisions with the nuclei (heavy particles)
  double radiative;   // bremsstrahlung (e±); bremsstrahlung, pairs and photonuclear (μ, π)
  double total() const { return electronic + nuclear + radiative; }
};

class StoppingTable {
 public:
  // The table of a projectile in a target, for kinetic energies from the
  // least the table holds up to `maxEnergy` (MeV; by default the most the
  // stopping powers hold for, MaximumEnergy()). A smaller maxEnergy makes the
  // table faster to build. `meanExcitationEnergy` (eV) overrides the
  // target's I. Throws EnergyLossError for a maxEnergy out of range and
  // std::invalid_argument for a bad I.
  StoppingTable(const targets::Beam& beam, const targets::Target& target,
                std::optional<double> maxEnergy = std::nullopt,
                std::optional<double> meanExcitationEnergy = std::nullopt);

  // The stopping powers at T, computed afresh (not interpolated). T must lie
  // within [MinimumEnergy(), MaximumEnergy()], else EnergyLossError.
  StoppingPower Stopping(double kineticEnergy) const;

  // The CSDA range R(T) = ∫₀ᵀ dT'/S(T'), g/cm², for T up to the table's
  // maxEnergy. Below MinimumEnergy() the stopping is taken ∝ √T.
  double Range(double kineticEnergy) const;

  // The kinetic energy after a path s (g/cm²) from T_in: the T with
  // R(T) = R(T_in) − s; 0 where the particle has stopped (s ≥ R(T_in)).
  // Where less than 1e-4 of T_in is lost, dT/ds = −S(T) is integrated
  // directly instead (Runge–Kutta), so that a thin layer's loss keeps its
  // digits. Never above T_in.
  double EnergyAfter(double entranceEnergy, double depth) const;

  // ∫ T ds over a path s from T_in (MeV g/cm²), up to where it stops: the
  // path's mean energy times its length.
  double EnergyPathIntegral(double entranceEnergy, double depth) const;

  // The variance of the energy (MeV²) after a path s from T_in (s below the
  // range): Bohr's relativistic straggling carried through the thick
  // absorber (Payne, Phys. Rev. 185 (1969) 611; Tschalär), for a thin layer
  // (as EnergyAfter) Bohr's variance at the layer's mean energy:
  //   σ²(s) = S(T_out)² ∫ dΩ²/ds (T) / S(T)³ dT over T_out … T_in,
  //   dΩ²/ds = 4π N_A r_e² (m c²)² z² ⟨Z/A⟩ γ² (1 − β²/2).
  double EnergyVariance(double entranceEnergy, double depth) const;

  // The kinetic energies the stopping powers hold for, MeV: from 1 keV per u
  // of the projectile's mass (1 keV for electrons) up to 1 TeV per u
  // (1 TeV for electrons and positrons, 1 PeV per u, 113 and 150 TeV, for
  // muons and pions).
  double MinimumEnergy() const { return minEnergy_; }
  double MaximumEnergy() const { return maxEnergy_; }
  // The most T the range table reaches (the constructor's maxEnergy).
  double TableEnergy() const { return tableEnergy_; }

  const Projectile& projectile() const { return projectile_; }
  const Absorber& absorber() const { return absorber_; }

 private:
  struct Node {
    double u;        // ln T
    double range;    // R(T)
    double dRange;   // dR/du = T/S
    double path;     // ∫ T dR
    double dPath;    // T²/S
    double spread;   // ∫ dΩ²/ds / S³ dT
    double dSpread;  // T · dΩ²/ds / S³
  };
  // The stopping powers of a heavy particle at T, its kinematics and its
  // (effective) charge, without checking T.
  StoppingPower HeavyStoppingAt(double kineticEnergy, const Kinematics& kinematics,
                                double charge) const;
  double StragglingRate(double kineticEnergy) const;  // dΩ²/ds, MeV² cm²/g
  // Bohr's dΩ²/ds of a heavy particle of charge `charge` at `kinematics`.
  double BohrRate(const Kinematics& kinematics, double charge) const;
  bool IsThin(double entranceEnergy, double depth) const;
  Node NodeAt(double kineticEnergy) const;  // T within the table's reach, unchecked
  Node Interpolate(double kineticEnergy) const;
  double EnergyOfRange(double range) const;
  void CheckEnergy(double kineticEnergy, const char* what) const;

  Projectile projectile_;
  Absorber absorber_;
  std::optional<HeavyStopping> heavy_;              // set for heavy projectiles
  std::optional<MuonRadiativeStopping> radiative_;  // set for μ and π
  bool spinHalf_ = false;                           // μ: its ionisation's spin term
  double minEnergy_;
  double maxEnergy_;
  double tableEnergy_;
  double step_;  // the grid's step in ln T
  std::vector<Node> nodes_;
};

// A beam of kinetic energy T_in through a foil of thickness t (g/cm²).
struct FoilPassage {
  double entranceEnergy;  // T_in, MeV
  double thickness;       // t, g/cm²
  bool stops;             // the beam does not leave the foil
  double stopDepth;       // where it stops, g/cm² (the CSDA range), if it does
  double exitEnergy;      // T_out, MeV (0 if it stops)
  double energyLost;      // T_in − T_out, MeV
  double meanEnergy;      // the mean T along its path inside the foil, MeV
  double energySpread;    // σ of T_out, MeV (0 if it stops)
  StoppingPower entranceStopping;
  double range;  // CSDA range at T_in, g/cm²
  // The shape of the energy-loss distribution by Vavilov's κ = ξ/W_max
  // (ξ = (K/2) ⟨Z/A⟩ z² t/β² at the entrance): Gaussian above 10, Landau
  // below 0.01, Vavilov between; for heavy particles only (for electrons the
  // regime is left at kGaussian and κ at 0).
  enum class Regime { kGaussian, kVavilov, kLandau } regime;
  double kappa;
  // Landau's most probable energy loss, MeV (PDG, j = 0.200), where the
  // regime is Landau or Vavilov; else the mean loss.
  double mostProbableLoss;
};

// The passage through a foil. T_in must lie within the table (EnergyLossError
// otherwise); t must be a positive finite number (EnergyLossError).
FoilPassage ThroughFoil(const StoppingTable& table, double entranceEnergy, double thickness);

}  // namespace veltrano::energy_loss
