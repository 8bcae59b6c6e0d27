#!/usr/bin/env bash
# The real program under a real window manager (openbox) in Xvfb, as on a
# desktop:
# - the outer frame, title bar included, is centred on the work area;
# - the main window can be minimised and closed but not maximised or
#   resized; the message box and the error box declare close only;
# - a box minimised all the same (openbox offers it) comes back at once,
#   with the main window it took along, and still closes with Return;
# - a number pasted with the middle button, line break and all, reads as the
#   number, and calculates what veltrano-batch does;
# - after a press that stops early the boxes it did not reach keep their
#   values (the copy still gives them); the window closes with exit code 0.
#
# usage: desktop_e2e.sh VELTRANO VELTRANO-BATCH CLOSE-WINDOW [SCREENSHOT-DIR]
set -euo pipefail

veltrano=$1
batch=$2
close_window=$3
screenshots=${4:-}

source "$(dirname "$0")/xvfb_session.sh"
start_xvfb
start_openbox
start_veltrano "$veltrano"

shot() { # window name
  [[ -n "$screenshots" ]] && import -window "$1" "$screenshots/$2.png"
  return 0
}

# Each wait returns as soon as its condition holds; the limits only bound a
# run on a machine slowed by other work.

# The numbers of an X property of window $1 (or -root), as words.
numbers() { xprop "$@" | sed -e 's/^[^=]*= *//' -e 's/,/ /g'; }

has_frame() { [[ $(xprop -id "$window" _NET_FRAME_EXTENTS) == *=* ]]; }
wait_until 30 has_frame || fail "openbox gave the window no frame extents"

# --- The frame is centred on the work area, within a pixel.
read -r left right top bottom < <(numbers -id "$window" _NET_FRAME_EXTENTS)
((top > 0)) || fail "no title bar: frame extents $left $right $top $bottom"
read -r area_x area_y area_w area_h _ < <(numbers -root _NET_WORKAREA)
info=$(xwininfo -id "$window")
x=$(awk '/Absolute upper-left X:/ {print $4}' <<<"$info")
y=$(awk '/Absolute upper-left Y:/ {print $4}' <<<"$info")
w=$(awk '/^ *Width:/ {print $2}' <<<"$info")
h=$(awk '/^ *Height:/ {print $2}' <<<"$info")
frame_x=$((x - left)) frame_y=$((y - top))
frame_w=$((w + left + right)) frame_h=$((h + top + bottom))
# Twice the distance of the centres, in whole pixels.
off_x=$((2 * frame_x + frame_w - 2 * area_x - area_w))
off_y=$((2 * frame_y + frame_h - 2 * area_y - area_h))
((off_x >= -2 && off_x <= 2 && off_y >= -2 && off_y <= 2)) ||
  fail "frame ${frame_w}x${frame_h}+${frame_x}+${frame_y} is not centred on the work area" \
       "${area_w}x${area_h}+${area_x}+${area_y} (off by $off_x/2, $off_y/2)"
echo "frame ${frame_w}x${frame_h}+${frame_x}+${frame_y}," \
     "work area ${area_w}x${area_h}+${area_x}+${area_y}"

# --- What each frame offers.
# _MOTIF_WM_HINTS: flags, functions, decorations, ... The bits of functions:
# 0x1 all, 0x8 minimise, 0x10 maximise, 0x20 close; of decorations: 0x1 all,
# 0x20 minimise, 0x40 maximise.
declared() { # id function-bits-wanted function-bits-refused decoration-bits-refused
  local flags functions decorations
  read -r flags functions decorations _ < <(numbers -id "$1" _MOTIF_WM_HINTS)
  ((flags & 0x1 && functions & $2)) || return 1
  ((!(functions & ($3 | 0x1)))) || return 1
  ((!(flags & 0x2) || !(decorations & ($4 | 0x1))))
}
# What the window manager grants is in _NET_WM_ALLOWED_ACTIONS. Openbox
# grants minimise to every window of the dialog type whatever it declares
# (it does not let the Motif hints remove buttons), so for the boxes "close
# only" is checked in their declaration.
check_frame_offers() { # id what close-only|minimise-and-close
  local actions
  actions=$(xprop -id "$1" _NET_WM_ALLOWED_ACTIONS)
  [[ $actions == *_NET_WM_ACTION_CLOSE* ]] || fail "$2 cannot be closed: $actions"
  [[ $actions != *MAXIMIZE* && $actions != *_NET_WM_ACTION_RESIZE* ]] ||
    fail "$2 can be maximised or resized: $actions"
  if [[ $3 == close-only ]]; then
    declared "$1" 0x20 0x18 0x60 ||
      fail "$2 declares more than close: $(xprop -id "$1" _MOTIF_WM_HINTS)"
  else
    [[ $actions == *_NET_WM_ACTION_MINIMIZE* ]] || fail "$2 cannot be minimised: $actions"
    declared "$1" 0x28 0x10 0x40 ||
      fail "$2 does not declare minimise and close: $(xprop -id "$1" _MOTIF_WM_HINTS)"
  fi
  echo "$2 allows: ${actions#*= }"
}
check_frame_offers "$window" "the main window" minimise-and-close

