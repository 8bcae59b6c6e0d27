#!/usr/bin/env bash
# The real program in a real X server: neither Qt Charts nor the plugin of
# the window "Angular distribution" is linked or loaded at start, nor after a
# calculation; Ctrl+D opens the window, which loads them; closing the main
# window still ends the program with exit code 0.
#
# usage: distribution_e2e.sh VELTRANO CLOSE-WINDOW [SCREENSHOT.png]
# With SCREENSHOT.png, also types a cone half-angle of 0.2° and a detector of
# 5 mm radius 1 m behind the foil, points at the curve and takes a picture
# of the window, framed by openbox.
set -euo pipefail

veltrano=$1
close_window=$2
screenshot=${3:-}

source "$(dirname "$0")/xvfb_session.sh"

linked=$(ldd "$veltrano" | grep 'libQt6Charts\|libQt6Svg' || true)
[[ -z "$linked" ]] || fail "veltrano is linked with Qt Charts or Qt Svg: $linked"

start_xvfb
if [[ -n "$screenshot" ]]; then  # a window manager draws the window's frame
  openbox >/dev/null 2>&1 &
  track_pid $!
fi
start_veltrano "$veltrano"

loaded() { grep -q "$1" "/proc/$app/maps"; }
loaded libQt6Charts && fail "Qt Charts is loaded at start"
loaded angular-distribution && fail "the distribution plugin is loaded at start"

calculate
theta=$(copy_box Edit14)   # the calculation is done once θ can be copied
[[ -n "$theta" ]] || fail "no θ after pressing calculate"
loaded libQt6Charts && fail "Qt Charts is loaded after a calculation, the window never opened"

click_at 300 300   # the form's background
xdotool key --clearmodifiers ctrl+d
distribution=$(timeout 20 xdotool search --sync --onlyvisible --name '^Angular distribution$' | head -n1) ||
  fail "Ctrl+D opened no window captioned \"Angular distribution\""
loaded libQt6Charts || fail "the window is open, but Qt Charts is not loaded"
loaded angular-distribution || fail "the window is open, but not from its plugin"

if [[ -n "$screenshot" ]]; then
  xdotool type --delay 20 -- "0.2"   # the cone's field has the focus
  xdotool key --delay 50 Tab Tab      # past the cone's unit to the distance (m)
  xdotool type --delay 20 -- "1"
  xdotool key --delay 50 Tab Tab Tab  # past its unit and the shape to the radius
  xdotool type --delay 20 -- "5"
  xdotool mousemove --sync --window "$distribution" 300 260
  sleep 1   # a picture: let the last repaint land
  import -window "$distribution" -frame "$screenshot"
fi

close_veltrano
echo "distribution e2e: Qt Charts loaded only once Ctrl+D opened the window (θ = $theta)"
