#!/usr/bin/env bash
# Installs what is missing, builds Veltrano with every test and runs them all:
# the unit and reference tests, the batch program, the window tests (offscreen),
# the end-to-end tests in a real X server (Xvfb), and the Debian package.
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
# The Debian package on a fresh minimal Debian 12; skipped, and says so,
# where the machine cannot build one (not root, no debootstrap, no mirror).
bash scripts/package-check.sh build
