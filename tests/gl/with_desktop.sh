#!/bin/sh
# Runs a program on a private Xvfb of the given size with openbox managing its
# windows, then stops both. Usage: with_desktop.sh WIDTHxHEIGHT program [args...]
set -u
size=$1
shift
display_number=$(( 500 + $$ % 400 ))
while [ -e "/tmp/.X${display_number}-lock" ]; do display_number=$((display_number + 1)); done
# -noreset: a server that resets when its last client leaves refuses whoever
# connects meanwhile, and the tests come and go one after another.
Xvfb ":$display_number" -noreset -screen 0 "${size}x24" -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
i=0
while [ ! -e "/tmp/.X11-unix/X$display_number" ] && [ $i -lt 100 ]; do sleep 0.05; i=$((i + 1)); done
DISPLAY=":$display_number" openbox --sm-disable >/dev/null 2>&1 &
openbox_pid=$!
# openbox is ready once it has announced itself on the root window.
started=$(date +%s)
until DISPLAY=":$display_number" xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id"; do
    if [ $(($(date +%s) - started)) -ge 30 ]; then
        echo "with_desktop.sh: openbox did not start on :$display_number within 30 s" >&2
        kill "$openbox_pid" "$xvfb_pid" 2>/dev/null
        wait "$openbox_pid" "$xvfb_pid" 2>/dev/null
        exit 1
    fi
    sleep 0.1
done
DISPLAY=":$display_number" "$@"
status=$?
kill "$openbox_pid" 2>/dev/null
kill "$xvfb_pid" 2>/dev/null
wait "$openbox_pid" "$xvfb_pid" 2>/dev/null
exit $status
