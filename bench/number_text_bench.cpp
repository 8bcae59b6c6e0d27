// Cost of the number texts: one calculation writes eight general texts and
// the solver one grouped fixed text per pass.
#include <benchmark/benchmark.h>

#include "scattering/numbers/decimal_digits.h"
#include "scattering/numbers/number_parsing.h"
#include "scattering/numbers/number_text.h"

namespace {

// Typical results of the calculation: β², (pv)², χc², χc, b, B, xw, θ.
const long double kTypicalValues[] = {
    0.0100540069553147L, 478.512703463346L, 3.29188287254037E-7L, 5.73749333047618E-4L,
    3.59411787396742L,   5.38734587427136L, 0.83131478389036L,    0.0630236395941993L};

void BM_ToDecimalDigits(benchmark::State& state) {
  for (auto _ : state) {
    for (long double value : kTypicalValues)
      benchmark::DoNotOptimize(veltrano::ToDecimalDigits(value));
  }
  state.SetItemsProcessed(state.iterations() * std::size(kTypicalValues));
}
BENCHMARK(BM_ToDecimalDigits);

void BM_GeneralText(benchmark::State& state) {
  const veltrano::NumberFormat format{".", ","};
  for (auto _ : state) {
    for (long double value : kTypicalValues)
      benchmark::DoNotOptimize(veltrano::GeneralText(value, format));
  }
  state.SetItemsProcessed(state.iterations() * std::size(kTypicalValues));
}
BENCHMARK(BM_GeneralText);

void BM_GroupedFixedText(benchmark::State& state) {
  const veltrano::NumberFormat format{".", ","};
  for (auto _ : state) {
    for (long double value : kTypicalValues) {
      benchmark::DoNotOptimize(veltrano::GroupedFixedText(value, 8, format));
    }
  }
  state.SetItemsProcessed(state.iterations() * std::size(kTypicalValues));
}
BENCHMARK(BM_GroupedFixedText);

void BM_ParseNumber(benchmark::State& state) {
  const veltrano::NumberFormat format{".", ","};
  const char* texts[] = {"50", "28", "1", "58", "1", "1", "0.00000012", "-3.59411787396742"};
  for (auto _ : state) {
    for (const char* text : texts) benchmark::DoNotOptimize(veltrano::ParseNumber(text, format));
  }
  state.SetItemsProcessed(state.iterations() * std::size(texts));
}
BENCHMARK(BM_ParseNumber);

}  // namespace

BENCHMARK_MAIN();
