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

theta=$(expect_screen_reader_results_as_batch "$form")

close_veltrano
echo "accessibility e2e: θ = $theta as veltrano-batch; closed with exit code 0"
