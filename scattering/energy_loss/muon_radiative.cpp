#include "scattering/energy_loss/muon_radiative.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <mutex>
#include <tuple>

#include "scattering/energy_loss/physical_constants.h"

namespace veltrano::energy_loss {

namespace {
constexpr int kNodesPerDecade = 10;
constexpr double kHighestTotalEnergy = 2e8;  // MeV: above the 100 TeV the tables reach
}  // namespace

// One element's b on the grid uᵢ = ln(2M) + i h, each node integrated on
// first use.
struct MuonRadiativeStopping::ElementGrid {
  ElementGrid(int Z_, double A_, double M_)
      : Z(Z_),
        A(A_),
        M(M_),
        u0(std::log(2.0 * M_)),
        step(kLn10 / kNodesPerDecade),
        size(int(std::ceil((std::log(kHighestTotalEnergy) - u0) / step)) + 1),
        nodes(new RadiativeLossRates[size]),
        ready(new std::atomic<bool>[size]) {
    for (int i = 0; i < size; ++i) ready[i].store(false, std::memory_order_relaxed);
  }

  // Double-checked: a node already made costs one atomic load.
  const RadiativeLossRates& Node(int i) const {
    if (!ready[i].load(std::memory_order_acquire)) {
      const std::lock_guard<std::mutex> lock(making);
      if (!ready[i].load(std::memory_order_relaxed)) {
        nodes[i] = ElementRadiativeRates(Z, A, M, std::exp(u0 + i * step));
        ready[i].store(true, std::memory_order_release);
      }
    }
    return nodes[i];
  }

  int Z;
  double A, M, u0, step;
  int size;
  std::unique_ptr<RadiativeLossRates[]> nodes;
  std::unique_ptr<std::atomic<bool>[]> ready;
  mutable std::mutex making;
};

namespace {

std::shared_ptr<const MuonRadiativeStopping::ElementGrid> GridOf(int Z, double A, double M) {
  static std::mutex mutex;
  static std::map<std::tuple<int, double, double>,
                  std::shared_ptr<const MuonRadiativeStopping::ElementGrid>>
      grids;
  const std::lock_guard<std::mutex> lock(mutex);
  auto& grid = grids[{Z, A, M}];
  if (!grid) grid = std::make_shared<const MuonRadiativeStopping::ElementGrid>(Z, A, M);
  return grid;
}

}  // namespace

MuonRadiativeStopping::MuonRadiativeStopping(const Absorber& absorber, double massMeV)
    : massMeV_(massMeV) {
  for (const AbsorberElement& e : absorber.elements)
    parts_.push_back({GridOf(e.Z, e.atomicWeight, massMeV), e.massFraction});
  if (parts_.empty()) return;
  const int size = parts_.front().grid->size;
  totals_.reset(new std::atomic<double>[size]);
  for (int i = 0; i < size; ++i) totals_[i].store(std::nan(""), std::memory_order_relaxed);
}

double MuonRadiativeStopping::TotalAt(int i) const {
  double total = totals_[i].load(std::memory_order_acquire);
  if (std::isnan(total)) {
    total = 0.0;
    for (const Part& part : parts_) total += part.massFraction * part.grid->Node(i).total();
    totals_[i].store(total, std::memory_order_release);
  }
  return total;
}

RadiativeLossRates MuonRadiativeStopping::Rates(double T) const {
  RadiativeLossRates sum{0.0, 0.0, 0.0};
  if (parts_.empty() || T < massMeV_) return sum;  // below the grid, E < 2M
  const ElementGrid& first = *parts_.front().grid;
  const double x = (std::log(T + massMeV_) - first.u0) / first.step;
  if (!(x >= 0.0)) return sum;
  // Four-point Lagrange interpolation in ln E on the nodes k−1 … k+2 (at the
  // grid's ends the nearest four).
  const int k = std::clamp(int(std::floor(x)), 1, first.size - 3);
  const double t = x - k;
  const double w[4] = {-t * (t - 1.0) * (t - 2.0) / 6.0, (t + 1.0) * (t - 1.0) * (t - 2.0) / 2.0,
                       -(t + 1.0) * t * (t - 2.0) / 2.0, (t + 1.0) * t * (t - 1.0) / 6.0};
  for (const Part& part : parts_) {
    RadiativeLossRates b{0.0, 0.0, 0.0};
    for (int j = 0; j < 4; ++j) {
      const RadiativeLossRates& node = part.grid->Node(k - 1 + j);
      b.bremsstrahlung += w[j] * node.bremsstrahlung;
      b.pairProduction += w[j] * node.pairProduction;
      b.photonuclear += w[j] * node.photonuclear;
    }
    // Where a process sets in, the cubic may dip below 0.
    sum.bremsstrahlung += part.massFraction * std::max(0.0, b.bremsstrahlung);
    sum.pairProduction += part.massFraction * std::max(0.0, b.pairProduction);
    sum.photonuclear += part.massFraction * std::max(0.0, b.photonuclear);
  }
  return sum;
}

double MuonRadiativeStopping::Stopping(double T) const {
  // As Rates(T).total(), from the absorber's own sums at the nodes.
  if (parts_.empty() || T < massMeV_) return 0.0;
  const ElementGrid& first = *parts_.front().grid;
  const double x = (std::log(T + massMeV_) - first.u0) / first.step;
  const int k = std::clamp(int(std::floor(x)), 1, first.size - 3);
  const double t = x - k;
  const double b = -t * (t - 1.0) * (t - 2.0) / 6.0 * TotalAt(k - 1) +
                   (t + 1.0) * (t - 1.0) * (t - 2.0) / 2.0 * TotalAt(k) -
                   (t + 1.0) * t * (t - 2.0) / 2.0 * TotalAt(k + 1) +
                   (t + 1.0) * t * (t - 1.0) / 6.0 * TotalAt(k + 2);
  return std::max(0.0, b) * (T + massMeV_);
}

double HighEnergyIonisationTerms(const Absorber& absorber, double T, const Kinematics& k, double M,
                                 bool spinHalf) {
  // Below T = M/10 the spin term is under 1e-7 of the stopping power and the
  // electrons' bremsstrahlung nothing (W_max < m/2): spare the logarithms.
  if (T < 0.1 * M) return 0.0;
  const double E = T + M;
  double terms = 0.0;
  if (spinHalf)
    terms += kBetheK * absorber.zOverA / k.beta2 * k.maxTransfer * k.maxTransfer / (8.0 * E * E);
  const double L = std::log(2.0 * k.maxTransfer / kElectronMassMeV);
  const double brackets = std::log(2.0 * E / M) - L / 3.0;
  if (L > 0.0 && brackets > 0.0)
    terms += kBetheK / (4.0 * kPi) * absorber.zOverA * kFineStructure * brackets * L * L;
  return terms;
}

}  // namespace veltrano::energy_loss
