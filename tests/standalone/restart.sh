#!/usr/bin/env bash
# Sets a preset and a knob, quits the standalone through its window's close button, starts it
# again and quits again: the state block it saves the second time must be the one it was given.
set -uo pipefail
app="$1" probe="$2" render="$3"
source "$(dirname "$0")/headless.sh"
settings="$HOME/.config/Gravelo.settings"
"$probe" intern-wm-atoms || exit 1

# Starts the app, closes its window as a window manager would, and waits for it to quit.
run_and_close() {
    headless_start_app "$app" 1 || exit 1
    headless_close_app "$probe" || exit 1
}

run_and_close
[ -f "$settings" ] || { echo "FAIL: no settings file at $settings"; ls -laR "$HOME"; exit 1; }

"$render" --preset "Big Grind" --set ampDrive=7.25 --set output=-6 --save-state "$work/given.state" || exit 1
"$probe" put-state "$settings" "$work/given.state" || exit 1

run_and_close
"$probe" get-state "$settings" "$work/saved.state" || exit 1

if cmp -s "$work/given.state" "$work/saved.state"; then
    echo "ok: the state survived a restart"
else
    echo "FAIL: the saved state differs from the one given"
    tail -c +9 "$work/given.state"; echo
    tail -c +9 "$work/saved.state"; echo
    exit 1
fi
