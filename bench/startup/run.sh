#!/usr/bin/env bash
# Start-up time (exec to the window's first paint, and to its mapping) and
# peak memory of veltrano beside a bare Qt Widgets window, in a private Xvfb.
# The repetitions of the two programs are interleaved in random order, so a
# change of the machine's load falls on both alike.
#
# usage: bench/startup/run.sh [BUILD-DIR]   (default: build)
# The build directory must be configured with -DVELTRANO_BUILD_BENCHMARKS=ON.
set -euo pipefail

here=$(cd "$(dirname "$0")" && pwd)
build=${1:-build}
cmake --build "$build" --target startup_bench

source "$here/../../tests/e2e/xvfb_session.sh"
source "$here/../../tests/e2e/atspi_session.sh"
start_xvfb
export QT_QPA_PLATFORM=xcb
# A private runtime folder and a session bus with the accessibility bus, as a
# desktop session has them: without a bus, each start would launch one.
export XDG_RUNTIME_DIR="$session_dir"
chmod 700 "$XDG_RUNTIME_DIR"
start_session_bus

"$build/bench/startup/startup_bench" --benchmark_repetitions=8 \
  --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true --benchmark_counters_tabular=true "${@:2}"
