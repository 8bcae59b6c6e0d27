#!/usr/bin/env bash
# Builds the libFuzzer targets of fuzz/ with clang, AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs each for a bounded time.
#
#   scripts/fuzz.sh [SECONDS] [TARGET...]
#
# SECONDS is the time per target (default 60); TARGETs are number_parsing,
# number_text, calculation, target_texts, distribution, scattering_lines,
# energy_loss_lines and stack_lines
# (default all). Each target
# starts from its seed corpus in fuzz/corpus/<target>/ and keeps what it learns in
# <build>/corpus/<target>/ (the committed seeds are never changed). An input
# that breaks a property, crashes, or runs longer than 10 s is saved in
# <build>/artifacts/<target>/ and fails the script; rerun it with
#   <build>/fuzz/<target>_fuzzer <file>
# The build (CMakePresets.json, preset "fuzz") goes to build-fuzz/ unless
# VELTRANO_FUZZ_BUILD_DIR names another directory.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${1:-60}"
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(number_parsing number_text calculation target_texts distribution
  scattering_lines energy_loss_lines stack_lines)
build="${VELTRANO_FUZZ_BUILD_DIR:-build-fuzz}"

cmake --preset fuzz -B "$build" >/dev/null
cmake --build "$build" --target "${targets[@]/%/_fuzzer}"

status=0
for target in "${targets[@]}"; do
  corpus="$build/corpus/$target"
  artifacts="$build/artifacts/$target"
  mkdir -p "$corpus" "$artifacts"
  log="$build/$target.log"
  if "$build/fuzz/${target}_fuzzer" "$corpus" "fuzz/corpus/$target" \
       -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
       -artifact_prefix="$artifacts/" >"$log" 2>&1; then
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    echo "$target: ${runs:-?} executions in ${seconds} s, no failure"
  else
    status=1
    echo "$target: FAILED, see $log and $artifacts/" >&2
    grep -E -A3 "property failed|ERROR:|runtime error" "$log" | head -20 >&2 || true
  fi
done
exit $status
