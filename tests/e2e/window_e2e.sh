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

# With no window manager there is no frame: the window's own area is what is
# centred on the 1280 × 1024 screen, within a pixel.
x=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$info")
y=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$info")
((2 * x + 394 - 1280 >= -2 && 2 * x + 394 - 1280 <= 2 &&
  2 * y + 354 - 1024 >= -2 && 2 * y + 354 - 1024 <= 2)) ||
  fail "the window at $x,$y is not centred on the screen"

type_into Edit1 "12.5"   # T
type_into Edit5 "2"      # t
type_into Edit3 "2"      # z
calculate
theta=$(expect_box_as_batch Edit14 12.5 28 2 58 2 1)

if [[ -n "$screenshot" ]]; then
  import -window "$window" "$screenshot"
fi

close_veltrano
echo "window e2e: θ = $theta as veltrano-batch; closed with exit code 0"
