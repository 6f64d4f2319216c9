#!/usr/bin/env bash
# Soak run of the standalone pedal as a player uses it for hours: a bass line plays into its
# input through JACK's dummy backend while real X11 mouse and keyboard events (xdotool), in a
# seeded random order, turn every knob by dragging, double-clicking and typing, step presets
# both ways and pick them from the menu, toggle tuner, mute, cab, grind and bypass, open and
# close the settings and audio panels, switch the theme and resize the window by its corner.
#
# Measures the pedal's resident memory at checkpoints where the screen is in one fixed state
# (scale 1, dark, tuner off, no panel), JACK xruns during the run against an idle baseline
# (the server and the bass line alone, no pedal), and the process's CPU. At the end it sets
# every knob by typing into its value box, resizes, closes the window through the window
# manager and checks that the wrapper's settings file holds those values and that scale.
#
# usage: soak.sh APP PROBE BASS_SOURCE [--seconds N] [--seed N] [--warmup-seconds N]
#                [--baseline-seconds N] [--max-growth-kb N]
# The warm-up (one of every action, then --warmup-seconds of random ones, default a tenth of
# --seconds) lets caches fill before the first checkpoint; then --seconds of random actions.
# Fails when the pedal dies, its memory grows by more than --max-growth-kb (default 2048)
# from the first checkpoint to the last, or the saved state is not the last one set.
set -uo pipefail
app="$1" probe="$2" bass_source="$3"
shift 3
seconds=60 seed=1 warmup_seconds="" baseline_seconds="" max_growth_kb=2048
while [ $# -gt 0 ]; do
    case "$1" in
        --seconds) seconds="$2" ;;
        --seed) seed="$2" ;;
        --warmup-seconds) warmup_seconds="$2" ;;
        --baseline-seconds) baseline_seconds="$2" ;;
        --max-growth-kb) max_growth_kb="$2" ;;
        *) echo "soak.sh: unknown option $1" >&2; exit 2 ;;
    esac
    shift 2 || { echo "soak.sh: $1 needs a value" >&2; exit 2; }
done
baseline_seconds="${baseline_seconds:-$seconds}"
warmup_seconds="${warmup_seconds:-$((seconds / 10))}"

command -v openbox > /dev/null || { echo "FAIL: openbox is needed (keyboard focus and the close button)"; exit 1; }
export HEADLESS_SCREEN=1600x1300x24 # room for the window at scale 1.9 with its frame
source "$(dirname "$0")/headless.sh"
"$probe" intern-wm-atoms || exit 1
headless_wait_for_jack || exit 1
openbox > "$work/openbox.log" 2>&1 &
sleep 1

# Where the controls sit at the design size; multiplied by the window's scale below.
declare -A X Y
while read -r name x y; do X[$name]=$x Y[$name]=$y; done < <("$probe" layout 2> "$work/layout.err")
[ -n "${X[knob:ampDrive]:-}" ] || { echo "FAIL: no layout from the probe"; cat "$work/layout.err"; exit 1; }
knobs=(input comp output ampDrive grind ampBass ampTreble ampPresence scoop)

# Idle baseline: the server and the bass line alone, for the xruns the machine causes by itself.
baseline_xruns="$("$bass_source" system:playback_1 "$baseline_seconds" | awk '/^xruns/{print $2}')"
[ -n "$baseline_xruns" ] || { echo "FAIL: the idle baseline did not run"; cat "$work/jackd.log"; exit 1; }

headless_open_input
headless_start_app "$app" || exit 1
headless_find_input || exit 1

alive() { kill -0 "$app_pid" 2> /dev/null || { echo "FAIL: the pedal died"; tail -n 30 "$work/app.log"; exit 1; }; }

win=""
find_window() {
    local _
    for _ in $(seq 20); do # a busy machine may be slow to map it again after a resize
        win="$(xdotool search --onlyvisible --name '^Gravelo$' 2> /dev/null | head -n1 || true)"
        [ -n "$win" ] && return 0
        alive
        sleep 0.5
    done
    echo "FAIL: the pedal's window is gone"; exit 1
}

# Window size and scale, refreshed before every action.
W=0 H=0 S=1
measure() {
    find_window
    eval "$(xwininfo -id "$win" | awk '/Width:/{print "W=" $2} /Height:/{print "H=" $2}')"
    S="$(awk -v w="$W" 'BEGIN{printf "%.6f", w / 690}')"
}
at() { # NAME -> "x y" in the window at the current scale
    awk -v x="${X[$1]}" -v y="${Y[$1]}" -v s="$S" 'BEGIN{printf "%d %d", x * s + 0.5, y * s + 0.5}'
}
click() { # NAME
    local p; p="$(at "$1")"
    xdotool mousemove --window "$win" $p click 1
    sleep 0.15
}

rss_kb() { awk '/^VmRSS/{print $2}' "/proc/$app_pid/status"; }
cpu_ticks() { awk '{print $14 + $15}' "/proc/$app_pid/stat"; }

