#!/usr/bin/env bash
# The settings survive however the pedal ends. A knob is turned by a real mouse drag and the
# app is ended by SIGTERM (a logout, systemctl), SIGINT (Ctrl+C) or SIGHUP (a closed terminal):
# it must quit with status 0 and the next start must find the knob where it was left. Then the
# knob is turned and nothing quits at all: the settings file must take the change by itself,
# soon after, so that even SIGKILL loses nothing. Last, with no window manager running when the
# pedal starts, one started afterwards must be able to close it cleanly.
set -uo pipefail
app="$1" probe="$2"
source "$(dirname "$0")/headless.sh"
settings="$HOME/.config/Gravelo.settings"

declare -A X Y
while read -r name x y; do X[$name]=$x Y[$name]=$y; done < <("$probe" layout 2> "$work/layout.err")
[ -n "${X[knob:ampDrive]:-}" ] || { echo "FAIL: no layout from the probe"; cat "$work/layout.err"; exit 1; }

status=0
ok() { echo "ok: $1"; }
fail() { echo "FAIL: $1"; status=1; }

# The ampDrive value in the state block saved in the settings file ("" when there is none).
saved_drive() {
    "$probe" get-state "$settings" "$work/state" 2> /dev/null || return 0
    tail -c +9 "$work/state" | tr -d '\0' | grep -o '<PARAM id="ampDrive" value="[^"]*"' | sed 's/.*value="//; s/"$//'
}

# Drags the drive knob by PIXELS (up is positive) at scale 1, as a player would.
drag_drive() {
    local x="${X[knob:ampDrive]}" y="${Y[knob:ampDrive]}" i
    local cmd=(mousemove --window "$win" "$x" "$y" mousedown 1)
    for i in 1 2 3 4 5 6; do cmd+=(sleep 0.02 mousemove --window "$win" "$x" $((y - $1 * i / 6))); done
    xdotool "${cmd[@]}" mouseup 1
    sleep 0.3
}

# Waits (at most a minute: a hang, not a measurement) for the app to end; its status in ended.
wait_for_exit() {
    local _
    ended=""
    for _ in $(seq 300); do
        kill -0 "$app_pid" 2> /dev/null || { wait "$app_pid"; ended=$?; return 0; }
        sleep 0.2
    done
    kill -9 "$app_pid"; wait "$app_pid" 2> /dev/null
}

# First, on a display where no window manager has run yet (so none of its atoms exist; the
# probe's intern-wm-atoms is not called here): one started later must close the pedal cleanly.
headless_open_input
headless_start_app "$app" || exit 1
openbox > "$work/openbox.log" 2>&1 &
wm_pid=$!
sleep 1.5
xdotool windowactivate --sync "$win" > /dev/null 2>&1
xdotool key alt+F4 # openbox's close
wait_for_exit
if [ "$ended" = 0 ]; then ok "a window manager started later closed it cleanly"; else fail "closed by a window manager started later: status '${ended:-none within a minute}'"; fi
kill "$wm_pid"; wait "$wm_pid" 2> /dev/null
before="$(saved_drive)"
[ -n "$before" ] || { echo "FAIL: a clean quit saved no state"; exit 1; }

pixels=50
for sig in TERM INT HUP; do
    headless_start_app "$app" || exit 1
    drag_drive "$pixels"
    kill -s "$sig" "$app_pid"
    wait_for_exit
    if [ "$ended" = 0 ]; then ok "SIG$sig: quit with status 0"; else fail "SIG$sig: ended with status '${ended:-none within a minute}'"; fi
    after="$(saved_drive)"
    if [ -n "$after" ] && [ "$after" != "$before" ]; then ok "SIG$sig: the turned knob was saved ($before -> $after)"; else fail "SIG$sig: drive saved as '$after', was '$before' before the drag"; fi
    before="$after"
    pixels=$((-pixels))
done

# Still there after a restart: a clean start and quit saves the same value again.
headless_start_app "$app" || exit 1
headless_close_app "$probe" || exit 1
restored="$(saved_drive)"
if [ "$restored" = "$before" ]; then ok "the knob came back after a restart ($restored)"; else fail "drive came back as '$restored', saved as '$before'"; fi

# No quit at all: the file must follow the change by itself (a debounce of about a second;
# waited for up to half a minute, which only catches it never happening).
headless_start_app "$app" || exit 1
drag_drive "$pixels"
autosaved=""
for _ in $(seq 150); do
    autosaved="$(saved_drive)"
    [ -n "$autosaved" ] && [ "$autosaved" != "$before" ] && break
    sleep 0.2
done
kill -9 "$app_pid"; wait "$app_pid" 2> /dev/null
if [ -n "$autosaved" ] && [ "$autosaved" != "$before" ]; then ok "saved while running, before SIGKILL ($before -> $autosaved)"; else fail "the running app never saved the turned knob (file still says '$autosaved')"; fi
headless_start_app "$app" || exit 1
headless_close_app "$probe" || exit 1
restored="$(saved_drive)"
if [ "$restored" = "$autosaved" ]; then ok "and it came back after SIGKILL ($restored)"; else fail "after SIGKILL drive came back as '$restored', saved as '$autosaved'"; fi

exit $status
