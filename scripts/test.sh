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
cmake -G Ninja -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo \
      -DVELTRANO_BUILD_TESTS=ON -DVELTRANO_BUILD_BENCHMARKS=ON
cmake --build build
ctest --test-dir build --output-on-failure -j "$(nproc)"
# The Debian package on a fresh minimal Debian 12; skipped, and says so,
# where the machine cannot build one (not root, no debootstrap, no mirror).
bash scripts/package-check.sh build
