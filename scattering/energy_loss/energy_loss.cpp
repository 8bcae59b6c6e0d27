#include "scattering/energy_loss/energy_loss.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "scattering/energy_loss/electron_stopping.h"
#include "scattering/energy_loss/physical_constants.h"

namespace veltrano::energy_loss {
namespace {

// The range table's grid: ten steps per decade of T, each integrated by
// Simpson's rule in u = ln T (error ~ h⁵ of a smooth integrand, its ends the
// grid's own nodes), and interpolated by cubic Hermite polynomials in u whose end slopes are
// the exact dR/du = T/S (error ~ h⁴).
constexpr int kStepsPerDecade = 10;
// Below this share of its energy lost, a layer is thin: its exit energy and
// straggling are integrated directly, not read from the range table (whose
// slope holds to 2e-4, so that the two ways meet within some 2e-8 of T).
constexpr double kThinShare = 1e-4;
constexpr double kMostDensity = 100.0;  // g/cm³
// Muons and pions reach 10⁹ MeV per u of their mass (113 TeV for the muon,
// 150 TeV for the pion, beyond the 100 TeV of the published tables), so
// that the range table's grid spans whole decades.
constexpr double kMuonPionMostEnergyPerU = 1e9;  // MeV

bool IsMuonOrPion(const Projectile& p) {
  return p.kind == ProjectileKind::kHeavy && p.nuclearZ == 0 && p.massNumber == 0;
}

std::string Reach(const Projectile& p) {
  if (p.kind != ProjectileKind::kHeavy) return "";
  return IsMuonOrPion(p) ? "" : " (1 TeV/u)";
}
// Three-point Gauss–Legendre on [0, 1], for the mean energy of a thin layer.
const double kGaussNodes[3] = {0.5 - 0.5 * std::sqrt(0.6), 0.5, 0.5 + 0.5 * std::sqrt(0.6)};
constexpr double kGaussWeights[3] = {5.0 / 18.0, 8.0 / 18.0, 5.0 / 18.0};

std::string MeV(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4g MeV", value);
  return text;
}

struct Hermite {
  double h00, h10, h01, h11;
};
Hermite HermiteBasis(double t) {
  const double t2 = t * t, t3 = t2 * t;
  return {2 * t3 - 3 * t2 + 1, t3 - 2 * t2 + t, -2 * t3 + 3 * t2, t3 - t2};
}

}  // namespace

StoppingTable::StoppingTable(const targets::Beam& beam, const targets::Target& target,
                             std::optional<double> maxEnergy,
                             std::optional<double> meanExcitationEnergy)
    : projectile_(MakeProjectile(beam)), absorber_(MakeAbsorber(target, meanExcitationEnergy)) {
  // The densest element, osmium, has 22.6 g/cm³: far beyond it the density
  // effect's parameters mean nothing.
  if (absorber_.density && !(*absorber_.density <= kMostDensity))
    throw EnergyLossError("the density of " + target.text +
                          " is beyond any matter: the stopping powers hold up to 100 g/cm³");
  if (projectile_.kind == ProjectileKind::kHeavy) {
    heavy_.emplace(projectile_, absorber_);
    minEnergy_ = 1e-3 * projectile_.massInU();
    maxEnergy_ = 1e6 * projectile_.massInU();
    if (IsMuonOrPion(projectile_)) {
      // Their radiative losses, and the muon's spin in its ionisation.
      radiative_.emplace(absorber_, projectile_.massMeV);
      spinHalf_ = std::fabs(projectile_.massMeV - kMuonMassMeV) < 1.0;
      maxEnergy_ = kMuonPionMostEnergyPerU * projectile_.massInU();
    }
  } else {
    minEnergy_ = 1e-3;
    maxEnergy_ = 1e6;
  }
  tableEnergy_ = maxEnergy.value_or(maxEnergy_);
  CheckEnergy(tableEnergy_, "the energy");

  step_ = kLn10 / kStepsPerDecade;
  const double u0 = std::log(minEnergy_);
  const int steps = std::max(1, int(std::ceil((std::log(tableEnergy_) - u0) / step_ - 1e-9)));
  nodes_.reserve(steps + 1);
  // Below the grid the electronic stopping grows as the speed, S ∝ √T:
  // R = 2T/S, ∫T dR = (2/3) T²/S.
  Node first = NodeAt(minEnergy_);
  first.u = u0;
  first.range = 2.0 * first.dRange;
  first.path = 2.0 / 3.0 * first.dPath;
  first.spread = 0.0;
  nodes_.push_back(first);
  // The grid's energies by their ratios (within some 1e-14 of e^u).
  const double halfStep = std::exp(0.5 * step_), fullStep = halfStep * halfStep;
  double T = minEnergy_;
  for (int k = 1; k <= steps; ++k) {
    const Node& previous = nodes_.back();
    // Simpson's rule on the step: its ends are the grid's nodes, so each
    // step costs two stopping powers.
    const Node middle = NodeAt(T * halfStep);
    T *= fullStep;
    Node node = NodeAt(T);
    node.u = u0 + k * step_;
    node.range = previous.range + step_ / 6 * (previous.dRange + 4 * middle.dRange + node.dRange);
    node.path = previous.path + step_ / 6 * (previous.dPath + 4 * middle.dPath + node.dPath);
    node.spread =
        previous.spread + step_ / 6 * (previous.dSpread + 4 * middle.dSpread + node.dSpread);
    nodes_.push_back(node);
  }
}

void StoppingTable::CheckEnergy(double T, const char* what) const {
  if (!std::isfinite(T) || !(T > 0.0))
    throw EnergyLossError(std::string(what) + " must be a positive finite number");
  if (T < minEnergy_ * (1 - 1e-12))
    throw EnergyLossError(std::string(what) + " " + MeV(T) +
                          " is below the least the stopping powers hold for, " + MeV(minEnergy_) +
                          (projectile_.kind == ProjectileKind::kHeavy ? " (1 keV/u)" : ""));
  if (T > maxEnergy_ * (1 + 1e-12))
    throw EnergyLossError(std::string(what) + " " + MeV(T) +
                          " is above the most the stopping powers hold for, " + MeV(maxEnergy_) +
                          Reach(projectile_));
}

StoppingPower StoppingTable::Stopping(double T) const {
  CheckEnergy(T, "the energy");
  if (radiative_) {
    // The same charge as the range table's nodes take (a muon's or pion's is
    // its own, ±1, whose square enters).
    const Kinematics k = KinematicsOf(T, projectile_.massMeV);
    return HeavyStoppingAt(T, k, heavy_->EffectiveCharge(k.beta2));
  }
  if (heavy_) return {heavy_->Electronic(T), heavy_->Nuclear(T), 0.0};
  const bool positron = projectile_.kind == ProjectileKind::kPositron;
  return {ElectronCollisionStopping(absorber_, T, positron), 0.0,
          ElectronRadiativeStopping(absorber_, T, positron)};
}

StoppingPower StoppingTable::HeavyStoppingAt(double T, const Kinematics& k, double charge) const {
  StoppingPower S{heavy_->Electronic(T, k, charge), heavy_->Nuclear(T), 0.0};
  if (radiative_) {
    S.electronic += HighEnergyIonisationTerms(absorber_, T, k, projectile_.massMeV, spinHalf_);
    S.radiative = radiative_->Stopping(T);
  }
  return S;
}

double StoppingTable::BohrRate(const Kinematics& k, double charge) const {
  return 0.5 * kBetheK * absorber_.zOverA * charge * charge / k.beta2 * k.maxTransfer *
         (1.0 - 0.5 * k.beta2);
}

double StoppingTable::StragglingRate(double T) const {
  // Bohr's variance per path with the relativistic factor:
  //   dΩ²/ds = (K/2) ⟨Z/A⟩ z² / β² · W_max (1 − β²/2),
  // z the effective charge of an ion.
  if (heavy_) {
    const Kinematics k = KinematicsOf(T, projectile_.massMeV);
    return BohrRate(k, heavy_->EffectiveCharge(k.beta2));
  }
  const Kinematics k = KinematicsOf(T, kElectronMassMeV);
  // An electron can lose at most half its energy to the other (identical)
  // electron; a positron all of it.
  const double maxTransfer = projectile_.kind == ProjectileKind::kElectron ? 0.5 * T : T;
  return 0.5 * kBetheK * absorber_.zOverA / k.beta2 * maxTransfer * (1.0 - 0.5 * k.beta2);
}

StoppingTable::Node StoppingTable::NodeAt(double T) const {
  double S = 0.0, straggling = 0.0;
  if (heavy_) {
    // The kinematics and an ion's effective charge once, for the stopping
    // and the straggling.
    const Kinematics k = KinematicsOf(T, projectile_.massMeV);
    const double z = heavy_->EffectiveCharge(k.beta2);
    S = HeavyStoppingAt(T, k, z).total();
    straggling = BohrRate(k, z);
  } else {
    S = Stopping(T).total();
    straggling = StragglingRate(T);
  }
  if (!(S > 0.0) || !std::isfinite(S))
    throw EnergyLossError("the stopping power at " + MeV(T) +
                          " is not a positive number: outside the reach of its formulas");
  Node node{};
  node.dRange = T / S;
  node.dPath = T * T / S;
  node.dSpread = T * straggling / (S * S * S);
  return node;
}

StoppingTable::Node StoppingTable::Interpolate(double T) const {
  const double u = std::log(T);
  const double x = (u - nodes_.front().u) / step_;
  const int k = std::clamp(int(std::floor(x)), 0, int(nodes_.size()) - 2);
  const Node& a = nodes_[k];
  const Node& b = nodes_[k + 1];
  const Hermite H = HermiteBasis(x - k);
  Node node{};
  node.u = u;
  node.range =
      H.h00 * a.range + H.h10 * step_ * a.dRange + H.h01 * b.range + H.h11 * step_ * b.dRange;
  node.path = H.h00 * a.path + H.h10 * step_ * a.dPath + H.h01 * b.path + H.h11 * step_ * b.dPath;
  node.spread =
      H.h00 * a.spread + H.h10 * step_ * a.dSpread + H.h01 * b.spread + H.h11 * step_ * b.dSpread;
  return node;
}

double StoppingTable::Range(double T) const {
  if (!std::isfinite(T) || !(T >= 0.0))
    throw EnergyLossError("the energy must be a finite number, 0 or above");
  if (T > std::exp(nodes_.back().u) * (1 + 1e-12))
    throw EnergyLossError("the energy " + MeV(T) + " is above the table's " +
                          MeV(std::exp(nodes_.back().u)));
  if (T <= minEnergy_) return nodes_.front().range * std::sqrt(T / minEnergy_);
  return Interpolate(T).range;
}

double StoppingTable::EnergyOfRange(double R) const {
  const Node& first = nodes_.front();
  if (R <= first.range) return minEnergy_ * (R / first.range) * (R / first.range);
  auto above = std::upper_bound(nodes_.begin(), nodes_.end(), R,
                                [](double r, const Node& n) { return r < n.range; });
  if (above == nodes_.end()) return std::exp(nodes_.back().u);
  const Node& a = *(above - 1);
  const Node& b = *above;
  // Newton on the Hermite cubic R(t), kept inside [lo, hi].
  double lo = 0.0, hi = 1.0;
  double t = (R - a.range) / (b.range - a.range);
  for (int i = 0; i < 50; ++i) {
    const Hermite H = HermiteBasis(t);
    const double value =
        H.h00 * a.range + H.h10 * step_ * a.dRange + H.h01 * b.range + H.h11 * step_ * b.dRange;
    const double t2 = t * t;
    const double slope = (6 * t2 - 6 * t) * a.range + (3 * t2 - 4 * t + 1) * step_ * a.dRange +
                         (-6 * t2 + 6 * t) * b.range + (3 * t2 - 2 * t) * step_ * b.dRange;
    const double residual = value - R;
    if (residual > 0)
      hi = t;
    else
      lo = t;
    double next = slope > 0 ? t - residual / slope : 0.5 * (lo + hi);
    if (!(next > lo && next < hi)) next = 0.5 * (lo + hi);
    if (std::fabs(next - t) < 1e-15) {
      t = next;
      break;
    }
    t = next;
  }
  return std::exp(a.u + t * step_);
}

double StoppingTable::EnergyAfter(double T, double s) const {
  if (!std::isfinite(s) || s < 0.0)
    throw EnergyLossError("the depth must be a finite number, 0 or above");
  if (s == 0.0) return T;
  if (IsThin(T, s)) {
    // Less than 1e-4 of T lost: the difference of two ranges would lose the
    // digits of the loss; dT/ds = −S(T) by two steps of Runge–Kutta.
    double energy = T;
    const double h = s / 2;
    for (int step = 0; step < 2; ++step) {
      const double k1 = Stopping(energy).total();
      const double k2 = Stopping(energy - 0.5 * h * k1).total();
      const double k3 = Stopping(energy - 0.5 * h * k2).total();
      const double k4 = Stopping(energy - h * k3).total();
      energy -= h * (k1 + 2 * k2 + 2 * k3 + k4) / 6;
    }
    return std::min(energy, T);
  }
  const double remaining = Range(T) - s;
  if (remaining <= 0.0) return 0.0;
  return std::min(EnergyOfRange(remaining), T);
}

bool StoppingTable::IsThin(double T, double s) const {
  return T >= minEnergy_ && T <= maxEnergy_ && s * Stopping(T).total() < kThinShare * T;
}

double StoppingTable::EnergyPathIntegral(double T, double s) const {
  const double Tout = EnergyAfter(T, s);
  if (Tout > minEnergy_ && std::log(T / Tout) < step_) {
    // Within one step of the grid, ∫ T ds = ∫ T²/S du directly, by
    // three-point Gauss–Legendre: the table's difference would cancel. The
    // mean energy over the path, ∫ T²/S du / ∫ T/S du, times s.
    const double u0 = std::log(Tout), h = std::log(T) - u0;
    double path = 0.0, length = 0.0;
    for (int g = 0; g < 3; ++g) {
      const Node node = NodeAt(std::exp(u0 + kGaussNodes[g] * h));
      path += kGaussWeights[g] * node.dPath;
      length += kGaussWeights[g] * node.dRange;
    }
    return path / length * s;
  }
  auto pathAt = [&](double e) {
    if (e <= minEnergy_) {
      const double r = e / minEnergy_;
      return nodes_.front().path * r * r * std::sqrt(r);  // ∝ T^(5/2)
    }
    return Interpolate(e).path;
  };
  return pathAt(T) - pathAt(Tout);
}

double StoppingTable::EnergyVariance(double T, double s) const {
  const double Tout = EnergyAfter(T, s);
  if (Tout <= minEnergy_) return 0.0;
  // A thin layer: Bohr's variance at its mean energy.
  if (IsThin(T, s)) return StragglingRate(0.5 * (T + Tout)) * s;
  const double S = Stopping(Tout).total();
  return std::max(0.0, S * S * (Interpolate(T).spread - Interpolate(Tout).spread));
}

FoilPassage ThroughFoil(const StoppingTable& table, double T, double t) {
  if (!std::isfinite(t) || !(t > 0.0))
    throw EnergyLossError("the thickness must be a positive finite number");
  if (!std::isfinite(T) || T < table.MinimumEnergy() || T > table.MaximumEnergy())
    table.Stopping(T);  // throws the reason
  if (T > table.TableEnergy() * (1 + 1e-12))
    throw EnergyLossError("the energy lies above the table's");
  FoilPassage passage{};
  passage.entranceEnergy = T;
  passage.thickness = t;
  passage.entranceStopping = table.Stopping(T);
  passage.range = table.Range(T);
  passage.stops = t >= passage.range;
  passage.stopDepth = passage.stops ? passage.range : 0.0;
  passage.exitEnergy = passage.stops ? 0.0 : table.EnergyAfter(T, t);
  passage.energyLost = T - passage.exitEnergy;
  const double path = std::min(t, passage.range);
  passage.meanEnergy = table.EnergyPathIntegral(T, path) / path;
  passage.energySpread = passage.stops ? 0.0 : std::sqrt(table.EnergyVariance(T, t));
  passage.regime = FoilPassage::Regime::kGaussian;
  passage.kappa = 0.0;
  passage.mostProbableLoss = passage.energyLost;
  const Projectile& projectile = table.projectile();
  if (projectile.kind == ProjectileKind::kHeavy) {
    const Absorber& absorber = table.absorber();
    const Kinematics k = KinematicsOf(T, projectile.massMeV);
    const double z = projectile.nuclearZ > 0 ? projectile.nuclearZ : projectile.z;
    const double xi = 0.5 * kBetheK * absorber.zOverA * z * z * path / k.beta2;
    passage.kappa = xi / k.maxTransfer;
    passage.regime = passage.kappa > 10.0   ? FoilPassage::Regime::kGaussian
                     : passage.kappa > 0.01 ? FoilPassage::Regime::kVavilov
                                            : FoilPassage::Regime::kLandau;
    if (passage.regime != FoilPassage::Regime::kGaussian && !passage.stops) {
      // Landau's most probable loss (PDG, Review of Particle Physics,
      // "Passage of particles through matter", eq. 34.12):
      //   Δp = ξ [ln(2mc²β²γ²/I) + ln(ξ/I) + j − β² − δ], j = 0.200.
      const double I = absorber.meanExcitationEnergy * 1e-6;
      const double delta =
          absorber.hasDensityEffect ? DensityEffect(absorber.densityEffect, k.betaGamma) : 0.0;
      passage.mostProbableLoss =
          std::max(0.0, xi * (std::log(2.0 * kElectronMassMeV * k.betaGamma * k.betaGamma / I) +
                              std::log(xi / I) + 0.200 - k.beta2 - delta));
    }
  }
  return passage;
}

}  // namespace veltrano::energy_loss
