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
shown_or_ended() { grep -q '^shown: ' "$session_dir/stderr" || process_ended "$app"; }
wait_until 20 shown_or_ended || fail "the window did not come up within 20 s"
grep -qx 'shown: Veltrano 394x354 on wayland' "$session_dir/stderr" ||
  fail "the window did not come up on Wayland: $(cat "$session_dir/stderr")"

shown=$(screen_reader_results "$form" Edit1=12.5 Edit5=2 Edit3=2) ||
  fail "the screen reader could not calculate"
expected=$(printf '12.5\t28\t2\t58\t2\t1\n' | "$batch" | cut -f1-8)
[[ -n $expected ]] || fail "veltrano-batch gave nothing"
[[ $shown == "$expected" ]] ||
  fail "the accessibility bus reads '$shown', veltrano-batch says '$expected'"

kill -USR1 "$app"
wait_until 10 process_ended "$app" || fail "the program did not end after closing"
status=0
wait "$app" || status=$?
[[ $status -eq 0 ]] || fail "exit code $status after closing the window: $(cat "$session_dir/stderr")"
echo "Wayland e2e: θ = $(cut -f8 <<<"$shown") as veltrano-batch; closed with exit code 0"
