// Sweeps the B solver over b below 1, where B − ln B = b has no root and
// every run must end in an error, and reports how each run ends and the
// longest runs (b, passes, time).
//
//   solve_b_sweep [--count N] [--group S] [--from X --to Y] [--log]
//
// --log spaces the N values of 1 − b logarithmically between X and Y
// (defaults 1e-7 .. 1e-2); without it b is spaced evenly in (X, Y).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "scattering/errors.h"
#include "scattering/solve_b.h"

namespace {

struct Run {
  long double b;
  unsigned long long passes;
  double microseconds;
  std::string outcome;
};

std::string Outcome(long double b, const veltrano::NumberFormat& format,
                    unsigned long long& passes) {
  try {
    veltrano::SolveB(b, format, &passes);
    return "root";
  } catch (const veltrano::EZeroDivide&) {
    return "EZeroDivide";
  } catch (const veltrano::EInvalidOp&) {
    return "EInvalidOp";
  } catch (const veltrano::EOverflow&) {
    return "EOverflow";
  } catch (const veltrano::EConvertError&) {
    return "EConvertError";
  }
}

}  // namespace

int main(int argc, char** argv) {
  long count = 100000;
  bool logarithmic = false;
  long double from = 1e-7L, to = 1e-2L;
  bool rangeGiven = false;
  veltrano::NumberFormat format{".", ","};
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto next = [&] { return i + 1 < argc ? argv[++i] : (std::fprintf(stderr, "missing value\n"), std::exit(2), ""); };
    if (arg == "--count") count = std::atol(next());
    else if (arg == "--group") format.groupSeparator = next();
    else if (arg == "--from") { from = std::strtold(next(), nullptr); rangeGiven = true; }
    else if (arg == "--to") { to = std::strtold(next(), nullptr); rangeGiven = true; }
    else if (arg == "--log") logarithmic = true;
    else {
      std::fprintf(stderr, "usage: solve_b_sweep [--count N] [--group S] [--from X --to Y] [--log]\n");
      return 2;
    }
  }
  if (!logarithmic && !rangeGiven) { from = 0.0L; to = 1.0L; }

  std::map<std::string, long> tally;
  std::vector<Run> longest;
  double totalSeconds = 0;
  for (long k = 0; k < count; ++k) {
    const long double u = (k + 0.5L) / count;
    const long double b = logarithmic
        ? 1.0L - std::exp(std::log(from) + u * (std::log(to) - std::log(from)))
        : from + u * (to - from);
    unsigned long long passes = 0;
    const auto start = std::chrono::steady_clock::now();
    const std::string outcome = Outcome(b, format, passes);
    const double us = std::chrono::duration<double, std::micro>(
        std::chrono::steady_clock::now() - start).count();
    totalSeconds += us * 1e-6;
    ++tally[outcome];
    longest.push_back({b, passes, us, outcome});
    std::sort(longest.begin(), longest.end(),
              [](const Run& x, const Run& y) { return x.passes > y.passes; });
    if (longest.size() > 5) longest.pop_back();
  }
  std::printf("group separator \"%s\", %ld values of b, %.3f s in all\n",
              format.groupSeparator.c_str(), count, totalSeconds);
  for (const auto& [outcome, n] : tally) std::printf("  %-14s %ld\n", outcome.c_str(), n);
  std::printf("longest runs:\n");
  for (const Run& run : longest)
    std::printf("  b = %.21Lg  passes = %llu  time = %.1f us  ends: %s\n", run.b, run.passes,
                run.microseconds, run.outcome.c_str());
}
