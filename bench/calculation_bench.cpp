// Speed of one whole calculation and of one pass of the B solver's loop.
#include <benchmark/benchmark.h>

#include <array>
#include <string>

#include "scattering/chain/calculation.h"
#include "scattering/chain/newton_loop.h"
#include "scattering/chain/residual_rounding.h"
#include "scattering/chain/solve_b.h"

namespace {

using veltrano::NumberFormat;

// A window that only keeps the texts, as cheaply as possible.
class QuietWindow final : public veltrano::CalculationWindow {
 public:
  std::string InputText(veltrano::Box box) const override {
    return inputs[veltrano::InputIndex(box)];
  }
  void SetResultText(veltrano::Box box, std::string_view text) override {
    results[veltrano::ResultIndex(box)].assign(text);
  }
  void ShowMessage(std::string_view) override { ++messages; }

  std::array<std::string, 6> inputs{"50", "28", "1", "58", "1", "1"};
  std::array<std::string, 8> results;
  int messages = 0;
};

void InitialTexts(benchmark::State& state) {
  QuietWindow window;
  const NumberFormat format{".", ","};
  for (auto _ : state) {
    veltrano::RunCalculation(window, format);
    benchmark::DoNotOptimize(window.results);
  }
}
BENCHMARK(InitialTexts);

// b just below 1: the loop runs tens of thousands of passes without a root
// and ends with an error; the time per pass is the time of a pass in the
// longest clicks.
void SolveBPassBelowOne(benchmark::State& state) {
  const NumberFormat format{".", ","};
  const long double b = 0.99999986859103340563L;
  unsigned long long passes = 0, total = 0;
  for (auto _ : state) {
    try {
      benchmark::DoNotOptimize(veltrano::SolveB(b, format, &passes));
    } catch (const veltrano::Exception&) {
    }
    total += passes;
  }
  state.counters["passes"] = static_cast<double>(passes);
  state.counters["time_per_pass"] = benchmark::Counter(
      static_cast<double>(total), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(SolveBPassBelowOne)->Unit(benchmark::kMillisecond);

// The same runs with every stopping test made through the real text round
// trip: what a pass would cost without the shortcut.
void SolveBPassBelowOneByText(benchmark::State& state) {
  const NumberFormat format{".", ","};
  const veltrano::ResidualRounding rounding(format);
  const long double b = 0.99999986859103340563L;
  const long double first = veltrano::FirstStepForB(b);
  unsigned long long total = 0;
  for (auto _ : state) {
    try {
      benchmark::DoNotOptimize(veltrano::NewtonLoopForB(first, b, [&](long double r) {
        ++total;
        return rounding.WithinToleranceByText(r);
      }));
    } catch (const veltrano::Exception&) {
    }
  }
  state.counters["time_per_pass"] = benchmark::Counter(
      static_cast<double>(total), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(SolveBPassBelowOneByText)->Unit(benchmark::kMillisecond);

}  // namespace
