# Sourced by the end-to-end scripts: one session of the real program in a
# private Xvfb, and the steps the scripts share.
#
#   start_xvfb                   a private server on a free display; DISPLAY
#                                names it; everything tracked stops on exit
#   start_openbox                a real window manager on the server, as on a
#                                desktop; returns once it manages windows
#   start_veltrano PROGRAM       starts the window program, waits until its
#                                window is mapped; sets app and window
#   await_box                    prints the id of the first mapped window
#                                captioned Veltrano other than the main
#                                window: the message box or the error box
#   window_closed ID             true once window ID is no longer shown
#   click_at X Y                 a click at client coordinates of the window
#   click_box NAME               a click in the middle of a control (Edit1 ...
#                                Edit14, Button1), placed as main_window.ui says
#   type_into NAME TEXT          replaces the text of an input box by typing
#   calculate                    presses "calculate"
#   offer_clipboard FILE         makes the bytes of FILE the clipboard's text
#   copy_box NAME                prints the text of a box, copied with Ctrl+A
#                                Ctrl+C through the clipboard
#   copy_focused_box             the same for the box that has the focus
#   batch_result NAME T Z z A t a
#                                what veltrano-batch (path in $batch) shows in
#                                result box NAME for these inputs
#   expect_box_as_batch NAME T Z z A t a
#                                fails unless the window's box NAME holds
#                                batch_result for the same inputs
#   close_veltrano               sends the close request, waits for the end and
#                                fails unless the exit code is 0
#   fail MESSAGE                 ends the script with FAIL: MESSAGE
# and, from close_hook_steps.sh (shared with the package check), wait_until,
# process_ended and the close hook's steps close_hook_preload,
# await_shown_through_hook and close_through_hook.
#
# Nothing waits a fixed time: the X server hands the program its input in
# order, and every step that must see an effect polls for it.

source "$(dirname "${BASH_SOURCE[0]}")/close_hook_steps.sh"

tracked_pids=()

track_pid() { tracked_pids+=("$1"); }

stop_tracked() {
  local pid
  for pid in "${tracked_pids[@]}"; do
    kill "$pid" 2>/dev/null || true
  done
  for pid in "${tracked_pids[@]}"; do
    wait "$pid" 2>/dev/null || true
  done
  [[ -n "${session_dir:-}" ]] && rm -rf "$session_dir"
}

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

start_xvfb() {
  session_dir=$(mktemp -d)
  trap stop_tracked EXIT
  # -displayfd: the server picks a free display and writes its number.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp \
    3>"$session_dir/display" 2>"$session_dir/xvfb.log" &
  track_pid $!
  if ! wait_until 10 test -s "$session_dir/display"; then
    echo "Xvfb did not start:" >&2
    cat "$session_dir/xvfb.log" >&2
    exit 1
  fi
  export DISPLAY=":$(head -n1 "$session_dir/display")"
}

# The window manager announces itself first and sets the work area once it
# has loaded its theme and is about to manage windows.
wm_ready() {
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' &&
    xprop -root _NET_WORKAREA 2>/dev/null | grep -q '='
}

start_openbox() {
  openbox --sm-disable >"$session_dir/openbox.log" 2>&1 &
  track_pid $!
  wait_until 10 wm_ready || fail "openbox did not start: $(cat "$session_dir/openbox.log")"
}

start_veltrano() { # program
  QT_QPA_PLATFORM=xcb "$1" &
  app=$!
  track_pid "$app"
  window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Veltrano$' | head -n1) ||
    fail "no window captioned Veltrano was mapped"
}

other_window() {
  local id
  for id in $(xdotool search --onlyvisible --name '^Veltrano$' 2>/dev/null); do
    [[ $id != "$window" ]] && { echo "$id"; return 0; }
  done
  return 1
}
await_box() { wait_until 10 other_window; }

window_closed() { ! xwininfo -id "$1" 2>/dev/null | grep -q 'IsViewable'; }

click_at() { xdotool mousemove --sync --window "$window" "$1" "$2" click 1; }

# The middle of each control of the form, read once from its description.
declare -A control_x=() control_y=()
control_places_read=
read_control_places() {
  local name x y
  while read -r name x y; do
    control_x[$name]=$x
    control_y[$name]=$y
  done < <(/usr/bin/python3 - "$(dirname "${BASH_SOURCE[0]}")/../../window/main_window.ui" <<'PY'
import sys
import xml.etree.ElementTree as ET
for widget in ET.parse(sys.argv[1]).getroot().iter("widget"):
    rect = widget.find("property[@name='geometry']/rect")
    if rect is not None and widget.get("class") != "QWidget":
        x, y, w, h = (int(rect.find(k).text) for k in ("x", "y", "width", "height"))
        print(widget.get("name"), x + w // 2, y + h // 2)
PY
  )
  control_places_read=yes
}

click_box() { # name
  [[ -n $control_places_read ]] || read_control_places
  [[ -n "${control_x[$1]:-}" ]] || fail "the form has no control named $1"
  click_at "${control_x[$1]}" "${control_y[$1]}"
}

type_into() { # name text
  click_box "$1"
  xdotool key --clearmodifiers ctrl+a
  xdotool type --delay 20 -- "$2"
}

calculate() { click_box Button1; }

clipboard_holds() { cmp -s "$1" <(xclip -o -selection clipboard 2>/dev/null); }

clipboard_offer=  # the xclip that owns the clipboard, while it does
offer_clipboard() { # file
  xclip -quiet -selection clipboard -t UTF8_STRING -i "$1" >/dev/null 2>&1 &
  clipboard_offer=$!
  track_pid "$clipboard_offer"
  wait_until 10 clipboard_holds "$1" || fail "the clipboard did not take the text of $1"
}

# The program takes the clipboard from the xclip that offered it when it
# copies, and that xclip then ends: a new text is there to read. (Without an
# offer standing, one is made first, so that the moment can be seen.)
copy_focused_box() {
  if [[ -z "$clipboard_offer" ]] || process_ended "$clipboard_offer"; then
    printf 'before the copy %s' "$RANDOM" >"$session_dir/before-copy"
    offer_clipboard "$session_dir/before-copy"
  fi
  xdotool key --clearmodifiers ctrl+a ctrl+c
  wait_until 10 process_ended "$clipboard_offer" ||
    fail "the program did not take the clipboard (an empty box copies nothing)"
  clipboard_offer=
  xclip -o -selection clipboard
}

copy_box() { # name
  click_box "$1"
  copy_focused_box
}

batch_result() { # name T Z z A t a
  local box=${1#Edit}
  shift
  ((box >= 7 && box <= 14)) || fail "Edit$box is not a result box"
  local IFS=$'\t'
  printf '%s\n' "$*" | "$batch" | cut -f$((box - 6))
}

expect_box_as_batch() { # name T Z z A t a
  local shown expected
  shown=$(copy_box "$1")
  expected=$(batch_result "$@")
  [[ -n "$expected" ]] || fail "veltrano-batch gave nothing for $1"
  [[ "$shown" == "$expected" ]] || fail "$1 holds '$shown', veltrano-batch says '$expected'"
  echo "$shown"
}

close_veltrano() {
  "$close_window" "$window" || fail "could not send the close request"
  wait_until 10 process_ended "$app" || fail "the program did not end after closing"
  local status=0
  wait "$app" || status=$?
  [[ $status -eq 0 ]] || fail "exit code $status after closing the window"
}
