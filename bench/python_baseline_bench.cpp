// What the Python module is measured against (bench/python_bench.py runs
// this program): the C++ calculation alone, for one set of inputs and for
// the thickness scan of a million lines that the Python benchmark makes
// with calculate_many.
#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "python/input_text.h"
#include "scattering/chain/calculation.h"

namespace {

using veltrano::NumberFormat;

// The initial texts, as calculate(50, 28, 1, 58, 1, 1) reads them.
void CalculateInitialTexts(benchmark::State& state) {
  const NumberFormat format;
  const std::array<std::string_view, 6> texts{"50", "28", "1", "58", "1", "1"};
  for (auto _ : state) benchmark::DoNotOptimize(veltrano::Calculate(texts, format));
}
BENCHMARK(CalculateInitialTexts);

// 50 MeV protons through nickel, t = (i + 1000) / 2000 mg/cm² for
// i = 0 .. 999999 (0.5 to 500.5 mg/cm²): the same lines as the Python scan,
// their texts made beforehand, so that only the calculations are timed.
constexpr int kScanLines = 1'000'000;

std::vector<std::string> ScanThicknessTexts() {
  std::vector<std::string> texts;
  texts.reserve(kScanLines);
  for (int i = 0; i < kScanLines; ++i)
    texts.push_back(veltrano::python::FloatRepr((i + 1000) / 2000.0));
  return texts;
}

void CalculateThicknessScan(benchmark::State& state) {
  const NumberFormat format;
  const std::vector<std::string> thicknesses = ScanThicknessTexts();
  std::vector<double> theta(kScanLines);
  for (auto _ : state) {
    for (int i = 0; i < kScanLines; ++i) {
      const veltrano::CalculationOutcome outcome =
          veltrano::Calculate({"50", "28", "1", "58", thicknesses[i], "1"}, format);
      theta[i] = static_cast<double>(outcome.values[7].value_or(0.0L));
    }
    benchmark::DoNotOptimize(theta.data());
  }
  state.counters["lines"] = kScanLines;
}
BENCHMARK(CalculateThicknessScan)->Unit(benchmark::kMillisecond);

}  // namespace
