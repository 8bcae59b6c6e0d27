#!/usr/bin/env bash
# The program on a Wayland compositor (weston, headless, in a private
# runtime folder) with Debian's Qt Wayland plugin and no X server: the window
# comes up at its fixed size; a screen reader's client types three inputs,
# presses "calculate" and reads the eight results through the accessibility
# bus (a compositor lets no other program press keys or buttons), which are
# veltrano-batch's; closing the window through its close box ends the
# program with exit code 0.
#
# usage: wayland_e2e.sh VELTRANO VELTRANO-BATCH CLOSE-HOOK
set -euo pipefail

veltrano=$1
batch=$2
close_hook=$3
form=$(dirname "$0")/../../window/main_window.ui

source "$(dirname "$0")/xvfb_session.sh"
source "$(dirname "$0")/atspi_session.sh"
session_dir=$(mktemp -d)
trap stop_tracked EXIT
chmod 700 "$session_dir"
unset DISPLAY
export XDG_RUNTIME_DIR=$session_dir

weston --backend=headless-backend.so --socket=veltrano-e2e --idle-time=0 \
  --log="$session_dir/weston.log" >/dev/null 2>&1 &
track_pid $!
wait_until 10 test -S "$session_dir/veltrano-e2e" ||
  fail "weston did not start: $(cat "$session_dir/weston.log")"
export WAYLAND_DISPLAY=veltrano-e2e

start_accessibility_bus

QT_QPA_PLATFORM=wayland LD_PRELOAD=$(close_hook_preload "$close_hook") "$veltrano" 2>"$session_dir/stderr" &
app=$!
track_pid "$app"
await_shown_through_hook "$session_dir/stderr" 'shown: Veltrano 394x354 on wayland'
theta=$(expect_screen_reader_results_as_batch "$form")
close_through_hook "$session_dir/stderr"
echo "Wayland e2e: θ = $theta as veltrano-batch; closed with exit code 0"
