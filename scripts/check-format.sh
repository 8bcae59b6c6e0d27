#!/usr/bin/env bash
# Checks that every C++ file of the tree is laid out as .clang-format says,
# with Debian 12's clang-format (14). Prints the differences and fails on any.
# To mend them: git ls-files '*.cpp' '*.h' | xargs clang-format -i
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "clang-format is missing (apt-get install clang-format)" >&2; exit 1; }
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
echo "formatting: clean"
