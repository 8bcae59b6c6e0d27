// Electronic and nuclear stopping of particles heavier than the electron.
#pragma once

#include <optional>
#include <vector>

#include "scattering/energy_loss/absorber.h"
#include "scattering/energy_loss/ion_effective_charge.h"
#include "scattering/energy_loss/kinematics.h"
#include "scattering/energy_loss/lindhard_sorensen.h"
#include "scattering/energy_loss/projectile.h"

namespace veltrano::energy_loss {

class HeavyStopping {
 public:
  HeavyStopping(const Projectile& projectile, const Absorber& absorber);

  // Electronic (collision) stopping power, MeV cm²/g, at T (MeV): Bethe's
  // formula with its corrections at high speed, the low-speed form joined to
  // it continuously below JoinEnergy(). The low-speed form is Andersen and
  // Ziegler's fit for the proton of the same speed (in a compound by Bragg's
  // rule; in liquid water ICRU Report 49's table, for α its α table) times
  // the effective charge squared, up to a proton's 1 MeV, bridged to Bethe's
  // value at JoinEnergy() by a power of T. A target with an element beyond
  // the fits takes the universal form of Varelas and Biersack scaled to meet
  // Bethe's value.
  double Electronic(double kineticEnergy) const;
  // The same, for a caller that already holds the kinematics at T and
  // EffectiveCharge(kinematics.beta2) (the range table, whose straggling
  // needs them too): the same value, without computing them again.
  double Electronic(double kineticEnergy, const Kinematics& kinematics,
                    double effectiveCharge) const;
  // Nuclear stopping power, MeV cm²/g: the universal ZBL formula.
  double Nuclear(double kineticEnergy) const;

  // The stopping number L of Bethe's formula
  //   S = K z² ⟨Z/A⟩ / β² · L
  // with its corrections (shell, Bloch, Mott, density effect), for a charge z.
  double StoppingNumber(const Kinematics& kinematics, double z) const;
  // The shell correction C/Z of the absorber at βγ.
  double ShellCorrection(double betaGamma) const;
  // The charge the projectile carries through the absorber at β (equilibrium
  // effective charge; the full charge of p, d, t, μ, π). For ions heavier
  // than helium, Hubert, Bimbot and Gauvin's from 2.5 MeV/u, relative to the
  // α (Bethe's stopping number is then the α's), and below Brandt and
  // Kitagawa's, relative to the proton, scaled to meet theirs at 2.5 MeV/u.
  double EffectiveCharge(double beta2) const;
  // T (MeV) below which the low-speed form holds.
  double JoinEnergy() const { return joinEnergy_; }

 private:
  // Bethe's formula with its corrections at T, its kinematics and the
  // effective charge (an ion's; p … α, μ and π carry their own charge).
  double BetheWithCorrections(const Kinematics& kinematics, double charge) const;
  double BetheWithCorrections(double kineticEnergy) const;
  double LowSpeedProton(double beta2) const;  // of a proton at speed β
  // Below the fit's end, for the effective charge at T.
  double FittedLowSpeed(double kineticEnergy, double charge) const;
  double FittedLowSpeed(double kineticEnergy) const;
  double WaterProtonElectronic(double protonMeV) const;
  double HubertCharge(double energyPerU) const;     // γ Z₁ at E (MeV/u)
  double BrandtKitagawaCharge(double beta2) const;  // ζ Z₁ at β

  Projectile projectile_;
  Absorber absorber_;
  int chargeNumber_;        // the nucleus' Z, or |z| of μ, π
  double lindhardScharff_;  // S_LS per β, MeV cm²/g
  double joinEnergy_;       // MeV
  double lowScale_;         // matches the low-speed form to Bethe at the join
  double hubertX1_;         // their x₁, and x₂ Z₁^(−x₄) and x₃, for this ion and target
  double hubertX2_;
  double hubertX3_;
  double brandtKitagawaScale_;  // meets their charge at 2.5 MeV/u
  bool fitted_;                 // every element with Andersen and Ziegler's fit
  bool waterTable_;             // liquid water: ICRU Report 49's own table
  double alphaBelowTable_;      // meets the α table at its first point
  double fitEnd_;               // MeV: T of 1 MeV per u, where the fit ends
  double atFitEnd_;             // MeV cm²/g at fitEnd_
  double bridgeExponent_;       // S ∝ T^p from fitEnd_ to the join
  // Σ wᵢ Iᵢ²/Aᵢ and Σ wᵢ Iᵢ³/Aᵢ over ⟨Z/A⟩ (eV², eV³): the elements' shares
  // of the shell correction.
  double shellSquares_;
  double shellCubes_;
  struct NuclearPartner {
    double reducedEnergyPerKeV;  // ε per keV of the projectile
    double perGram;              // MeV cm²/g per unit of the reduced stopping s_n(ε)
  };
  std::vector<NuclearPartner> nuclear_;
  std::vector<NuclearPartner> protonNuclear_;
  // MeV cm²/g at T (MeV) of a projectile with these partners.
  static double ZieglerBiersackLittmark(const std::vector<NuclearPartner>& partners, double T);
  // The Lindhard–Sørensen correction of an ion (Z > 2), else null.
  const LindhardSorensenTable* lindhardSorensen_ = nullptr;
  std::optional<BrandtKitagawa> brandtKitagawa_;  // of an ion in this target
};

}  // namespace veltrano::energy_loss