# What is on the screen, so that every click lands on something that is there.
tuner=0 light=0 actions=0

drag_knob() { # PARAM PIXELS (up is positive)
    local x y steps=6 i
    read -r x y <<< "$(at "knob:$1")"
    local cmd=(mousemove --window "$win" "$x" "$y" mousedown 1)
    for i in $(seq $steps); do cmd+=(sleep 0.02 mousemove --window "$win" "$x" $((y - $2 * i / steps))); done
    xdotool "${cmd[@]}" mouseup 1
}
double_click_knob() { # PARAM
    local p; p="$(at "knob:$1")"
    xdotool mousemove --window "$win" $p click --repeat 2 --delay 60 1
}
type_value() { # PARAM TEXT
    click "box:$1"
    sleep 0.2
    xdotool key ctrl+a
    local text="$2"
    [ "${text:0:1}" = - ] && { xdotool key minus; text="${text:1}"; } # not an option to xdotool
    xdotool type --delay 20 "$text"
    xdotool key Return
    sleep 0.1
}
pick_preset() { # steps down the menu
    click presets
    sleep 0.4
    local cmd=() i
    for i in $(seq "$1"); do cmd+=(Down); done
    xdotool key --delay 40 "${cmd[@]}" Return
    sleep 0.3
    xdotool key Escape # in case the menu is still open
}
resize_to() { # SCALE
    local w h x y
    w="$(awk -v s="$1" 'BEGIN{printf "%d", 690 * s + 0.5}')"
    h="$(awk -v s="$1" 'BEGIN{printf "%d", 596 * s + 0.5}')"
    x=$((W - 8)) y=$((H - 8))
    xdotool mousemove --window "$win" $x $y mousedown 1 sleep 0.05 \
        mousemove --window "$win" $(((x + w - 8) / 2)) $(((y + h - 8) / 2)) sleep 0.05 \
        mousemove --window "$win" $((w - 8)) $((h - 8)) sleep 0.05 mouseup 1
    sleep 0.5 # the artwork follows 300 ms after the last resize
}
settings_then() { # BUTTON on the settings card
    click settings
    sleep 0.4
    click "$1"
    sleep 0.3
}
set_theme() { # 0 dark, 1 light
    settings_then "$([ "$1" = 1 ] && echo light || echo dark)"
    light=$1
    click settingsClose
}
audio_panel() {
    settings_then audioSettings
    sleep 1
    click audioClose
}

# The fixed state in which memory is compared: scale 1, dark, tuner off, no panel.
checkpoint() { # LABEL
    measure
    [ "$tuner" = 1 ] && { click tuner; tuner=0; }
    [ "$light" = 1 ] && set_theme 0
    measure
    [ "$W" = 690 ] || { resize_to 1; measure; }
    xdotool mousemove 1590 1290
    sleep 3
    alive
    local rss; rss="$(rss_kb)"
    echo "$1 $(( $(date +%s) - start_time )) $rss $W" >> "$work/checkpoints"
    echo "checkpoint $1: ${rss} kB resident at ${W}x${H} after $actions actions"
}

top_panel_knobs=" input comp output "
random_action() {
    measure
    local k="${knobs[RANDOM % ${#knobs[@]}]}"
    local shown=1 # the tuner covers the pedal's knobs
    [ "$tuner" = 1 ] && [[ "$top_panel_knobs" != *" $k "* ]] && shown=0
    case $((RANDOM % 16)) in
        0 | 1 | 2) [ "$shown" = 1 ] && drag_knob "$k" $((RANDOM % 161 - 80)) ;;
        3) [ "$shown" = 1 ] && double_click_knob "$k" ;;
        4) [ "$shown" = 1 ] && type_value "$k" "$((RANDOM % 10)).$((RANDOM % 10))" ;;
        5) click prev ;;
        6) click next ;;
        7) pick_preset $((RANDOM % 6 + 1)) ;; # a factory preset
        8) click tuner; tuner=$((1 - tuner)) ;;
        9) [ "$tuner" = 1 ] && click mute ;;
        10) click cab ;;
        11) [ "$tuner" = 0 ] && click grindOn ;;
        12) click bypass ;;
        13) set_theme $((RANDOM % 2)) ;;
        14) audio_panel ;;
        15) resize_to "$(awk -v r=$((RANDOM % 121)) 'BEGIN{printf "%.3f", 0.7 + r / 100}')" ;;
    esac
    actions=$((actions + 1))
    sleep 0.$((RANDOM % 4))
}

"$bass_source" "$pedal_input" $((seconds + 120)) > "$work/bass.log" 2>&1 &
source_pid=$!
RANDOM=$seed
start_time=$(date +%s)
measure

