#!/usr/bin/env bash
# MIDI learning as a player does it, with real X input under a window manager: a right-click on
# DRIVE opens its menu, a click on the first item ("Learn MIDI CC"), then a Control Change sent
# through JACK to "Gravelo MIDI:in" is learnt and already turns DRIVE (heard by midi_probe); the
# mapping and the knob are in the state the app saves when its window is closed.
# usage: learn.sh APP PROBE MIDI_PROBE
set -uo pipefail
app="$1" probe="$2" midi_probe="$3"
source "$(dirname "$0")/headless.sh"
settings="$HOME/.config/Gravelo.settings"
fail() { echo "FAIL: $*"; cat "$work/app.log" 2> /dev/null; exit 1; }
headless_wait_for_jack || exit 1

declare -A X Y
while read -r name x y; do X[$name]=$x Y[$name]=$y; done < <("$probe" layout 2> /dev/null)
[ -n "${X[knob:ampDrive]:-}" ] || fail "no layout from the probe"

openbox > "$work/openbox.log" 2>&1 &
sleep 1
headless_open_input
headless_start_app "$app" || exit 1
headless_find_input || exit 1
pedal_output="$(jack_lsp | grep -m1 '^Gravelo:out')"

# The right-click opens a menu: a new window that is not the pedal's.
before="$(xdotool search --onlyvisible --name '' 2> /dev/null | sort)"
xdotool mousemove --window "$win" "${X[knob:ampDrive]}" "${Y[knob:ampDrive]}" click 3
sleep 0.7
menu=""
for w in $(xdotool search --onlyvisible --name '' 2> /dev/null | sort); do
    grep -qx "$w" <<< "$before" || { [ "$(xwininfo -id "$w" | awk '/Height:/{print $2}')" -gt 20 ] && menu="$w"; }
done
[ -n "$menu" ] || fail "no menu after a right-click on DRIVE"
read -r mx my < <(xwininfo -id "$menu" | awk '/Absolute upper-left X:/{x=$4} /Absolute upper-left Y:/{y=$4} END{print x, y}')
xdotool mousemove $((mx + 40)) $((my + 14)) click 1 # the first item
sleep 0.5

"$midi_probe" "$pedal_input" "$pedal_output" "Gravelo MIDI:in" "cc 21 127" > "$work/probe.log" 2>&1
probe_status=$?
cat "$work/probe.log"
[ "$probe_status" = 0 ] || fail "the Control Change that was learnt did not change the sound"

headless_close_app "$probe" || exit 1
"$probe" get-state "$settings" "$work/saved.state" || fail "no saved state"
state="$(tail -c +9 "$work/saved.state")"
grep -q '<MAP target="ampDrive" cc="21"' <<< "$state" || fail "the mapping was not saved: $state"
grep -q 'id="ampDrive" value="10.0*"' <<< "$state" || fail "DRIVE is not at 10 in the saved state: $state"
echo "ok: DRIVE learnt CC 21 from a right-click and its first item, moved at once, and both were saved"
