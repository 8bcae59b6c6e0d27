#!/usr/bin/env bash
# Without a display the window cannot be created: the program says
# "Application Error" with the reason (the display it could not reach) on
# standard error and ends with exit code 1, not with an abort and a core
# dump.
#
# usage: startup_failure_e2e.sh VELTRANO
set -uo pipefail

veltrano=$1
source "$(dirname "$0")/xvfb_session.sh"
errors=$(mktemp)
trap 'rm -f "$errors"' EXIT

DISPLAY=:65000 QT_QPA_PLATFORM=xcb "$veltrano" 2>"$errors"
status=$?

[[ $status -eq 1 ]] || fail "exit code $status, expected 1: $(cat "$errors")"
grep -q '^Application Error: .*display' "$errors" ||
  fail "no 'Application Error' on standard error: $(cat "$errors")"
echo "start-up failure: $(grep '^Application Error: ' "$errors" | head -n1)"
