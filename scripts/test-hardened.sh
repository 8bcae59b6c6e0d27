#!/usr/bin/env bash
# The hardened checks: every test (calculation, batch program, window)
# built and run under AddressSanitizer and UndefinedBehaviorSanitizer, then
# each fuzz target for a bounded time.
#
#   scripts/test-hardened.sh [FUZZ_SECONDS]     (default 60 per target)
#
# The sanitizer build goes to build-sanitize/ (CMakePresets.json, preset
# "sanitize"), the fuzzers to build-fuzz/ (scripts/fuzz.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-dependencies.sh
cmake --workflow --preset sanitize
bash scripts/fuzz.sh "${1:-60}"
