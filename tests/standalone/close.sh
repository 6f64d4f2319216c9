#!/usr/bin/env bash
# A close that arrives while the pedal renders its artwork after a resize is answered as soon
# as the rendering ends, with no further input to wake the app: the window is resized to scale
# 1.5 (the artwork is rendered again 300 ms later, for a second or two), one close is sent a
# little later, and nothing else happens on the display. Tried at a few delays, each from a
# fresh start, so that some land inside the rendering on a slow machine and on a fast one.
set -uo pipefail
app="$1" probe="$2"
export HEADLESS_SCREEN=1600x1300x24
source "$(dirname "$0")/headless.sh"
command -v openbox > /dev/null || { echo "FAIL: openbox is needed"; exit 1; }
openbox > "$work/openbox.log" 2>&1 &
sleep 1
headless_open_input

status=0
for delay in 0.3 0.5 0.8; do
    headless_start_app "$app" || exit 1
    xdotool windowsize "$win" 1035 894
    sleep "$delay"
    "$probe" close-window Gravelo || exit 1
    # Half a minute catches a close left waiting for another event (it waited for ever).
    quit=""
    for _ in $(seq 300); do
        kill -0 "$app_pid" 2> /dev/null || { wait "$app_pid"; quit=$?; break; }
        sleep 0.1
    done
    if [ "$quit" = 0 ]; then
        echo "ok: a close $delay s after the resize was answered"
    else
        echo "FAIL: a close $delay s after the resize was not answered (status '${quit:-still running}')"
        status=1
        kill -9 "$app_pid" 2> /dev/null; wait "$app_pid" 2> /dev/null
    fi
done
exit $status
