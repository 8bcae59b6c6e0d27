// Speed of the angular distribution: the whole table for one foil, as the
// distribution window redraws it and the batch program prints it.
#include <benchmark/benchmark.h>

#include <sstream>

#include "scattering/distribution/angular_distribution.h"

namespace {

// 50 MeV protons through 1 mg/cm² of nickel (B ≈ 5.24) and through
// 100 mg/cm² (B ≈ 10.5).
constexpr veltrano::DistributionSource kNickel{4.80842630355435e-4, 5.24028129840844,
                                               0.0544306064778778};
constexpr veltrano::DistributionSource kThick{4.80842630355435e-3, 10.5446995991603,
                                              0.841040805722961};

void WholeTable(benchmark::State& state, veltrano::DistributionSource source) {
  for (auto _ : state) {
    const veltrano::AngularDistribution distribution(source.chiC, source.B);
    benchmark::DoNotOptimize(veltrano::Tabulate(distribution, source.formThetaDegrees));
  }
}
BENCHMARK_CAPTURE(WholeTable, Nickel, kNickel)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(WholeTable, ThickFoil, kThick)->Unit(benchmark::kMicrosecond);

// The same table as TSV text.
void WholeBlock(benchmark::State& state) {
  for (auto _ : state) {
    std::ostringstream out;
    veltrano::WriteDistributionBlock(out, 1, kNickel, "");
    benchmark::DoNotOptimize(out.str());
  }
}
BENCHMARK(WholeBlock)->Unit(benchmark::kMicrosecond);

}  // namespace
