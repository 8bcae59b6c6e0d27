// Speed of the Molière–Bethe model: a thin foil (the beam keeps its energy)
// and a thick one, where the path integral follows a slowing beam.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "scattering/moliere_bethe/foil_scattering.h"
#include "scattering/moliere_bethe/model.h"
#include "scattering/stack/stack.h"

namespace {

using veltrano::moliere_bethe::ConstantEnergy;
using veltrano::moliere_bethe::EvaluateScattering;
using veltrano::moliere_bethe::PathSegment;
using veltrano::moliere_bethe::Projectile;

constexpr Projectile kProton{938.27208816, 1, std::nullopt};

// 50 MeV protons through 1 mg/cm² of nickel.
void ThinFoil(benchmark::State& state) {
  const std::vector<PathSegment> path{{{{28, 58.6934, 1}}, 1e-3, ConstantEnergy(50)}};
  for (auto _ : state) benchmark::DoNotOptimize(EvaluateScattering(kProton, path));
}
BENCHMARK(ThinFoil)->Unit(benchmark::kMicrosecond);

// 50 µm of Mylar (three elements).
void ThinCompound(benchmark::State& state) {
  const std::vector<PathSegment> path{
      {{{1, 1.008, 0.041959}, {6, 12.011, 0.625017}, {8, 15.999, 0.333025}},
       6.95e-3,
       ConstantEnergy(50)}};
  for (auto _ : state) benchmark::DoNotOptimize(EvaluateScattering(kProton, path));
}
BENCHMARK(ThinCompound)->Unit(benchmark::kMicrosecond);

// 158.6 MeV protons through 20 g/cm² of aluminium, leaving with 43 MeV: the
// energy along the path from a range–energy power law, about as costly to
// call as an interpolated range table.
void ThickFoil(benchmark::State& state) {
  const double t = 20.14;
  const auto energy = [t](double s) {
    const double p = 1.77;
    const double in = std::pow(158.6, p);
    return std::pow(in - (in - std::pow(42.99, p)) * s / t, 1 / p);
  };
  const std::vector<PathSegment> path{{{{13, 26.9815385, 1}}, t, energy}};
  for (auto _ : state) benchmark::DoNotOptimize(EvaluateScattering(kProton, path));
}
BENCHMARK(ThickFoil)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The same through the readers and the energy loss, as the batch program and
// Python run it (the stopping table made on the first call and kept).
void NamedFoil(benchmark::State& state, const char* thickness) {
  namespace targets = veltrano::targets;
  const targets::Beam beam = targets::ParseBeam("p");
  const targets::Energy energy = targets::ParseEnergy("158.6 MeV");
  const targets::Target target = targets::ParseTarget("Al");
  const targets::Thickness foil = targets::ParseThickness(thickness);
  for (auto _ : state)
    benchmark::DoNotOptimize(
        veltrano::moliere_bethe::ScatterThroughFoil(beam, energy, target, foil).model);
}
BENCHMARK_CAPTURE(NamedFoil, Thin, "0.2237 g/cm2")->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(NamedFoil, Thick, "20.14 g/cm2")->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// Five layers and a detector 1 m behind: 15.7 MeV electrons through a
// Ti-6Al-4V window, 2 cm of air, a gold foil, Mylar and Kapton (the stopping
// tables made on the first call and kept).
void FiveLayerStack(benchmark::State& state) {
  namespace targets = veltrano::targets;
  const auto layer = [](const char* target, const char* thickness) {
    veltrano::stack::Layer l{targets::ParseTarget(target), 0, std::nullopt, 0};
    const targets::Thickness t = targets::ParseThickness(thickness);
    l.arealDensity = targets::ThicknessMgPerCm2(t, l.target) * 1e-3;
    l.thicknessMetres = targets::ThicknessMetres(t, l.target);
    return l;
  };
  veltrano::stack::StackRequest request;
  request.beam = targets::ParseBeam("e-");
  request.kineticEnergyMeV = 15.7;
  request.layers = {layer("Ti 0.9 Al 0.06 V 0.04 4.43 g/cm3", "41.2 um"), layer("air", "2 cm"),
                    layer("Au", "16.2 um"), layer("Mylar", "112.7 um"), layer("Kapton", "25 um")};
  request.detectorDistanceMetres = 1.0;
  for (auto _ : state) benchmark::DoNotOptimize(veltrano::stack::EvaluateStack(request));
}
BENCHMARK(FiveLayerStack)->Unit(benchmark::kMicrosecond);

}  // namespace
