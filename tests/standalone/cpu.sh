#!/usr/bin/env bash
# What the pedal costs while it sits on screen, against JUCE's generic editor: the standalone
# application under Xvfb with JACK's dummy backend and a bass line playing into it, left alone
# for a while (the pedal at a given window scale with the tuner off or on), then the same
# application built with JUCE's generic editor instead of the pedal (GraveloGeneric), the same
# way at its own size, and the pedal with no window at all (--headless, no display). Prints each
# one's CPU over that time as a percentage of one core (the whole process, audio included), the
# JACK xruns meanwhile, and the pedal's excess in points.
# A measurement, not a test. Builds what it needs in BUILD_DIR first.
#
# usage: cpu.sh [BUILD_DIR] [--seconds 20] [--scale 1] [--tuner off|on] [--shot FILE.png]
#   BUILD_DIR defaults to build/ (configured by scripts/test.sh or scripts/run.sh)
set -uo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="$root/build"
case "${1:-}" in --*|"") ;; *) build="$1"; shift ;; esac
seconds=20 scale=1 tuner=off shot=""
while [ $# -gt 0 ]; do
    case "$1" in
        --seconds) seconds="$2" ;;
        --scale) scale="$2" ;;
        --tuner) tuner="$2" ;;
        --shot) shot="$2" ;;
        *) echo "cpu.sh: unknown option $1" >&2; exit 2 ;;
    esac
    shift 2 || { echo "cpu.sh: $1 needs a value" >&2; exit 2; }
done

cmake --build "$build" --target Gravelo_Standalone GraveloGeneric_Standalone standalone_probe bass_source > /dev/null \
    || { echo "cpu.sh: the build in $build failed" >&2; exit 1; }
find_program() { find "$build" -type f -path "$1" -perm -u+x | head -n1; }
pedal_app="$(find_program '*/Gravelo_artefacts/*/Standalone/Gravelo')"
generic_app="$(find_program '*/GraveloGeneric_artefacts/*/Standalone/Gravelo')"
probe="$(find_program '*/standalone_probe')"
bass_source="$(find_program '*/bass_source')"

export HEADLESS_SCREEN=3000x2400x24 # room for the pedal at scale 2 and more
source "$(dirname "$0")/headless.sh"
"$probe" intern-wm-atoms || exit 1
headless_wait_for_jack || exit 1

declare -A X Y
while read -r name x y; do X[$name]=$x Y[$name]=$y; done < <("$probe" layout 2> /dev/null)

# measure APP SCALE TUNER [SHOT]: prints "PERCENT XRUNS SIZE" for one run of APP.
measure() {
    local app="$1" scale="$2" tuner="$3" shot="${4:-}"
    headless_open_input
    headless_start_app "$app" >&2 || return 1
    headless_find_input >&2 || return 1

    if [ "$scale" != 1 ]; then
        local width target
        width="$(xwininfo -id "$win" | awk '/Width:/{print $2}')"
        target="$(awk -v s="$scale" -v w="$width" 'BEGIN{printf "%d %d", w * s + 0.5, (w * 596 / 690) * s + 0.5}')"
        xdotool windowsize "$win" $target
        sleep 1.5
    fi
    if [ "$tuner" = on ]; then
        [ -n "${X[tuner]:-}" ] || { echo "cpu.sh: no layout from the probe" >&2; return 1; }
        xdotool mousemove --window "$win" "$(awk -v v="${X[tuner]}" -v s="$scale" 'BEGIN{printf "%d", v * s + 0.5}')" \
            "$(awk -v v="${Y[tuner]}" -v s="$scale" 'BEGIN{printf "%d", v * s + 0.5}')" click 1
    fi
    xdotool mousemove 2990 2390 # nothing hovered

    "$bass_source" "$pedal_input" $((seconds + 5)) > "$work/bass.log" 2>&1 &
    local source_pid=$!
    sleep 3 # settled: artwork rendered, the tuner has a note
    ticks() { awk '{print $14 + $15}' "/proc/$app_pid/stat"; }
    local t0 w0 t1 w1 size
    t0="$(ticks)" w0="$(date +%s.%N)"
    sleep "$seconds"
    t1="$(ticks)" w1="$(date +%s.%N)"
    size="$(xwininfo -id "$win" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}')"
    [ -n "$shot" ] && import -silent -window "$win" "$shot"
    wait "$source_pid"
    headless_close_app "$probe" >&2 || return 1

    awk -v t0="$t0" -v t1="$t1" -v w0="$w0" -v w1="$w1" -v hz="$(getconf CLK_TCK)" -v size="$size" \
        -v xruns="$(awk '/^xruns/{print $2}' "$work/bass.log")" \
        'BEGIN{printf "%.1f %s %s\n", 100 * (t1 - t0) / hz / (w1 - w0), (xruns == "" ? "?" : xruns), size}'
}

# measure_headless: prints "PERCENT XRUNS" for one run of the pedal with --headless and no display.
measure_headless() {
    (unset DISPLAY; exec "$pedal_app" --headless --unmute-input) > "$work/app.log" 2>&1 &
    app_pid=$!
    headless_find_input >&2 || return 1
    "$bass_source" "$pedal_input" $((seconds + 5)) > "$work/bass.log" 2>&1 &
    local source_pid=$!
    sleep 3
    ticks() { awk '{print $14 + $15}' "/proc/$app_pid/stat"; }
    local t0 w0 t1 w1
    t0="$(ticks)" w0="$(date +%s.%N)"
    sleep "$seconds"
    t1="$(ticks)" w1="$(date +%s.%N)"
    wait "$source_pid"
    kill -TERM "$app_pid"
    wait "$app_pid" || { echo "cpu.sh: the headless pedal did not quit cleanly" >&2; return 1; }
    awk -v t0="$t0" -v t1="$t1" -v w0="$w0" -v w1="$w1" -v hz="$(getconf CLK_TCK)" \
        -v xruns="$(awk '/^xruns/{print $2}' "$work/bass.log")" \
        'BEGIN{printf "%.1f %s\n", 100 * (t1 - t0) / hz / (w1 - w0), (xruns == "" ? "?" : xruns)}'
}

read -r pedal pedal_xruns pedal_size < <(measure "$pedal_app" "$scale" "$tuner" "$shot") || exit 1
[ -n "${pedal:-}" ] || exit 1
read -r generic generic_xruns generic_size < <(measure "$generic_app" 1 off) || exit 1
[ -n "${generic:-}" ] || exit 1

read -r headless headless_xruns < <(headless_open_input; measure_headless) || exit 1
[ -n "${headless:-}" ] || exit 1

echo "pedal   $pedal % of one core over $seconds s at $pedal_size, tuner $tuner, $pedal_xruns xruns"
echo "generic $generic % of one core over $seconds s at $generic_size (JUCE's generic editor), $generic_xruns xruns"
echo "headless $headless % of one core over $seconds s (--headless, no display), $headless_xruns xruns"
awk -v p="$pedal" -v g="$generic" 'BEGIN{printf "pedal - generic: %+.1f points\n", p - g}'
