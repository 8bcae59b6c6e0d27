# Sourced by the end-to-end scripts (through xvfb_session.sh) and by
# scripts/package-check.sh: the steps that drive a program started with the
# close hook (tests/e2e/close_hook.cpp), which writes a "shown: " line to
# standard error once the window is up and closes the window through its
# close box on SIGUSR1. The script that sources this defines fail MESSAGE,
# which must end it.
#
#   wait_until SECONDS COMMAND...
#                                runs COMMAND every 50 ms until it succeeds;
#                                fails after SECONDS
#   process_ended PID            true once the process has ended (a child not
#                                yet reaped counts as ended)
#   close_hook_preload HOOK      the LD_PRELOAD value for the close hook
#   await_shown_through_hook LOG SHOWN
#                                for a program started with the close hook
#                                ($app, its standard error in LOG): waits for
#                                its "shown: " line and fails unless it is
#                                SHOWN
#   close_through_hook LOG       closes that window through its close box
#                                (SIGUSR1 to the hook) and fails unless the
#                                program ends with exit code 0

wait_until() { # seconds command...
  local deadline=$((SECONDS + $1))
  shift
  until "$@"; do
    ((SECONDS <= deadline)) || return 1
    sleep 0.05
  done
}

process_ended() { # pid
  local state
  state=$(ps -o stat= -p "$1" 2>/dev/null) || return 0
  [[ $state == Z* ]]
}

# The hook, after the sanitizer run-times it was built with, which must come
# first in a process.
close_hook_preload() { # hook
  local runtimes
  runtimes=$(ldd "$1" | awk '/lib(asan|ubsan)\.so/ { printf "%s ", $3 }')
  echo "$runtimes$1"
}

await_shown_through_hook() { # log shown
  local log=$1
  # -s: the log may not exist yet in the first instant after the start.
  shown_or_ended() { grep -qs '^shown: ' "$log" || process_ended "$app"; }
  wait_until 20 shown_or_ended || fail "the window did not come up within 20 s"
  if ! grep -q '^shown: ' "$log"; then
    local status=0
    wait "$app" || status=$?
    fail "the program ended with exit code $status before its window came up: $(cat "$log")"
  fi
  grep -qx "$2" "$log" || fail "unexpected window: $(grep '^shown: ' "$log")"
}

close_through_hook() { # log
  kill -USR1 "$app"
  wait_until 10 process_ended "$app" || fail "the program did not end after closing"
  local status=0
  wait "$app" || status=$?
  [[ $status -eq 0 ]] || fail "exit code $status after closing the window: $(cat "$1")"
}
