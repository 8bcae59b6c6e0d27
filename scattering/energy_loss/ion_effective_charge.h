// The effective charge of a slow heavy ion: Brandt and Kitagawa's theory of
// a partly stripped ion screened by its own bound electrons (W. Brandt and
// M. Kitagawa, Phys. Rev. B 25 (1982) 5631), in the form of Ziegler,
// Biersack and Littmark's stopping of heavy ions (The Stopping and Range of
// Ions in Solids, Pergamon 1985), where the ion's stopping is (ζ Z₁)² times
// a proton's of the same speed.
#pragma once

#include "scattering/energy_loss/absorber.h"

namespace veltrano::energy_loss {

// The fractional effective charge ζ (0 < ζ ≤ 1) of an ion of atomic number
// Z₁ ≥ 1 at speed v in a target whose electrons have the Fermi speed v_F,
// both in units of Bohr's speed v₀ = αc (v ≥ 0, v_F > 0):
//   the ion's speed relative to the electrons
//     v_r = v (1 + v_F²/(5v²))                          for v ≥ v_F,
//     v_r = (3v_F/4) (1 + (2/3)(v/v_F)² − (1/15)(v/v_F)⁴) for v < v_F;
//   its degree of ionisation, y_r = max(v_r, 1) / Z₁^(2/3), at least 0.13,
//     q = 1 − exp(0.803 y_r^0.3 − 1.3167 y_r^0.6 − 0.38157 y_r − 0.008983 y_r²),
//     held within [0, 1];
//   the screening length of its bound electrons, in Bohr radii, Ziegler,
//   Biersack and Littmark's empirical Λ = max(Λ₀, Λ₁) in place of Brandt and
//   Kitagawa's variational one, which leaves a slow ion far too little
//   stopping (25 keV/u Ar in Pb: −78 % against ICRU Report 73):
//     Λ₀ = (0.8 − q min(1.2, 0.6 + Z₁/30)) / Z₁^(1/3),
//     Λ₁ = 0 for q < 0.2, rising linearly to B at q = max(0, 0.9 − 0.025 Z₁),
//          B up to q = max(0, 1 − 0.025 min(16, Z₁)), then falling linearly
//          to 0 at q = 1, B = min(0.43, max(0.32, 0.12 + 0.025 Z₁)) / Z₁^(1/3)
//     (their factor on Λ₀ for each Z₁, a table not at hand, is taken as 1);
//   and
//     ζ = q + (1 − q)/(2 v_F²) · ln(1 + (4 Λ v_F / 1.919)²).
double BrandtKitagawaChargeFraction(int Z1, double speed, double fermiSpeed);

// The same for one ion in one target, its powers of Z₁ computed once.
class BrandtKitagawa {
 public:
  BrandtKitagawa(int Z1, double fermiSpeed);
  // ζ at the speed v (units of v₀).
  double Fraction(double speed) const;

 private:
  double fermiSpeed_;
  double zThird_;      // Z₁^(1/3)
  double zTwoThirds_;  // Z₁^(2/3)
  double slowStart_;   // Λ₀ = slowStart_ − q slowSlope_
  double slowSlope_;
  double plateau_;     // B of the screening length Λ₁
  double rampEnd_;     // q where Λ₁ reaches B
  double plateauEnd_;  // q where it starts to fall
};

// A metal of Ashcroft and Mermin's table of free-electron Fermi speeds
// (Solid State Physics, 1976, table 2.1), with the valence they took.
struct FreeElectronMetal {
  int Z;
  int valence;
  double fermiSpeed;  // 10⁸ cm/s, as tabulated
};
// The metal of atomic number Z in that table (Li, Be, Na, Mg, Al, K, Fe, Cu,
// Zn, Ga, Rb, Ag, Cd, In, Sn, Cs, Au, Hg, Tl, Pb, Bi), else nullptr.
const FreeElectronMetal* FindFreeElectronMetal(int Z);

// The Fermi speed of the target's electrons in units of v₀: the tabulated
// metals' own, v₀ for every other element (their valence electrons are
// not a free gas; v₀ is the Fermi speed of a gas at the mean density of a
// carbon's or water's valence electrons within some 20 %); a compound takes
// the mean over its electrons.
double FermiSpeed(const Absorber& absorber);

}  // namespace veltrano::energy_loss
