#!/usr/bin/env bash
# The test command of every day: installs what is missing, builds Veltrano
# with every test and runs them all: the unit and reference tests, the batch
# program, the window tests (offscreen) and the end-to-end tests (Xvfb,
# weston, the accessibility bus). Nothing is skipped: a test that cannot run
# fails. The Debian package check and the sanitizer and fuzzer runs are
# CI's (.ci/run).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-dependencies.sh
# The window's locale test switches to German separators at run time.
if ! locale -a 2>/dev/null | grep -qi '^de_DE\.utf-\?8$'; then
  as_root=(); [ "$(id -u)" -ne 0 ] && as_root=(sudo)
  "${as_root[@]}" localedef -i de_DE -f UTF-8 de_DE.UTF-8
fi
# Configure, build and test as the preset "default" says (CMakePresets.json),
# with warnings as errors, the tests spread over every processor.
CTEST_PARALLEL_LEVEL="$(nproc)" cmake --workflow --preset default
# Every test ran, or the command says which did not and fails: a skip here
# means a missing package or locale that the install step should have
# brought.
log=build/Testing/Temporary/LastTest.log
skipped=$(grep -E '^SKIP   : |\[  SKIPPED \] [^0-9]' "$log" | sort -u || true)
if [[ -n $skipped ]]; then
  echo "tests skipped:" >&2
  echo "$skipped" >&2
  exit 1
fi
echo "every test ran; none was skipped"
