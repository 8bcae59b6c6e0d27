#!/usr/bin/env bash
# The real program in a real X server: the window appears with its caption
# and fixed size, takes typed inputs and a click, and its θ box, copied
# through the clipboard, holds what veltrano-batch computes for the same
# inputs. Closing the window ends the program with exit code 0.
#
# usage: window_e2e.sh VELTRANO VELTRANO-BATCH CLOSE-WINDOW [SCREENSHOT.png]
set -euo pipefail

veltrano=$1
batch=$2
close_window=$3
screenshot=${4:-}

source "$(dirname "$0")/xvfb_session.sh"
start_xvfb

start_veltrano "$veltrano"

# The client area is fixed at 394 × 354: minimum and maximum size agree.
info=$(xwininfo -id "$window")
grep -q 'Width: 394$' <<<"$info" || fail "client width is not 394: $info"
grep -q 'Height: 354$' <<<"$info" || fail "client height is not 354: $info"
grep -q 'Map State: IsViewable' <<<"$info" || fail "window is not viewable"
hints=$(xprop -id "$window" WM_NORMAL_HINTS)
grep -q 'minimum size: 394 by 354' <<<"$hints" || fail "no fixed minimum size: $hints"
grep -q 'maximum size: 394 by 354' <<<"$hints" || fail "no fixed maximum size: $hints"

replace_text() { # x y text
  click_at "$1" "$2"
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 20 -- "$3"
}

replace_text 136 162 "12.5"   # Edit1, T
replace_text 136 186 "2"      # Edit5, t
replace_text 136 90 "2"       # Edit3, z
click_at 136 220              # "calculate"
sleep 0.5

click_at 300 235              # Edit14, θ
xdotool key --clearmodifiers ctrl+a ctrl+c
sleep 0.3
theta=$(xclip -o -selection clipboard)

expected=$(printf '12.5\t28\t2\t58\t2\t1\n' | "$batch" | cut -f8)
[[ -n "$expected" ]] || fail "veltrano-batch gave no θ"
[[ "$theta" == "$expected" ]] || fail "Edit14 holds '$theta', veltrano-batch says '$expected'"

if [[ -n "$screenshot" ]]; then
  import -window "$window" "$screenshot"
fi

"$close_window" "$window" || fail "could not send the close request"
status=0
timeout 10 tail --pid="$app" -f /dev/null || fail "the program did not end after closing"
wait "$app" || status=$?
[[ $status -eq 0 ]] || fail "exit code $status after closing the window"

echo "window e2e: θ = $theta as veltrano-batch; closed with exit code 0"
