#!/usr/bin/env bash
# The window as a screen reader uses it, in a real X server with a private
# D-Bus session and the AT-SPI registry: a client on the accessibility bus
# finds the application and each box by its accessible name, types three
# inputs, presses "calculate" through the button's action and reads the
# eight results, which are veltrano-batch's for the same inputs. Closing the
# window ends the program with exit code 0.
#
# usage: accessibility_e2e.sh VELTRANO VELTRANO-BATCH CLOSE-WINDOW
set -euo pipefail

veltrano=$1
batch=$2
close_window=$3
form=$(dirname "$0")/../../window/main_window.ui

source "$(dirname "$0")/xvfb_session.sh"
source "$(dirname "$0")/atspi_session.sh"
start_xvfb
start_accessibility_bus
start_veltrano "$veltrano"

shown=$(screen_reader_results "$form" Edit1=12.5 Edit5=2 Edit3=2) ||
  fail "the screen reader could not calculate"
expected=$(printf '12.5\t28\t2\t58\t2\t1\n' | "$batch" | cut -f1-8)
[[ -n $expected ]] || fail "veltrano-batch gave nothing"
[[ $shown == "$expected" ]] ||
  fail "the accessibility bus reads '$shown', veltrano-batch says '$expected'"

close_veltrano
echo "accessibility e2e: θ = $(cut -f8 <<<"$shown") as veltrano-batch; closed with exit code 0"
