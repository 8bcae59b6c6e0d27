// Sweeps the B solver over b below 1, where B − ln B = b has no root and
// every run must end in an error, and reports how each run ends, the
// longest runs (b, passes, time) and whether the cycle guard ended every
// run that would otherwise repeat for ever.
//
// Each b is solved twice: by SolveB itself (timed), and by a replay of the
// same iteration without the guard that remembers every iterate, so that an
// exact repeat is seen at the pass where it happens. The two must end alike:
// the same error after the same number of passes, or, for a run that
// repeats, SolveB's EInvalidOp from the guard at the pass its bound gives
// (CycleSeenAt in scattering/chain/cycle_guard.h).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "scattering/chain/cycle_guard.h"
#include "scattering/arithmetic/errors.h"
#include "scattering/chain/newton_loop.h"
#include "scattering/chain/residual_rounding.h"
#include "scattering/chain/solve_b.h"

namespace {

constexpr const char* kHelp =
    R"(Usage: solve_b_sweep [--count N] [--group S] [--from X --to Y] [--log] [--top K]

Solves B - ln B = b for N values of b below 1 and reports how the runs end,
the K longest runs (b, passes of the loop, time) and any run whose end
differs from a replay of the iteration without its cycle guard.

  --count N    number of values of b (default 100000)
  --group S    digit-group separator of the residual text (default ",";
               --group "" means none); the decimal separator is "."
  --log        space 1 - b logarithmically between X and Y
               (default 1e-7 .. 1e-2)
  --from X --to Y
               without --log: space b evenly in (X, Y) (default 0 .. 1)
  --top K      how many of the longest runs to list (default 5)

The sweeps of docs/solver-sweep.md:
  solve_b_sweep --log --count 200000 --group ,
  solve_b_sweep --log --count 200000 --group ""
  solve_b_sweep --count 200000 --group ,
  solve_b_sweep --count 200000 --group ""
(tools/solve_b_sweep/sweep.sh runs all four.) The exit status is 1 when
any run ends differently from its replay.
)";

// How a run ended, and after how many passes of the loop (stopping tests).
struct Ending {
  std::string outcome;  // "root", an error class, "repeat" or "cap"
  unsigned long long passes = 0;
  unsigned long long repeatOf = 0;  // for "repeat": the pass that first had the iterate
};

template <typename Solve>
Ending EndingOf(Solve&& solve, unsigned long long& passes) {
  Ending ending;
  try {
    ending.outcome = solve();
  } catch (const veltrano::EZeroDivide&) {
    ending.outcome = "EZeroDivide";
  } catch (const veltrano::EInvalidOp&) {
    ending.outcome = "EInvalidOp";
  } catch (const veltrano::EOverflow&) {
    ending.outcome = "EOverflow";
  } catch (const veltrano::EConvertError&) {
    ending.outcome = "EConvertError";
  }
  ending.passes = passes;
  return ending;
}

// The 80 bits of an extended value.
struct Bits {
  std::uint64_t significand;
  std::uint16_t signAndExponent;
  bool operator==(const Bits&) const = default;
};
struct BitsHash {
  size_t operator()(const Bits& b) const {
    return std::hash<std::uint64_t>()(b.significand * 31 + b.signAndExponent);
  }
};
Bits BitsOf(long double x) {
  Bits bits{};
  std::memcpy(&bits.significand, &x, 8);
  std::memcpy(&bits.signAndExponent, reinterpret_cast<const char*>(&x) + 8, 2);
  return bits;
}

// The iteration of SolveB replayed step by step with no guard: every iterate is
// remembered with the pass that produced it.
Ending Replay(long double b, const veltrano::NumberFormat& format, unsigned long long cap) {
  const veltrano::ResidualRounding rounding(format);
  unsigned long long passes = 0, repeatOf = 0;
  Ending ending = EndingOf(
      [&]() -> std::string {
        long double B = veltrano::FirstStepForB(b);
        std::unordered_map<Bits, unsigned long long, BitsHash> seen{{BitsOf(B), 0}};
        for (;;) {
          B = veltrano::NewtonStepForB(B, veltrano::ResidualForB(B, b));
          const long double residual = veltrano::ResidualForB(B, b);
          ++passes;
          if (rounding.WithinTolerance(residual)) return "root";
          const auto [at, inserted] = seen.emplace(BitsOf(B), passes);
          if (!inserted) {
            repeatOf = at->second;
            return "repeat";
          }
          if (passes >= cap) return "cap";
        }
      },
      passes);
  ending.repeatOf = repeatOf;
  return ending;
}

struct Run {
  long double b;
  Ending ending;
  double microseconds;
};

}  // namespace

