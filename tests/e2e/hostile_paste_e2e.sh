#!/usr/bin/env bash
# Hostile pastes into the real program in a real X server: a 32,767-character
# number, control characters and a no-break space go through the X clipboard
# into the energy box. Each press of "calculate" opens the error box, which
# lies wholly on the screen and closes with Return; afterwards the window
# still calculates what veltrano-batch does and closes with exit code 0.
#
# usage: hostile_paste_e2e.sh VELTRANO VELTRANO-BATCH CLOSE-WINDOW [SCREENSHOT-DIR]
set -euo pipefail

veltrano=$1
batch=$2
close_window=$3
screenshots=${4:-}

source "$(dirname "$0")/xvfb_session.sh"
start_xvfb
screen_width=1280 screen_height=1024  # as xvfb_session.sh starts it

start_veltrano "$veltrano"

paste_into_energy() { # file
  offer_clipboard "$1"
  click_box Edit1 # T
  xdotool key --clearmodifiers ctrl+a ctrl+v
}

# Checks that the box lies wholly on the screen, then closes it with Return.
check_and_close_box() { # name
  local box info x y w h
  box=$(await_box) || fail "$1: no error box appeared"
  info=$(xwininfo -id "$box")
  x=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$info")
  y=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$info")
  w=$(awk '/^ *Width:/ {print $2}' <<<"$info")
  h=$(awk '/^ *Height:/ {print $2}' <<<"$info")
  ((x >= 0 && y >= 0 && x + w <= screen_width && y + h <= screen_height)) ||
    fail "$1: the error box ${w}x${h}+${x}+${y} leaves the ${screen_width}x${screen_height} screen"
  [[ -n "$screenshots" ]] && import -window "$box" "$screenshots/$1.png"
  xdotool key Return # the modal box has the keyboard focus
  wait_until 5 window_closed "$box" || fail "$1: Return did not close the error box"
  kill -0 "$app" 2>/dev/null || fail "$1: the program ended"
  echo "$1: error box ${w}x${h} on the screen, closed with Return"
}

texts=$session_dir/texts
mkdir "$texts"

# 32,767 digits: the edit box's limit, far beyond the largest number.
head -c 32767 < <(yes 1234567890 | tr -d '\n') >"$texts/long-number"
printf '5\t0' >"$texts/tab"
printf '50\001' >"$texts/control-a"
printf '\302\24050' >"$texts/no-break-space"

paste_into_energy "$texts/long-number"
pasted=$(copy_focused_box) # Edit1 keeps the focus after the paste
[[ ${#pasted} -eq 32767 && "$pasted" == "$(cat "$texts/long-number")" ]] ||
  fail "the energy box holds ${#pasted} characters, not the 32767 pasted"
calculate
check_and_close_box long-number

for name in tab control-a no-break-space; do
  paste_into_energy "$texts/$name"
  calculate
  check_and_close_box "$name"
done

# The window goes on: a number typed now gives veltrano-batch's θ.
type_into Edit1 "12.5"
calculate
theta=$(expect_box_as_batch Edit14 12.5 28 1 58 1 1)

close_veltrano
echo "hostile paste e2e: every error box on the screen; θ = $theta afterwards; exit code 0"
