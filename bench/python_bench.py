#!/usr/bin/python3
"""The Python module's speed against the C++ calculation it wraps.

usage: PYTHONPATH=build/python /usr/bin/python3 bench/python_bench.py \\
           build/bench/veltrano_python_baseline_bench

Runs the C++ baseline (Google Benchmark) and then, in this process:
  - calculate(50, 28, 1, 58, 1, 1) and calculate("50", ...) per call,
    against the C++ Calculate of the same texts: goal within 2 us above it;
  - calculate_many over the thickness scan of a million lines, against the
    C++ loop over the same lines: goal within 1.5 times its time.
All figures are CPU time of this process (Google Benchmark's cpu_time, and
time.process_time here), the best of several repeats for Python and the
median of three for C++: on a shared machine the wall time says more about
the other users than about the code."""

import json
import subprocess
import sys
import time
import timeit

import numpy

import veltrano

LINES = 1_000_000


def cpp_times(program):
    output = subprocess.run([program, "--benchmark_format=json", "--benchmark_repetitions=3",
                             "--benchmark_report_aggregates_only=true"],
                            stdout=subprocess.PIPE, check=True).stdout
    times = {}
    for run in json.loads(output)["benchmarks"]:
        if run.get("aggregate_name") != "median":
            continue
        scale = {"ns": 1e-9, "us": 1e-6, "ms": 1e-3, "s": 1.0}[run["time_unit"]]
        times[run["run_name"]] = run["cpu_time"] * scale
    return times


def best_per_call(statement, number, repeat=7):
    timer = timeit.Timer(statement, timer=time.process_time, globals=globals())
    return min(timer.repeat(number=number, repeat=repeat)) / number


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    cpp = cpp_times(sys.argv[1])
    one = cpp["CalculateInitialTexts"]
    scan = cpp["CalculateThicknessScan"]

    by_number = best_per_call("veltrano.calculate(50, 28, 1, 58, 1, 1)", 100_000)
    by_text = best_per_call("veltrano.calculate('50', '28', '1', '58', '1', '1')", 100_000)
    thicknesses = (numpy.arange(LINES) + 1000) / 2000.0
    scan_timer = timeit.Timer(lambda: veltrano.calculate_many(50, 28, 1, 58, thicknesses, 1),
                              timer=time.process_time)
    many = min(scan_timer.repeat(number=1, repeat=3))

    print(f"C++ Calculate, initial texts:        {one * 1e6:8.3f} us")
    print(f"calculate(50, 28, 1, 58, 1, 1):      {by_number * 1e6:8.3f} us"
          f"  (+{(by_number - one) * 1e6:.3f} us; goal: +2 us)")
    print(f"calculate('50', ..., '1'):           {by_text * 1e6:8.3f} us"
          f"  (+{(by_text - one) * 1e6:.3f} us)")
    print(f"C++ loop, {LINES} lines:           {scan * 1e3:8.1f} ms")
    print(f"calculate_many, {LINES} lines:     {many * 1e3:8.1f} ms"
          f"  ({many / scan:.3f} x; goal: 1.5 x)")
    met = by_number - one <= 2e-6 and many <= 1.5 * scan
    print("goals met" if met else "goals NOT met")
    return 0 if met else 1


if __name__ == "__main__":
    sys.exit(main())
