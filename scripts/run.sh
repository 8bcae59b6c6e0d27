#!/usr/bin/env bash
# Installs what is missing, builds Veltrano and starts the window.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-dependencies.sh
cmake -G Ninja -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target veltrano veltrano-batch
exec build/window/veltrano
