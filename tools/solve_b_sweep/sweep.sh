#!/usr/bin/env bash
# The four sweeps of the B solver below b = 1 reported in
# docs/solver-sweep.md: 1 − b logarithmic in 1e-7 .. 1e-2 and b even in
# (0, 1), each with the group separator "," and with none.
#
#   tools/solve_b_sweep/sweep.sh [COUNT]      (default 200000 values each)
#
# Builds the tool in build/ (option VELTRANO_BUILD_TOOLS) unless
# VELTRANO_SWEEP_BUILD_DIR names another build directory. Fails when any run
# ends unlike its replay without the cycle guard.
set -euo pipefail
cd "$(dirname "$0")/../.."
count="${1:-200000}"
build="${VELTRANO_SWEEP_BUILD_DIR:-build}"
cmake -G Ninja -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELTRANO_BUILD_TOOLS=ON >/dev/null
cmake --build "$build" --target solve_b_sweep >/dev/null
sweep="$build/tools/solve_b_sweep/solve_b_sweep"
status=0
for group in "," ""; do
  "$sweep" --log --count "$count" --group "$group" || status=1
  "$sweep" --count "$count" --group "$group" || status=1
done
exit $status