# --- A middle-button paste of a number with a line break after it.
click_box Edit1
xdotool key --clearmodifiers ctrl+a BackSpace
printf '12.5\r\n' >"$session_dir/pasted"
xclip -quiet -selection primary -t UTF8_STRING -i "$session_dir/pasted" >/dev/null 2>&1 &
track_pid $!
selection_offered() { cmp -s "$session_dir/pasted" <(xclip -o -selection primary 2>/dev/null); }
wait_until 30 selection_offered || fail "the selection did not take the text"
xdotool mousemove --sync --window "$window" "${control_x[Edit1]}" "${control_y[Edit1]}" click 2
pasted=$(copy_focused_box)
[[ "$pasted" == "12.5" ]] || fail "the middle button pasted '$pasted', not 12.5"

calculate
theta=$(expect_box_as_batch Edit14 12.5 28 1 58 1 1)

# Openbox offers minimise on the boxes anyway, and minimising a box there
# minimises the main window with it. The box restores itself, which brings
# the main window back: both are shown again. The WM_STATE of both is
# watched from before the request, so that openbox is seen to act on it
# however short the iconic moment is.
viewable() { xwininfo -id "$1" 2>/dev/null | grep -q 'Map State: IsViewable'; }
both_viewable() { viewable "$1" && viewable "$window"; }
changed_since_first() { (($(grep -c 'window state:' "$1") >= 2)); }
minimise_and_see_it_come_back() { # id name
  local states="$session_dir/wm-state-$1"
  stdbuf -oL xprop -spy -id "$1" WM_STATE >"$states" 2>/dev/null &
  local spy=$!
  track_pid "$spy"
  stdbuf -oL xprop -spy -id "$window" WM_STATE >"$states-main" 2>/dev/null &
  local main_spy=$!
  track_pid "$main_spy"
  { wait_until 30 grep -q 'window state: Normal' "$states" &&
    wait_until 30 grep -q 'window state: Normal' "$states-main"; } ||
    fail "the $2 or the main window is not in WM_STATE Normal"
  xdotool windowminimize "$1"
  # Each change is reported by reading the property again, which may be
  # Normal once more by then: the count of reports shows there was one.
  wait_until 30 changed_since_first "$states" || fail "openbox did not minimise the $2"
  wait_until 30 both_viewable "$1" ||
    fail "after minimising the $2: box $(xwininfo -id "$1" | grep 'Map State')," \
         "main window $(xwininfo -id "$window" | grep 'Map State')"
  kill "$spy" "$main_spy" 2>/dev/null || true
  echo "the $2 came back after minimising it; its WM_STATE went" \
       "$(grep -o 'state: [A-Za-z]*' "$states" | cut -c8- | tr '\n' ' ')," \
       "the main window's $(grep -o 'state: [A-Za-z]*' "$states-main" | cut -c8- | tr '\n' ' ')"
}

# --- A press that stops early: T = 0 divides by zero after (pv)².
has_focus() { [[ $(xdotool getwindowfocus 2>/dev/null) == "$1" ]]; }
press_and_check_box() { # name
  local box
  calculate
  box=$(await_box) || fail "$1: no box appeared"
  check_frame_offers "$box" "the $1" close-only
  shot "$box" "$1"
  minimise_and_see_it_come_back "$box" "$1"
  wait_until 15 has_focus "$box" || fail "the $1 did not get the keyboard focus"
  xdotool key Return
  wait_until 15 window_closed "$box" || fail "Return did not close the $1"
}
type_into Edit1 0
press_and_check_box "message box"
expect_box_as_batch Edit8 0 28 1 58 1 1 >/dev/null
# θ stays from the press before; it shows so, greyed, in the screenshot.
kept=$(copy_box Edit14)
[[ "$kept" == "$theta" ]] || fail "after T = 0 Edit14 holds '$kept', not the earlier '$theta'"
click_box Edit3 # the focus away from the result boxes, for the picture
shot "$window" "earlier-results"

type_into Edit2 x
press_and_check_box "error box"
shot "$window" "after-error-box"

close_veltrano
echo "desktop e2e: frame centred, frames as declared, θ = $theta kept after T = 0; exit code 0"
