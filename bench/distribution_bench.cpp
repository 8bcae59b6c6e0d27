// Speed of the angular distribution: the whole table for one foil, as the
// distribution window redraws it and the batch program prints it, and the
// numbers of a detector.
#include <benchmark/benchmark.h>

#include <cmath>
#include <numbers>
#include <sstream>
#include <vector>

#include "scattering/distribution/detector.h"
#include "scattering/distribution/distribution_block.h"
#include "scattering/distribution/distribution_table.h"

namespace {

// 50 MeV protons through 0.08 mg/cm² (B ≈ 1.38), 1 mg/cm² (B ≈ 5.24) and
// 100 mg/cm² (B ≈ 10.5) of nickel, and a foil of B = 100.
constexpr veltrano::DistributionSource kFewCollisions{1.36002833843162e-4, 1.38094678954639,
                                                      0.00620045399248469};
constexpr veltrano::DistributionSource kNickel{4.80842630355435e-4, 5.24028129840844,
                                               0.0544306064778778};
constexpr veltrano::DistributionSource kThick{4.80842630355435e-3, 10.5446995991603,
                                              0.841040805722961};
constexpr veltrano::DistributionSource kManyCollisions{1e-3, 100, 0.57};

// The distribution of one foil and its table's rows: what the window draws.
void WholeTable(benchmark::State& state, veltrano::DistributionSource source) {
  for (auto _ : state) {
    const veltrano::AngularDistribution distribution(source.chiC, source.B);
    benchmark::DoNotOptimize(veltrano::Tabulate(distribution, source.formThetaDegrees));
  }
}
BENCHMARK_CAPTURE(WholeTable, FewCollisions, kFewCollisions)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WholeTable, Nickel, kNickel)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WholeTable, ThickFoil, kThick)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WholeTable, ManyCollisions, kManyCollisions)->Unit(benchmark::kMillisecond);

// The same table with the two projected columns that a detector adds.
void WholeTableWithProjected(benchmark::State& state, veltrano::DistributionSource source) {
  for (auto _ : state) {
    const veltrano::AngularDistribution distribution(source.chiC, source.B);
    benchmark::DoNotOptimize(veltrano::Tabulate(distribution, source.formThetaDegrees,
                                                veltrano::TableColumns::kWithProjected));
  }
}
BENCHMARK_CAPTURE(WholeTableWithProjected, FewCollisions, kFewCollisions)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WholeTableWithProjected, Nickel, kNickel)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WholeTableWithProjected, ManyCollisions, kManyCollisions)
    ->Unit(benchmark::kMillisecond);

// The same table as TSV text, with its notes.
void WholeBlock(benchmark::State& state) {
  for (auto _ : state) {
    std::ostringstream out;
    veltrano::WriteDistributionBlock(out, 1, kNickel, "");
    benchmark::DoNotOptimize(out.str());
  }
}
BENCHMARK(WholeBlock)->Unit(benchmark::kMillisecond);

// What a detector 1 m behind the foil sees (share on and off, five spot
// radii), for a circle and a rectangle, the distribution already at hand.
void DetectorNumbers(benchmark::State& state, veltrano::Aperture aperture) {
  const veltrano::AngularDistribution distribution(kNickel.chiC, kNickel.B);
  const veltrano::Detector detector{1, aperture};
  for (auto _ : state) benchmark::DoNotOptimize(veltrano::ViewOnDetector(distribution, detector));
}
BENCHMARK_CAPTURE(DetectorNumbers, Circle,
                  veltrano::Aperture{veltrano::Aperture::Shape::kCircle, 5e-3, 0, 0})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DetectorNumbers, Rectangle,
                  veltrano::Aperture{veltrano::Aperture::Shape::kRectangle, 0, 10e-3, 20e-3})
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(DetectorNumbers, LongStrip,
                  veltrano::Aperture{veltrano::Aperture::Shape::kRectangle, 0, 1e-3, 1})
    ->Unit(benchmark::kMillisecond);

// The spot along x on the plane 1 m behind the foil at the table's angles,
// as the window draws it: its density and its share within ±x at each.
void SpotAlongXCurve(benchmark::State& state) {
  const veltrano::AngularDistribution distribution(kNickel.chiC, kNickel.B);
  const std::vector<double> angles = veltrano::TableAnglesDegrees(kNickel.formThetaDegrees);
  for (auto _ : state)
    for (double degrees : angles) {
      const double x = std::tan(degrees * std::numbers::pi / 180);
      benchmark::DoNotOptimize(veltrano::SpotDensityAlongX(distribution, 1, x));
      benchmark::DoNotOptimize(veltrano::SpotShareWithinX(distribution, 1, x));
    }
}
BENCHMARK(SpotAlongXCurve)->Unit(benchmark::kMillisecond);

}  // namespace