int main(int argc, char** argv) {
  long count = 100000;
  long top = 5;
  bool logarithmic = false;
  long double from = 1e-7L, to = 1e-2L;
  bool rangeGiven = false;
  veltrano::NumberFormat format{".", ","};
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto next = [&]() -> const char* {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "solve_b_sweep: missing value for %s\n", arg.c_str());
        std::exit(2);
      }
      return argv[++i];
    };
    if (arg == "--count")
      count = std::atol(next());
    else if (arg == "--group")
      format.groupSeparator = next();
    else if (arg == "--from") {
      from = std::strtold(next(), nullptr);
      rangeGiven = true;
    } else if (arg == "--to") {
      to = std::strtold(next(), nullptr);
      rangeGiven = true;
    } else if (arg == "--log")
      logarithmic = true;
    else if (arg == "--top")
      top = std::atol(next());
    else if (arg == "--help" || arg == "-h") {
      std::fputs(kHelp, stdout);
      return 0;
    } else {
      std::fputs(kHelp, stderr);
      return 2;
    }
  }
  if (!logarithmic && !rangeGiven) {
    from = 0.0L;
    to = 1.0L;
  }

  std::map<std::string, long> tally;
  std::vector<Run> longest, slowest;
  long repeats = 0, guardEndedRepeats = 0, mismatches = 0;
  unsigned long long totalPasses = 0;
  double totalSeconds = 0;
  auto keep = [&](std::vector<Run>& list, const Run& run, auto longer) {
    list.push_back(run);
    std::sort(list.begin(), list.end(), longer);
    if (static_cast<long>(list.size()) > top) list.pop_back();
  };
  for (long k = 0; k < count; ++k) {
    const long double u = (k + 0.5L) / count;
    const long double b =
        logarithmic ? 1.0L - std::exp(std::log(from) + u * (std::log(to) - std::log(from)))
                    : from + u * (to - from);
    unsigned long long passes = 0;
    const auto start = std::chrono::steady_clock::now();
    const Ending ending = EndingOf(
        [&] {
          veltrano::SolveB(b, format, &passes);
          return std::string("root");
        },
        passes);
    const double us =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
    totalSeconds += us * 1e-6;
    totalPasses += ending.passes;
    ++tally[ending.outcome];

    // The replay may run well past SolveB's end only on a repeat, which it
    // sees within one period; the cap is a safety net for the tool itself.
    const Ending replay = Replay(b, format, 100 * ending.passes + 1000);
    bool agrees;
    if (replay.outcome == "repeat") {
      ++repeats;
      const unsigned long long period = replay.passes - replay.repeatOf;
      agrees = ending.outcome == "EInvalidOp" &&
               ending.passes == veltrano::CycleSeenAt(replay.repeatOf, period);
      if (agrees) ++guardEndedRepeats;
    } else {
      agrees = replay.outcome == ending.outcome && replay.passes == ending.passes;
    }
    if (!agrees) {
      ++mismatches;
      std::printf("  MISMATCH b = %.21Lg: SolveB %s after %llu passes, replay %s after %llu\n", b,
                  ending.outcome.c_str(), ending.passes, replay.outcome.c_str(), replay.passes);
    }

    const Run run{b, ending, us};
    keep(longest, run,
         [](const Run& x, const Run& y) { return x.ending.passes > y.ending.passes; });
    keep(slowest, run, [](const Run& x, const Run& y) { return x.microseconds > y.microseconds; });
  }

  std::printf("%s b, %ld values, group separator \"%s\": %.3f s in SolveB, %llu passes\n",
              logarithmic ? "1 - b logarithmic" : "b even", count, format.groupSeparator.c_str(),
              totalSeconds, totalPasses);
  std::printf("  range %.3Lg .. %.3Lg\n", from, to);
  for (const auto& [outcome, n] : tally) std::printf("  ends %-14s %ld\n", outcome.c_str(), n);
  std::printf("  runs that repeat without the guard: %ld, ended by the guard: %ld\n", repeats,
              guardEndedRepeats);
  std::printf("  runs that end unlike their replay: %ld\n", mismatches);
  // A single timing can include the machine's other work; the runs listed
  // are timed again and the shortest of five times is shown.
  auto list = [&](const char* title, const std::vector<Run>& runs) {
    std::printf("  %s (shortest of 5 timings):\n", title);
    for (const Run& run : runs) {
      double best = run.microseconds;
      for (int repeat = 0; repeat < 5; ++repeat) {
        unsigned long long passes = 0;
        const auto start = std::chrono::steady_clock::now();
        EndingOf(
            [&] {
              veltrano::SolveB(run.b, format, &passes);
              return std::string();
            },
            passes);
        best = std::min(best, std::chrono::duration<double, std::micro>(
                                  std::chrono::steady_clock::now() - start)
                                  .count());
      }
      std::printf("    b = %.21Lg  passes = %llu  time = %.1f us  ends: %s\n", run.b,
                  run.ending.passes, best, run.ending.outcome.c_str());
    }
  };
  list("most passes", longest);
  list("longest single times", slowest);
  return mismatches == 0 ? 0 : 1;
}
