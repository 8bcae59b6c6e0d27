#!/usr/bin/env bash
# Compiles the UTF-8 locales named after FOLDER into FOLDER (for LOCPATH),
# each once: a locale already there from an earlier run is kept.
#
# usage: compile_test_locales.sh FOLDER NAME...     (NAME: de_DE, fr_FR, ...)
set -euo pipefail
folder=$1
shift
mkdir -p "$folder"
for name in "$@"; do
  target="$folder/$name.UTF-8"
  [[ -f "$target/LC_NUMERIC" ]] && continue
  # -c: the locale sources carry warnings that do not touch the separators.
  localedef -c -i "$name" -f UTF-8 "$target" >/dev/null 2>&1 || [[ -f "$target/LC_NUMERIC" ]] ||
    { echo "localedef could not compile $name.UTF-8 (package locales missing?)" >&2; exit 1; }
done
