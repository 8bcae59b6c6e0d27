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


# Offers the bytes of file $1 as the clipboard's text until another program
# takes the clipboard.
offer_clipboard() {
  xclip -quiet -selection clipboard -t UTF8_STRING -i "$1" >/dev/null 2>&1 &
  track_pid $!
  sleep 0.2
}

paste_into_energy() { # file
  offer_clipboard "$1"
  click_at 136 162 # Edit1, T
  xdotool key --clearmodifiers ctrl+a ctrl+v
  sleep 0.2
}

energy_text() { # Edit1 keeps the focus after the paste
  xdotool key --clearmodifiers ctrl+a ctrl+c
  sleep 0.2
  xclip -o -selection clipboard
}

# The first mapped window captioned Veltrano other than the main window.
await_box() {
  local id tries
  for tries in $(seq 100); do
    for id in $(xdotool search --onlyvisible --name '^Veltrano$' 2>/dev/null); do
      [[ $id != "$window" ]] && { echo "$id"; return 0; }
    done
    sleep 0.1
  done
  return 1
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
  local tries
  for tries in $(seq 50); do
    xwininfo -id "$box" 2>/dev/null | grep -q 'IsViewable' || break
    sleep 0.1
  done
  xwininfo -id "$box" 2>/dev/null | grep -q 'IsViewable' && fail "$1: Return did not close the error box"
  kill -0 "$app" 2>/dev/null || fail "$1: the program ended"
  echo "$1: error box ${w}x${h} on the screen, closed with Return"
}

texts=$(mktemp -d)
trap 'stop_tracked; rm -rf "$texts"' EXIT

# 32,767 digits: the edit box's limit, far beyond the largest number.
head -c 32767 < <(yes 1234567890 | tr -d '\n') >"$texts/long-number"
printf '5\t0' >"$texts/tab"
printf '50\001' >"$texts/control-a"
printf '\302\24050' >"$texts/no-break-space"

paste_into_energy "$texts/long-number"
pasted=$(energy_text)
[[ ${#pasted} -eq 32767 && "$pasted" == "$(cat "$texts/long-number")" ]] ||
  fail "the energy box holds ${#pasted} characters, not the 32767 pasted"
click_at 136 220 # "calculate"
check_and_close_box long-number

for name in tab control-a no-break-space; do
  paste_into_energy "$texts/$name"
  click_at 136 220
  check_and_close_box "$name"
done

# The window goes on: a number typed now gives veltrano-batch's θ.
click_at 136 162
xdotool key --clearmodifiers ctrl+a
xdotool type --delay 20 -- "12.5"
click_at 136 220
sleep 0.5
click_at 300 235 # Edit14, θ
xdotool key --clearmodifiers ctrl+a ctrl+c
sleep 0.3
theta=$(xclip -o -selection clipboard)
expected=$(printf '12.5\t28\t1\t58\t1\t1\n' | "$batch" | cut -f8)
[[ -n "$expected" && "$theta" == "$expected" ]] ||
  fail "after the error boxes Edit14 holds '$theta', veltrano-batch says '$expected'"

"$close_window" "$window" || fail "could not send the close request"
status=0
timeout 10 tail --pid="$app" -f /dev/null || fail "the program did not end after closing"
wait "$app" || status=$?
[[ $status -eq 0 ]] || fail "exit code $status after closing the window"
echo "hostile paste e2e: every error box on the screen; θ = $theta afterwards; exit code 0"
