# Sourced by the end-to-end scripts after xvfb_session.sh: a private D-Bus
# session with the AT-SPI accessibility bus, as a desktop session with a
# screen reader has.
#
#   start_session_bus            a session bus (DBUS_SESSION_BUS_ADDRESS) and
#                                its accessibility bus with the AT-SPI
#                                registry, as a desktop session starts them;
#                                needs session_dir; everything tracked stops
#                                on exit
#   start_accessibility_bus      the same, and programs started afterwards
#                                offer their controls there as they do for a
#                                running screen reader
#                                (QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1)
#   screen_reader_results FORM.ui [EditN=TEXT ...]
#                                types the inputs, presses "calculate" and
#                                prints Edit7 ... Edit14, all through the
#                                accessibility bus (atspi_client.py)
#   expect_screen_reader_results_as_batch FORM.ui
#                                through the bus types T = 12.5, z = 2 and
#                                t = 2, presses "calculate" and fails unless
#                                the eight results are what veltrano-batch
#                                (path in $batch) gives; prints θ

accessibility_bus_up() {
  dbus-send --session --dest=org.a11y.Bus --print-reply /org/a11y/bus \
    org.a11y.Bus.GetAddress >/dev/null 2>&1
}

start_session_bus() {
  dbus-daemon --session --fork --nopidfile --print-address=3 --print-pid=4 \
    3>"$session_dir/dbus-address" 4>"$session_dir/dbus-pid" ||
    fail "the D-Bus session bus did not start"
  track_pid "$(head -n1 "$session_dir/dbus-pid")"
  DBUS_SESSION_BUS_ADDRESS=$(head -n1 "$session_dir/dbus-address")
  export DBUS_SESSION_BUS_ADDRESS
  /usr/libexec/at-spi-bus-launcher --launch-immediately >"$session_dir/at-spi.log" 2>&1 &
  track_pid $!
  wait_until 10 accessibility_bus_up ||
    fail "the accessibility bus did not start: $(cat "$session_dir/at-spi.log")"
}

start_accessibility_bus() {
  start_session_bus
  # Qt offers its controls on the bus even when no screen reader has asked.
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
}

screen_reader_results() { # form.ui [EditN=TEXT ...]
  /usr/bin/python3 "$(dirname "${BASH_SOURCE[0]}")/atspi_client.py" "$@"
}

expect_screen_reader_results_as_batch() { # form.ui
  local shown expected
  shown=$(screen_reader_results "$1" Edit1=12.5 Edit5=2 Edit3=2) ||
    fail "the screen reader could not calculate"
  expected=$(printf '12.5\t28\t2\t58\t2\t1\n' | "$batch" | cut -f1-8)
  [[ -n $expected ]] || fail "veltrano-batch gave nothing"
  [[ $shown == "$expected" ]] ||
    fail "the accessibility bus reads '$shown', veltrano-batch says '$expected'"
  cut -f8 <<<"$shown"
}
