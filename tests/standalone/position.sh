#!/usr/bin/env bash
# The window comes back exactly where it was: moved, closed and started again (three times),
# its inner area stays on the same pixel; once on a bare X server and once under a window
# manager (openbox), whose frame must not push it along at every start.
set -uo pipefail
app="$1" probe="$2"
source "$(dirname "$0")/headless.sh"
command -v openbox > /dev/null || { echo "FAIL: openbox is needed"; exit 1; }

status=0
check() { # what expected actual
    if [ "$2" = "$3" ]; then echo "ok: $1 ($3)"; else echo "FAIL: $1: expected $2, got $3"; status=1; fi
}
# The inner area's top-left on the screen.
position() { xwininfo -id "$win" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} END{print x "," y}'; }

check_session() { # label
    rm -rf "$HOME/.config"
    headless_open_input
    headless_start_app "$app" || exit 1
    xdotool windowmove --sync "$win" 200 150 2> /dev/null || xdotool windowmove "$win" 200 150
    sleep 1
    local placed; placed="$(position)"
    headless_close_app "$probe" || exit 1
    for run in 1 2 3; do
        headless_start_app "$app" || exit 1
        check "$1: start $run after the move" "$placed" "$(position)"
        headless_close_app "$probe" || exit 1
    done
}

check_session "bare X server"
openbox > "$work/openbox.log" 2>&1 &
wm_pid=$!
sleep 1
check_session "window manager"
kill "$wm_pid" 2> /dev/null
exit $status
