#!/usr/bin/env bash
# The standalone on a pedalboard computer, with no display at all: --headless opens JACK (64
# frames), the JACK MIDI port "Gravelo MIDI:in" takes a Program Change that loads a preset
# (said on stdout, heard in the sound, timed by midi_probe), SIGTERM saves and exits 0, and a
# restart comes back with that preset. Without a display and without --headless, and with an
# option it does not know, it says so in one line and exits non-zero instead of crashing.
# usage: midi.sh APP MIDI_PROBE
set -uo pipefail
app="$1" probe="$2"
HEADLESS_PERIOD=64
source "$(dirname "$0")/headless.sh"
unset DISPLAY # no X server for the app: it must not need one
headless_wait_for_jack || exit 1
fail() { echo "FAIL: $*"; cat "$work/app.log" 2> /dev/null; exit 1; }

one_line_error() { # EXPECTED_TEXT ARGS...
    local expected="$1" status
    shift
    "$app" "$@" > "$work/out.log" 2> "$work/err.log" < /dev/null
    status=$?
    { [ "$status" -ne 0 ] && [ "$status" -lt 128 ]; } || fail "gravelo $* exited with $status (a crash is 128 and more)"
    [ "$(grep -c . "$work/err.log")" = 1 ] || fail "gravelo $*: not one line: $(cat "$work/err.log")"
    grep -q -- "$expected" "$work/err.log" || fail "gravelo $*: $(cat "$work/err.log")"
    echo "gravelo $*: exit $status, \"$(cat "$work/err.log")\""
}
one_line_error "--headless"
one_line_error "unknown option" --headless --loud
"$app" --help > "$work/out.log" 2>&1 || fail "--help exited non-zero"
grep -q -- "--unmute-input" "$work/out.log" || fail "--help does not list --unmute-input"

start_headless() {
    "$app" --headless "$@" > "$work/app.log" 2>&1 < /dev/null &
    app_pid=$!
    local _
    for _ in $(seq 50); do
        jack_lsp 2> /dev/null | grep -q '^Gravelo MIDI:in$' && jack_lsp 2> /dev/null | grep -q '^Gravelo:out' && return 0
        kill -0 "$app_pid" 2> /dev/null || fail "the headless pedal quit"
        sleep 0.2
    done
    fail "no JACK ports from the headless pedal"
}

stop_headless() {
    kill -TERM "$app_pid"
    local status
    wait "$app_pid"
    status=$?
    [ "$status" = 0 ] || fail "SIGTERM: exit status $status"
}

start_headless --unmute-input
headless_find_input || exit 1
pedal_output="$(jack_lsp | grep -m1 '^Gravelo:out')"
"$probe" "$pedal_input" "$pedal_output" "Gravelo MIDI:in" "pc 5" "pc 0" "pc 4" > "$work/probe.log" 2>&1
probe_status=$?
cat "$work/probe.log"
[ "$probe_status" = 0 ] || fail "the Program Changes were not heard"
level="$(sed -n 's/^level \(-\?[0-9]*\)\..*/\1/p' "$work/probe.log")"
[ -n "$level" ] && [ "$level" -gt -40 ] || fail "no sound through the pedal"
sleep 0.5
stop_headless
presets="$(grep '^Preset:' "$work/app.log" | tr '\n' '|')"
[ "$presets" = "Preset: Default|Preset: Scooper|Preset: Default|Preset: Grind God|" ] || fail "Program Changes 5, 0 and 4 gave: $presets"

start_headless
sleep 0.5
first="$(grep -m1 '^Preset:' "$work/app.log")"
stop_headless
[ "$first" = "Preset: Grind God" ] || fail "after SIGTERM and a restart: $first"
echo "headless: Program Changes loaded, SIGTERM saved and exited 0, the restart came back with Grind God"
