# Sourced by the end-to-end scripts: starts a private Xvfb on a free display
# number and stops it, and everything registered with track_pid, on exit.
# After start_xvfb, DISPLAY names the new server. Also the scripts' shared
# steps: fail, start_veltrano and click_at.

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

start_xvfb() {
  session_dir=$(mktemp -d)
  trap stop_tracked EXIT
  # -displayfd: the server picks a free display and writes its number.
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp \
    3>"$session_dir/display" 2>"$session_dir/xvfb.log" &
  track_pid $!
  local tries
  for tries in $(seq 100); do
    [[ -s "$session_dir/display" ]] && break
    sleep 0.1
  done
  if [[ ! -s "$session_dir/display" ]]; then
    echo "Xvfb did not start:" >&2
    cat "$session_dir/xvfb.log" >&2
    exit 1
  fi
  export DISPLAY=":$(head -n1 "$session_dir/display")"
}

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Starts the window program $1 on the new server and waits until its window
# is mapped; sets app (its process) and window (its X window).
start_veltrano() {
  QT_QPA_PLATFORM=xcb "$1" &
  app=$!
  track_pid "$app"
  window=$(timeout 20 xdotool search --sync --onlyvisible --name '^Veltrano$' | head -n1) ||
    fail "no window captioned Veltrano was mapped"
}

# Clicks at client coordinates of the window.
click_at() { xdotool mousemove --sync --window "$window" "$1" "$2" click 1; }
