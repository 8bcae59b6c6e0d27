#!/usr/bin/env bash
# The program on Qt's offscreen platform with no display at all, as in a
# container or a fresh system without a desktop: the window comes up at its
# fixed size, and closing it through its close box ends the program with
# exit code 0.
#
# usage: offscreen_e2e.sh VELTRANO CLOSE-HOOK
set -euo pipefail

veltrano=$1
close_hook=$2

source "$(dirname "$0")/xvfb_session.sh"
session_dir=$(mktemp -d)
trap stop_tracked EXIT

env -u DISPLAY -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$session_dir" QT_QPA_PLATFORM=offscreen \
  LD_PRELOAD="$(close_hook_preload "$close_hook")" "$veltrano" 2>"$session_dir/stderr" &
app=$!
track_pid "$app"
await_shown_through_hook "$session_dir/stderr" 'shown: Veltrano 394x354 on offscreen'
close_through_hook "$session_dir/stderr"
echo "offscreen e2e: the window came up at 394 x 354 and closed with exit code 0"