# Warm-up: every kind of action once, so that first-use allocations (fonts, panels, menus,
# images at other sizes) are made before the first checkpoint.
resize_to 1.5; measure; resize_to 1; measure
for k in "${knobs[@]}"; do drag_knob "$k" 40; double_click_knob "$k"; done
type_value ampDrive 6.5
click next; click prev; pick_preset 3
click tuner; sleep 1; click mute; click mute; click tuner
click cab; click cab; click grindOn; click grindOn; click bypass; click bypass
set_theme 1; set_theme 0; audio_panel
warmup_end=$(($(date +%s) + warmup_seconds))
while [ "$(date +%s)" -lt "$warmup_end" ]; do alive; random_action; done
start_time=$(date +%s) # checkpoints count from here
checkpoint warm
cpu_start="$(cpu_ticks)" cpu_wall_start=$(date +%s.%N)

# The run, with a checkpoint every tenth of it (every 20 s at least).
interval=$((seconds / 10 > 20 ? seconds / 10 : 20))
next_checkpoint=$(($(date +%s) + interval))
end_time=$((start_time + seconds))
while [ "$(date +%s)" -lt "$end_time" ]; do
    alive
    random_action
    if [ "$(date +%s)" -ge "$next_checkpoint" ]; then
        checkpoint run
        next_checkpoint=$(($(date +%s) + interval))
    fi
done
cpu_end="$(cpu_ticks)" cpu_wall_end=$(date +%s.%N)
checkpoint end

# Known last values, typed into the value boxes, at a scale other than 1.
measure
declare -A want
for k in "${knobs[@]}"; do
    if [ "$k" = input ] || [ "$k" = output ]; then want[$k]="-$((RANDOM % 12)).$((RANDOM % 10))"; else want[$k]="$((RANDOM % 10)).$((RANDOM % 10))"; fi
    type_value "$k" "${want[$k]}"
done
resize_to 1.2
measure
final_scale="$S"
sleep 1

kill "$source_pid" 2> /dev/null
wait "$source_pid" 2> /dev/null
xruns="$(awk '/^xruns/{print $2}' "$work/bass.log")"

# Closed as the player closes it: the window manager's close (openbox: Alt+F4).
xdotool windowactivate --sync "$win" 2> /dev/null
xdotool key alt+F4
for _ in $(seq 50); do kill -0 "$app_pid" 2> /dev/null || break; sleep 0.2; done
if kill -0 "$app_pid" 2> /dev/null; then
    kill -9 "$app_pid"; echo "FAIL: the pedal did not quit when its window was closed"; exit 1
fi

status=0
read -r _ _ rss_warm _ < <(head -n1 "$work/checkpoints")
read -r _ _ rss_end _ < <(tail -n1 "$work/checkpoints")
growth=$((rss_end - rss_warm))
cpu_percent="$(awk -v t0="$cpu_start" -v t1="$cpu_end" -v w0="$cpu_wall_start" -v w1="$cpu_wall_end" -v hz="$(getconf CLK_TCK)" \
    'BEGIN{printf "%.1f", 100 * (t1 - t0) / hz / (w1 - w0)}')"
echo "soak: $seconds s after a warm-up of $warmup_seconds s, seed $seed, $actions actions in all"
echo "soak: resident memory ${rss_warm} kB after warm-up, ${rss_end} kB at the end (growth ${growth} kB, limit ${max_growth_kb} kB)"
echo "soak: checkpoints (label, seconds, kB, width): $(awk '{printf "%s%s %s %s", (NR > 1 ? "; " : ""), $2, $3, $4}' "$work/checkpoints")"
echo "soak: JACK xruns ${xruns:-?} during the run, ${baseline_xruns} in an idle baseline of $baseline_seconds s"
echo "soak: CPU ${cpu_percent} % of one core while driven"
if [ "$growth" -gt "$max_growth_kb" ]; then echo "FAIL: memory grew by ${growth} kB"; status=1; fi

"$probe" get-state "$HOME/.config/Gravelo.settings" "$work/saved.state" || { echo "FAIL: no saved state"; exit 1; }
tail -c +9 "$work/saved.state" | tr -d '\0' > "$work/saved.xml"
# Compared as the value box shows it (one decimal): typing the text a box already shows (7.99
# reads "8.0") is no edit to JUCE's label, and the value stays as it was.
for k in "${knobs[@]}"; do
    got="$(grep -o "<PARAM id=\"$k\" value=\"[^\"]*\"" "$work/saved.xml" | sed 's/.*value="//; s/"$//')"
    if awk -v a="$got" -v b="${want[$k]}" 'BEGIN{exit !(a != "" && sprintf("%.1f", a) + 0 == b + 0)}'; then
        echo "ok: $k saved as ${want[$k]}"
    else
        echo "FAIL: $k saved as '${got}', last set to ${want[$k]}"; status=1
    fi
done
saved_scale="$(grep -o 'uiScale="[^"]*"' "$work/saved.xml" | sed 's/.*="//; s/"$//')"
if awk -v a="$saved_scale" -v b="$final_scale" 'BEGIN{d = a - b; exit !(a != "" && d < 0.002 && d > -0.002)}'; then
    echo "ok: scale saved as $saved_scale"
else
    echo "FAIL: scale saved as '$saved_scale', the window was at $final_scale"; status=1
fi
exit $status
