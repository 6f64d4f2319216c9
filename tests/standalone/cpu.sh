#!/usr/bin/env bash
# What the pedal costs while it sits on screen: the standalone application under Xvfb with
# JACK's dummy backend and a bass line playing into it, left alone for a while at a given
# window scale with the tuner off or on. Prints the CPU of the whole process over that time,
# as a percentage of one core, and the JACK xruns meanwhile. A measurement, not a test.
#
# usage: cpu.sh APP PROBE BASS_SOURCE [--seconds 20] [--scale 1] [--tuner off|on] [--shot FILE.png]
#   (ctest builds the three programs; APP may be any standalone build, such as one with
#   JUCE's generic editor for a baseline: --tuner then has nothing to press)
set -uo pipefail
app="$1" probe="$2" bass_source="$3"
shift 3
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

export HEADLESS_SCREEN=1600x1300x24
source "$(dirname "$0")/headless.sh"
"$probe" intern-wm-atoms || exit 1
headless_wait_for_jack || exit 1

declare -A X Y
while read -r name x y; do X[$name]=$x Y[$name]=$y; done < <("$probe" layout 2> /dev/null)

headless_open_input
headless_start_app "$app" || exit 1
headless_find_input || exit 1

width="$(xwininfo -id "$win" | awk '/Width:/{print $2}')"
target="$(awk -v s="$scale" -v w="$width" 'BEGIN{printf "%d %d", w * s + 0.5, (w * 596 / 690) * s + 0.5}')"
[ "$scale" = 1 ] || { xdotool windowsize "$win" $target; sleep 1.5; }
if [ "$tuner" = on ]; then
    [ -n "${X[tuner]:-}" ] || { echo "cpu.sh: no layout from the probe" >&2; exit 1; }
    xdotool mousemove --window "$win" "$(awk -v v="${X[tuner]}" -v s="$scale" 'BEGIN{printf "%d", v * s + 0.5}')" \
        "$(awk -v v="${Y[tuner]}" -v s="$scale" 'BEGIN{printf "%d", v * s + 0.5}')" click 1
fi
xdotool mousemove 1590 1290 # nothing hovered

"$bass_source" "$pedal_input" $((seconds + 5)) > "$work/bass.log" 2>&1 &
source_pid=$!
sleep 3 # settled: artwork rendered, the tuner has a note
ticks() { awk '{print $14 + $15}' "/proc/$app_pid/stat"; }
t0="$(ticks)" w0="$(date +%s.%N)"
sleep "$seconds"
t1="$(ticks)" w1="$(date +%s.%N)"
size="$(xwininfo -id "$win" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}')"
[ -n "$shot" ] && import -silent -window "$win" "$shot"
wait "$source_pid"
headless_close_app "$probe"

awk -v t0="$t0" -v t1="$t1" -v w0="$w0" -v w1="$w1" -v hz="$(getconf CLK_TCK)" -v size="$size" -v tuner="$tuner" \
    -v xruns="$(awk '/^xruns/{print $2}' "$work/bass.log")" \
    'BEGIN{printf "cpu %.1f %% of one core over %.0f s at %s, tuner %s, %s xruns\n", 100 * (t1 - t0) / hz / (w1 - w0), w1 - w0, size, tuner, xruns}'
