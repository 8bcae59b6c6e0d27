#include "scattering/energy_loss/heavy_stopping.h"

#include <algorithm>
#include <cmath>

#include "scattering/energy_loss/compound_low_energy.h"
#include "scattering/energy_loss/physical_constants.h"
#include "scattering/energy_loss/proton_fit.h"

namespace veltrano::energy_loss {
namespace {

// The proton's speed, per u of the projectile's mass, below which the
// low-speed form holds (MeV/u).
constexpr double kJoinEnergyPerU = 2.0;

// The least energy per u of Hubert, Bimbot and Gauvin's effective charge.
constexpr double kHubertLowestPerU = 2.5;

// e² a₀ in MeV cm², for Lindhard and Scharff's electronic stopping.
constexpr double kE2A0 = 1.43996448e-13 * 5.29177210903e-9;

double Square(double x) { return x * x; }

// Σₙ≥₁ 1/(n(n² + y²)). For y² ≤ 0.05 (a proton above some 10 keV/u… any
// fast projectile) by its expansion in powers of y²,
//   Σₖ (−y²)ᵏ ζ(2k + 3),
// eight terms, the first left out below 0.05⁸ = 4e-11 of the sum; else N
// terms, N at least 10 and 4y, then the tail ∫_N^∞ f − f(N)/2 − f'(N)/12 of
// f(x) = 1/(x(x² + y²)), whose error is below 1e-9 of the sum.
double BlochSum(double y2) {
  if (y2 <= 0.05) {
    // ζ(3), ζ(5), …, ζ(17).
    constexpr double kZeta[8] = {1.2020569031595942, 1.0369277551433699, 1.0083492773819229,
                                 1.0020083928260821, 1.0004941886041194, 1.0001227133475785,
                                 1.0000305882363070, 1.0000076371976379};
    double sum = 0.0;
    for (int k = 7; k >= 0; --k) sum = kZeta[k] - y2 * sum;
    return sum;
  }
  const int N = std::max(10, int(4.0 * std::sqrt(y2)) + 1);
  double sum = 0.0;
  for (int n = 1; n <= N; ++n) sum += 1.0 / (n * (double(n) * n + y2));
  const double x2 = double(N) * N;
  const double f = 1.0 / (N * (x2 + y2));
  const double slope = -(3.0 * x2 + y2) / (x2 * Square(x2 + y2));
  const double integral = y2 > 1e-12 ? std::log1p(y2 / x2) / (2.0 * y2) : 1.0 / (2.0 * x2);
  return sum + integral - 0.5 * f - slope / 12.0;
}

}  // namespace

HeavyStopping::HeavyStopping(const Projectile& projectile, const Absorber& absorber)
    : projectile_(projectile), absorber_(absorber) {
  chargeNumber_ = projectile.nuclearZ > 0 ? projectile.nuclearZ : std::abs(projectile.z);
  if (chargeNumber_ > 2) lindhardSorensen_ = &LindhardSorensenTable::OfCharge(chargeNumber_);
  // Hubert, Bimbot and Gauvin fitted elements; a compound takes the mean Z
  // of its electrons. Below their 2.5 MeV/u Brandt and Kitagawa's charge,
  // scaled to meet theirs there.
  double electrons = 0.0, weighted = 0.0;
  for (const AbsorberElement& e : absorber.elements) {
    electrons += e.massFraction * e.Z / e.atomicWeight;
    weighted += e.massFraction * e.Z / e.atomicWeight * e.Z;
  }
  {
    // Hubert, Bimbot and Gauvin's constants for this ion and target (below).
    const double Z1 = chargeNumber_;
    const double Z2 = electrons > 0.0 ? weighted / electrons : 1.0;
    const double lnZ2 = std::log(Z2);
    const double D = 1.164 + 0.2319 * std::exp(-0.004302 * Z2);
    hubertX1_ = D + 1.658 * std::exp(-0.05170 * Z1);
    hubertX2_ = (8.144 + 0.09876 * lnZ2) * std::pow(Z1, -(0.5218 + 0.02521 * lnZ2));
    hubertX3_ = 0.3140 + 0.01072 * lnZ2;
  }
  brandtKitagawa_.emplace(std::max(chargeNumber_, 1), FermiSpeed(absorber));
  brandtKitagawaScale_ = 1.0;
  if (chargeNumber_ > 2) {
    const double gamma = 1.0 + kHubertLowestPerU / kAtomicMassUnitMeV;
    brandtKitagawaScale_ =
        HubertCharge(kHubertLowestPerU) / BrandtKitagawaCharge(1.0 - 1.0 / (gamma * gamma));
  }
  // Lindhard and Scharff, Phys. Rev. 124 (1961) 128: per atom
  //   S = 8π e² a₀ Z₁^(7/6) Z₂ / (Z₁^(2/3) + Z₂^(2/3))^(3/2) · v/v₀,
  // here for the proton (Z₁ = 1), per gram and per β (v/v₀ = β/α).
  lindhardScharff_ = 0.0;
  for (const AbsorberElement& e : absorber.elements) {
    const double z2 = e.Z;
    lindhardScharff_ += e.massFraction * kAvogadro / e.atomicWeight * 8.0 * kPi * kE2A0 * z2 /
                        std::pow(1.0 + std::pow(z2, 2.0 / 3.0), 1.5) / kFineStructure;
  }
  // The ZBL constants of each element (Nuclear), for this projectile and for
  // the proton (whose nuclear stopping a table's total includes).
  const auto partners = [&absorber](double Z1, double M1) {
    std::vector<NuclearPartner> list;
    for (const AbsorberElement& e : absorber.elements) {
      const double Z2 = e.Z, M2 = e.atomicWeight;
      const double screening = std::pow(Z1, 0.23) + std::pow(Z2, 0.23);
      list.push_back({32.53 * M2 / (Z1 * Z2 * (M1 + M2) * screening),
                      e.massFraction * kAvogadro / M2 * 8.462e-15 * Z1 * Z2 * M1 /
                          ((M1 + M2) * screening) * 1e-6});
    }
    return list;
  };
  nuclear_ = partners(chargeNumber_ > 0 ? chargeNumber_ : 1.0, projectile.massInU());
  protonNuclear_ = partners(1.0, kProtonMassMeV / kAtomicMassUnitMeV);
  shellSquares_ = shellCubes_ = 0.0;
  for (const AbsorberElement& e : absorber.elements) {
    const double I = e.meanExcitationEnergy, share = e.massFraction / e.atomicWeight;
    shellSquares_ += share * I * I / absorber.zOverA;
    shellCubes_ += share * I * I * I / absorber.zOverA;
  }
  joinEnergy_ = kJoinEnergyPerU * projectile.massInU();
  const double atJoin = BetheWithCorrections(joinEnergy_);
  const Kinematics k = KinematicsOf(joinEnergy_, projectile.massMeV);
  const double z2 = Square(EffectiveCharge(k.beta2));
  lowScale_ = atJoin / (z2 * LowSpeedProton(k.beta2));
  // Andersen and Ziegler's fits hold up to 1 MeV protons (in a compound by
  // Bragg's rule, in liquid water ICRU Report 49's table); from there to the
  // join, where neither they nor Bethe's formula (its shell correction
  // frozen below βγ = 0.13) is sure, S follows the power of T that meets
  // both ends.
  fitted_ = HasProtonFits(absorber);
  waterTable_ = absorber.material == "water";
  fitEnd_ = kProtonFitHighestKeV * 1e-3 * projectile.massMeV / kProtonMassMeV;
  atFitEnd_ = 0.0;
  bridgeExponent_ = 0.0;
  alphaBelowTable_ = 1.0;
  if (waterTable_ && chargeNumber_ == 2) {
    // Below the α table, the proton's at the same speed times the helium
    // charge squared, scaled to meet the table at its first point.
    const double lowest = kWaterAlphaTableLowest * projectile.massInU();
    const double z = EffectiveCharge(KinematicsOf(lowest, projectile.massMeV).beta2);
    alphaBelowTable_ =
        (WaterAlphaStopping(kWaterAlphaTableLowest) - Nuclear(lowest)) /
        (z * z * WaterProtonElectronic(lowest * kProtonMassMeV / projectile.massMeV));
  }
  if (fitted_) {
    atFitEnd_ = FittedLowSpeed(fitEnd_);
    bridgeExponent_ = std::log(atJoin / atFitEnd_) / std::log(joinEnergy_ / fitEnd_);
  }
}

double HeavyStopping::FittedLowSpeed(double T) const {
  return FittedLowSpeed(T, EffectiveCharge(KinematicsOf(T, projectile_.massMeV).beta2));
}

double HeavyStopping::FittedLowSpeed(double T, double z) const {
  const double protonMeV = T * kProtonMassMeV / projectile_.massMeV;
  if (!waterTable_) return z * z * BraggProtonFitStopping(absorber_, protonMeV * 1e3);
  if (chargeNumber_ == 2) {
    const double perU = T / projectile_.massInU();
    if (perU >= kWaterAlphaTableLowest) return WaterAlphaStopping(perU) - Nuclear(T);
    return alphaBelowTable_ * z * z * WaterProtonElectronic(protonMeV);
  }
  return z * z * WaterProtonElectronic(protonMeV);
}

double HeavyStopping::WaterProtonElectronic(double protonMeV) const {
  // The table's total less the nuclear part; below its 1 keV, S ∝ v.
  const double E = std::max(protonMeV, kWaterProtonTableLowest);
  const double electronic = WaterProtonStopping(E) - ZieglerBiersackLittmark(protonNuclear_, E);
  return protonMeV < E ? electronic * std::sqrt(protonMeV / E) : electronic;
}

double HeavyStopping::EffectiveCharge(double beta2) const {
  const int Z1 = chargeNumber_;
  if (Z1 <= 1) return Z1;
  const double uEnergyKeV =  // the energy per u of a particle of speed β, keV/u
      (1.0 / std::sqrt(1.0 - beta2) - 1.0) * kAtomicMassUnitMeV * 1e3;
  if (Z1 == 2) {
    // Helium's effective charge (Ziegler, Biersack and Littmark 1985):
    //   γ² = 1 − exp(−Σ cᵢ Bⁱ), B = ln(E / (keV/u)),
    // times [1 + (0.007 + 0.00005 Z₂) exp(−(7.6 − B)²)]².
    const double B = std::log(std::max(uEnergyKeV, 1.0));
    const double sum =
        0.2865 + B * (0.1266 + B * (-0.001429 + B * (0.02402 + B * (-0.01135 + B * 0.001475))));
    double z2mean = 0.0;
    for (const AbsorberElement& e : absorber_.elements) z2mean += e.massFraction * e.Z;
    const double shell = 1.0 + (0.007 + 0.00005 * z2mean) * std::exp(-Square(7.6 - B));
    return 2.0 * std::sqrt(1.0 - std::exp(-std::min(sum, 50.0))) * shell;
  }
  const double uEnergy = uEnergyKeV * 1e-3;  // MeV/u
  if (uEnergy >= kHubertLowestPerU) return HubertCharge(uEnergy);
  return brandtKitagawaScale_ * BrandtKitagawaCharge(beta2);
}

double HeavyStopping::HubertCharge(double uEnergy) const {
  // Hubert, Bimbot and Gauvin, At. Data Nucl. Data Tables 46 (1990) 1,
  // eqs. (2)-(9), fitted to the stopping of ions from O to U in solids from
  // Be to U at 2.5 … 500 MeV/u: an ion stops as an α of the same speed times
  // (γ Z₁/2)², with
  //   γ = 1 − x₁ exp(−x₂ E^x₃ Z₁^(−x₄)),  E in MeV/u,
  //   x₁ = D + B exp(−C Z₁),  D = 1.164 + 0.2319 exp(−0.004302 Z₂),
  //   B = 1.658,  C = 0.05170,
  //   x₂ = 8.144 + 0.09876 ln Z₂,  x₃ = 0.3140 + 0.01072 ln Z₂,
  //   x₄ = 0.5218 + 0.02521 ln Z₂;
  // the charge returned is γ Z₁, and Bethe's stopping number the α's. The
  // constants x₁, x₂ Z₁^(−x₄) and x₃ are computed once, in the constructor.
  return chargeNumber_ * (1.0 - hubertX1_ * std::exp(-hubertX2_ * std::pow(uEnergy, hubertX3_)));
}

double HeavyStopping::BrandtKitagawaCharge(double beta2) const {
  // ζ Z₁ at the ion's speed v/v₀ = β/α in the target's electrons.
  const double speed = std::sqrt(beta2) / kFineStructure;
  return chargeNumber_ * brandtKitagawa_->Fraction(speed);
}

double HeavyStopping::ShellCorrection(double betaGamma) const {
  // Barkas and Berger (NASA SP-3013, 1964), as ICRU Report 37 uses it: the
  // shell correction C of an atom of mean excitation energy I (eV), with
  // η = βγ,
  //   C = (0.422377 η⁻² + 0.0304043 η⁻⁴ − 0.00038106 η⁻⁶) 10⁻⁶ I²
  //     + (3.858019 η⁻² − 0.1667989 η⁻⁴ + 0.00157955 η⁻⁶) 10⁻⁹ I³,
  // enters the stopping number as −C/Z; a compound adds its elements' C/Z
  // with their shares of the electrons. The formula holds for η ≥ 0.13;
  // below (protons under 7.9 MeV), where its powers of η⁻¹ diverge, the
  // correction is held at its value at η = 0.13.
  const double eta = std::max(betaGamma, 0.13);
  const double e2 = 1.0 / (eta * eta), e4 = e2 * e2, e6 = e4 * e2;
  const double first = (0.422377 * e2 + 0.0304043 * e4 - 0.00038106 * e6) * 1e-6;
  const double second = (3.858019 * e2 - 0.1667989 * e4 + 0.00157955 * e6) * 1e-9;
  return first * shellSquares_ + second * shellCubes_;
}

double HeavyStopping::StoppingNumber(const Kinematics& k, double z) const {
  const double I = absorber_.meanExcitationEnergy * 1e-6;  // MeV
  const double twoMcBetaGamma2 = 2.0 * kElectronMassMeV * k.betaGamma * k.betaGamma;
  double L = 0.5 * std::log(twoMcBetaGamma2 * k.maxTransfer / (I * I)) - k.beta2;
  if (absorber_.hasDensityEffect) L -= 0.5 * DensityEffect(absorber_.densityEffect, k.betaGamma);
  L -= ShellCorrection(k.betaGamma);
  // Bloch's correction (F. Bloch, Ann. Phys. 16 (1933) 285):
  //   L₂ = −y² Σₙ 1 / (n (n² + y²)), y = zα/β,
  // the first N terms summed, the rest by the Euler–Maclaurin formula.
  const double y2 = Square(z * kFineStructure) / k.beta2;
  L -= y2 * BlochSum(y2);
  // Mott's correction for light projectiles (S. P. Ahlen, Rev. Mod. Phys. 52
  // (1980) 121): ΔL = π α z β / 2.
  if (std::fabs(z) <= 2.0) L += 0.5 * kPi * kFineStructure * z * std::sqrt(k.beta2);
  return L;
}

double HeavyStopping::BetheWithCorrections(double T) const {
  const Kinematics k = KinematicsOf(T, projectile_.massMeV);
  return BetheWithCorrections(k, EffectiveCharge(k.beta2));
}

double HeavyStopping::BetheWithCorrections(const Kinematics& k, double z) const {
  if (chargeNumber_ > 2) {
    // Ions heavier than helium. Hubert, Bimbot and Gauvin's rule scales the
    // stopping of an α of the same speed, (z_eff/2)² S_α: their charge,
    // fitted to measured stopping, carries the slow ion's own reduction
    // (Bloch's term of the full charge, far beyond its reach at η = zα/β > 1),
    // so the stopping number is the α's, with Bloch's and Mott's terms of
    // z = 2. A fast ion is a bare nucleus, whose stopping number carries the
    // Lindhard–Sørensen correction of its own charge in their place; its
    // fitted charge tends to Z₁ there. The larger of the two holds: the α's
    // at low speed, the bare nucleus' where its relativistic gain (the exact
    // Mott term) outweighs its Bloch term (for ²³⁸U from some 190 MeV/u),
    // that is, the α's plus what ΔL_LS adds over the α's Bloch and Mott terms
    // where that is positive.
    const double excess = lindhardSorensen_->ExcessOverAlpha(k.betaGamma);
    return kBetheK * z * z * absorber_.zOverA / k.beta2 * (StoppingNumber(k, 2.0) + excess);
  }
  const double charge = projectile_.z;
  return kBetheK * charge * charge * absorber_.zOverA / k.beta2 * StoppingNumber(k, charge);
}

double HeavyStopping::LowSpeedProton(double beta2) const {
  // Varelas and Biersack, Nucl. Instrum. Methods 79 (1970) 213: the low- and
  // high-speed stopping combined as 1/S = 1/S_low + 1/S_high, with
  // Lindhard and Scharff's S_low ∝ v and the leading Bethe term
  // S_high = K ⟨Z/A⟩ / β² · ln(1 + 2 m c² β² / I).
  const double low = lindhardScharff_ * std::sqrt(beta2);
  const double high =
      kBetheK * absorber_.zOverA / beta2 *
      std::log1p(2.0 * kElectronMassMeV * beta2 / (absorber_.meanExcitationEnergy * 1e-6));
  return low * high / (low + high);
}

double HeavyStopping::Electronic(double T) const {
  const Kinematics k = KinematicsOf(T, projectile_.massMeV);
  // p … α take their own charge in Bethe's formula, and the bridge none.
  const bool charged = T >= joinEnergy_ ? chargeNumber_ > 2 : !(fitted_ && T > fitEnd_);
  return Electronic(T, k, charged ? EffectiveCharge(k.beta2) : projectile_.z);
}

double HeavyStopping::Electronic(double T, const Kinematics& k, double z) const {
  if (T >= joinEnergy_) return BetheWithCorrections(k, z);
  if (fitted_) {
    if (T <= fitEnd_) return FittedLowSpeed(T, z);
    return atFitEnd_ * std::pow(T / fitEnd_, bridgeExponent_);
  }
  return lowScale_ * z * z * LowSpeedProton(k.beta2);
}

double HeavyStopping::Nuclear(double T) const { return ZieglerBiersackLittmark(nuclear_, T); }

double HeavyStopping::ZieglerBiersackLittmark(const std::vector<NuclearPartner>& partners,
                                              double T) {
  // ZBL universal nuclear stopping (J. F. Ziegler, J. P. Biersack and
  // U. Littmark, The Stopping and Range of Ions in Solids, Pergamon 1985):
  // per atom S_n = 8.462e-15 Z₁Z₂M₁ / ((M₁+M₂)(Z₁^0.23+Z₂^0.23)) · s_n(ε) eV cm²
  // with the reduced energy ε = 32.53 M₂ E / (Z₁Z₂(M₁+M₂)(Z₁^0.23+Z₂^0.23)),
  // E in keV, and s_n = ln(1 + 1.1383 ε) / (2 [ε + 0.01321 ε^0.21226 + 0.19593 √ε])
  // up to ε = 30, ln ε / (2ε) above.
  const double EkeV = T * 1e3;
  double total = 0.0;
  for (const NuclearPartner& partner : partners) {
    const double epsilon = partner.reducedEnergyPerKeV * EkeV;
    const double reduced = epsilon <= 30.0
                               ? std::log1p(1.1383 * epsilon) /
                                     (2.0 * (epsilon + 0.01321 * std::pow(epsilon, 0.21226) +
                                             0.19593 * std::sqrt(epsilon)))
                               : std::log(epsilon) / (2.0 * epsilon);
    total += partner.perGram * reduced;
  }
  return total;
}

}  // namespace veltrano::energy_loss
