#!/usr/bin/env bash
# Without a display the window cannot be created: the program says
# "Application Error" with the reason (the display it could not reach) on
# standard error and ends with exit code 1, not with an abort and a core
# dump.
#
# usage: startup_failure_e2e.sh VELTRANO
set -uo pipefail

veltrano=$1
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT

DISPLAY=:65000 QT_QPA_PLATFORM=xcb "$veltrano" 2>"$errors"
status=$?

if [[ $status -ne 1 ]]; then
  echo "FAIL: exit code $status, expected 1" >&2
  cat "$errors" >&2
  exit 1
fi
if ! grep -q '^Application Error: .*display' "$errors"; then
  echo "FAIL: no 'Application Error' on standard error:" >&2
  cat "$errors" >&2
  exit 1
fi
echo "start-up failure: $(grep '^Application Error: ' "$errors" | head -n1)"
