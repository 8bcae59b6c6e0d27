// Speed of reading a target and computing its effective element, and of the
// batch program's --targets lines against the six-field lines they give.
#include <benchmark/benchmark.h>

#include <sstream>
#include <string>

#include "batch/batch_run.h"
#include "batch/target_lines.h"
#include "scattering/targets/target.h"

namespace {

// Goal: a target read and its Z_eff and A_eff within 5 µs.
void ParseTargetText(benchmark::State& state, const char* text) {
  for (auto _ : state) {
    const veltrano::targets::Target target = veltrano::targets::ParseTarget(text);
    benchmark::DoNotOptimize(target.zEff);
    benchmark::DoNotOptimize(target.aEff);
  }
}
BENCHMARK_CAPTURE(ParseTargetText, element, "Ni");
BENCHMARK_CAPTURE(ParseTargetText, formula, "C10H8O4 1.39 g/cm3");
BENCHMARK_CAPTURE(ParseTargetText, groups, "Ca5(PO4)3F");
BENCHMARK_CAPTURE(ParseTargetText, mixture, "H 0.111894 O 0.888106");
BENCHMARK_CAPTURE(ParseTargetText, material, "Mylar");
BENCHMARK_CAPTURE(ParseTargetText, alloy, "Havar");
BENCHMARK_CAPTURE(ParseTargetText, gas, "P10 500 mbar 25 C");

const char* const kTargetLines[] = {
    "p\t50 MeV\tNi\t1 mg/cm2\n",
    "alpha\t5 MeV/u\tMylar\t12 um\n",
    "12C\t100 MeV/u\tC10H8O4 1.39 g/cm3\t6 um\n",
    "p\t50 MeV\twater\t1 mg/cm2\n",
    "d\t20 MeV\tHavar\t2 um\n",
    "p\t50 MeV\tair\t10 cm\n",
};

std::string TargetInput() {
  std::string input;
  for (int i = 0; i < 100; ++i)
    for (const char* line : kTargetLines) input += line;
  return input;
}

// The same lines as six fields: the first six columns of the --targets output.
std::string SixFieldInput(const std::string& targetInput) {
  std::istringstream in(targetInput);
  std::ostringstream out, err;
  veltrano::batch::RunTargetBatch(in, out, err, {});
  std::istringstream lines(out.str());
  std::string six;
  for (std::string line; std::getline(lines, line);) {
    size_t at = 0;
    for (int i = 0; i < 6; ++i) at = line.find('\t', at) + 1;
    six += line.substr(0, at - 1) + "\n";
  }
  return six;
}

// Goal: --targets within twice the six-field batch for the same lines.
void BatchTargetLines(benchmark::State& state) {
  const std::string input = TargetInput();
  for (auto _ : state) {
    std::istringstream in(input);
    std::ostringstream out, err;
    veltrano::batch::RunTargetBatch(in, out, err, {});
    benchmark::DoNotOptimize(out.str().size());
  }
  state.SetItemsProcessed(state.iterations() * 600);
}
BENCHMARK(BatchTargetLines)->Unit(benchmark::kMillisecond);

void BatchSixFieldLines(benchmark::State& state) {
  const std::string input = SixFieldInput(TargetInput());
  for (auto _ : state) {
    std::istringstream in(input);
    std::ostringstream out, err;
    veltrano::batch::RunBatch(in, out, err, {});
    benchmark::DoNotOptimize(out.str().size());
  }
  state.SetItemsProcessed(state.iterations() * 600);
}
BENCHMARK(BatchSixFieldLines)->Unit(benchmark::kMillisecond);

}  // namespace
