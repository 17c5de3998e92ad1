#!/bin/sh
# Set-up, build and run every test. Tests that need a window run on a private
# Xvfb display started here; sound tests bring their own OpenAL configuration.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/tools/build.sh"

display_number=$(( 90 + $$ % 400 ))
while [ -e "/tmp/.X${display_number}-lock" ]; do display_number=$((display_number + 1)); done
Xvfb ":$display_number" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
trap 'kill $xvfb_pid 2>/dev/null || true' EXIT INT TERM
export DISPLAY=":$display_number"
i=0
while [ ! -e "/tmp/.X11-unix/X$display_number" ] && [ $i -lt 50 ]; do sleep 0.1; i=$((i + 1)); done

export PINVALE_NO_DIALOGS=1
cd "$root/build"
# CTest prints its summary ("100% tests passed, 0 tests failed out of N"), so a
# run that found no tests is visible at a glance.
ctest --output-on-failure --timeout 600 -j 2 "$@"
