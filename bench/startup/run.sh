#!/usr/bin/env bash
# Start-up time (exec to window mapped) and peak memory of veltrano beside a
# bare Qt Widgets window, in a private Xvfb.
#
# usage: bench/startup/run.sh [BUILD-DIR]   (default: build)
# The build directory must be configured with -DVELTRANO_BUILD_BENCHMARKS=ON.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
cmake --build "$build" --target startup_bench

source "$here/../../tests/e2e/xvfb_session.sh"
start_xvfb
export QT_QPA_PLATFORM=xcb

"$build/bench/startup/startup_bench" --benchmark_repetitions=3 \
  --benchmark_report_aggregates_only=true --benchmark_counters_tabular=true
