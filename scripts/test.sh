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
# The locales the tests switch to are compiled by ctest's fixture
# test_locales into the build folder: nothing is installed system-wide.
# Configure, build and test as the preset "default" says (CMakePresets.json),
# with warnings as errors, the tests spread over every processor.
mkdir -p build
CTEST_PARALLEL_LEVEL="$(nproc)" cmake --workflow --preset default 2>&1 | tee build/workflow.log
# Every test ran, or the command says which did not and fails: ctest counts a
# GoogleTest or QtTest skip as a skip (SKIP_REGULAR_EXPRESSION) and lists it
# as "(Skipped)"; here a skip means a missing package or locale that the
# install step should have brought.
if grep -q '(Skipped)' build/workflow.log; then
  echo "tests skipped:" >&2
  grep '(Skipped)' build/workflow.log >&2
  exit 1
fi
echo "every test ran; none was skipped"
