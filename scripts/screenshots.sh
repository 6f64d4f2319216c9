#!/usr/bin/env bash
# Takes the README's and the manual's pictures from the real standalone pedal, headless (Xvfb
# and JACK's dummy backend) with a bass line playing into its input so the meters move.
# Writes docs/images/pedal-{dark,light,tuner}.png and docs/manual/images/*.png. Safe to run
# again at any time: besides the build folder it writes only those pictures (the rest lives in
# a scratch folder that goes away).
# usage: scripts/screenshots.sh            (BUILD_DIR=... to use another build folder)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"

"$root/scripts/deps.sh" imagemagick xvfb jackd2 x11-utils xdotool
"$root/scripts/configure.sh" "$build" -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" --target Gravelo_Standalone bass_source standalone_probe -j"$(nproc)"
app="$build/Source/plugin/Gravelo_artefacts/Release/Standalone/Gravelo"
bass_source="$build/tests/standalone/bass_source" probe="$build/tests/standalone/standalone_probe"

readme_images="$root/docs/images" manual_images="$root/docs/manual/images"
mkdir -p "$readme_images" "$manual_images"

# Where the controls sit in the window at scale 1 (690 x 596, no notice bar): the rectangles
# that Source/gui/view/ViewLayout.cpp and the panels' cards work out for that size.
kPresetBox=(417 59) kTunerButton=(321 96) kSettingsButton=(468 96)
kAudioSettingsButton=(244 440)            # on the settings card, centred in the window
kTopPanel="690x142+0+0"                   # the band above the pedal
kPresetMenu="690x440+0+0"                 # the band and the open menu below it
kPedal="576x454+57+142"                   # the pedal, where the tuner shows
kAudioCard="548x528+71+34"                # the audio settings card and a rim of the veil

# A scratch HOME, an X display without a window manager (no frame around the window) and a
# JACK server of our own; all of it goes away on exit. JACK keeps a machine-wide table of
# servers with room for eight, and a server that dies on the way out (as it does when it still
# holds a client that was killed) leaves its row behind: the pedal is asked to quit instead of
# killed, and the server always has the same name, so a row left by a run cut short is taken
# back by the next.
work="$(mktemp -d)"
export HOME="$work" XDG_CONFIG_HOME="$work/.config"
export JACK_DEFAULT_SERVER="gravelo-screenshots"
cleanup() {
    set +e
    declare -F stop_pedal > /dev/null && stop_pedal
    local pid
    for pid in ${jack_pid:-} ${xvfb_pid:-}; do kill "$pid" 2> /dev/null; wait "$pid" 2> /dev/null; done
    rm -rf "$work"
}
trap cleanup EXIT

exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp -noreset > "$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
DISPLAY=":$(head -n1 "$work/display")"
export DISPLAY

jackd --no-realtime -n "$JACK_DEFAULT_SERVER" -d dummy -r 48000 -p 256 > "$work/jackd.log" 2>&1 &
jack_pid=$!
for _ in $(seq 50); do jack_lsp > /dev/null 2>&1 && break; sleep 0.2; done
jack_lsp > /dev/null 2>&1 || { echo "screenshots: JACK did not start" >&2; cat "$work/jackd.log" >&2; exit 1; }
# With no window manager the app only hears "close" if these atoms exist before it starts.
"$probe" intern-wm-atoms

# The wrapper keeps the input open (no notice bar over the pedal) and the pedal starts in the
# given theme, with two presets of the player's own so the menu shows that section too.
seed_settings() { # light: 0 or 1
    rm -rf "$work/.config"
    mkdir -p "$work/.config/Application Support/Drovane/Gravelo" "$work/.config/Audio/Presets/Drovane/Gravelo"
    cat > "$work/.config/Gravelo.settings" << 'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<PROPERTIES>
  <VALUE name="shouldMuteInput" val="0"/>
</PROPERTIES>
EOF
    echo "<GraveloSettings lightMode=\"$1\"/>" > "$work/.config/Application Support/Drovane/Gravelo/settings.xml"
    local name drive
    for name in "Sunday Gig:4.5" "Studio DI:2"; do
        drive="${name#*:}" name="${name%:*}"
        echo "<GRAVELO_PRESET name=\"$name\"><PARAM id=\"ampDrive\" value=\"$drive\"/></GRAVELO_PRESET>" \
            > "$work/.config/Audio/Presets/Drovane/Gravelo/$name.gravelo"
    done
}

start_pedal() {
    "$app" > "$work/app.log" 2>&1 &
    app_pid=$!
    for _ in $(seq 100); do xdotool search --name '^Gravelo$' > /dev/null 2>&1 && break; sleep 0.2; done
    # Restyling the window once it is up gives it a new X window: look for it after that.
    sleep 2
    win="$(xdotool search --onlyvisible --name '^Gravelo$' 2> /dev/null | head -n1 || true)"
    [ -n "$win" ] || { echo "screenshots: the pedal's window never appeared" >&2; cat "$work/app.log" >&2; exit 1; }

    local size; size="$(xwininfo -id "$win" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}')"
    [ "$size" = 690x596 ] || { echo "screenshots: the window is $size, not 690x596 (a notice bar?)" >&2; exit 1; }

    local port=""
    for _ in $(seq 50); do
        port="$(jack_lsp 2> /dev/null | grep -m1 -E '^Gravelo:.*in' || true)"
        [ -n "$port" ] && break
        sleep 0.2
    done
    [ -n "$port" ] || { echo "screenshots: the pedal has no JACK input" >&2; jack_lsp >&2; cat "$work/jackd.log" "$work/app.log" >&2; exit 1; }
    "$bass_source" "$port" 3600 > "$work/bass.log" 2>&1 &
    source_pid=$!
    sleep 2 # the meters and the gain reduction have something to show
}

stop_pedal() {
    if [ -n "${source_pid:-}" ]; then kill "$source_pid" 2> /dev/null; wait "$source_pid" 2> /dev/null || true; fi
    if [ -n "${app_pid:-}" ]; then
        local _
        for _ in $(seq 50); do
            "$probe" close-window Gravelo > /dev/null 2>&1 || true
            sleep 0.2
            kill -0 "$app_pid" 2> /dev/null || break
        done
        kill "$app_pid" 2> /dev/null || true # still there after ten seconds
        wait "$app_pid" 2> /dev/null || true
    fi
    source_pid="" app_pid=""
    return 0
}

click() { # x y, in the window
    xdotool mousemove --window "$win" "$1" "$2" click 1
    xdotool mousemove 1200 780 # out of the way, so nothing shows a hover state
}

# shoot OUT [CROP]: the window as it is on screen, pop-up menus included (taken from the
# root window, since a pop-up is a window of its own), cropped, without metadata.
shoot() {
    local x y w h
    eval "$(xwininfo -id "$win" | awk '/Absolute upper-left X/{print "x=" $4} /Absolute upper-left Y/{print "y=" $4} /Width:/{print "w=" $2} /Height:/{print "h=" $2}')"
    import -silent -window root -crop "${w}x${h}+${x}+${y}" +repage "$work/shot.png"
    crop "$work/shot.png" "$1" "${2:-${w}x${h}+0+0}"
}

crop() { # FROM OUT GEOMETRY
    convert "$1" -crop "$3" +repage -strip "$2"
    echo "wrote ${2#"$root"/} ($(identify -format '%wx%h' "$2"))"
}

seed_settings 0
start_pedal
shoot "$readme_images/pedal-dark.png"
cp "$readme_images/pedal-dark.png" "$manual_images/pedal-dark.png"
crop "$readme_images/pedal-dark.png" "$manual_images/top-panel.png" "$kTopPanel"

click "${kPresetBox[@]}"
sleep 1
shoot "$manual_images/preset-menu.png" "$kPresetMenu"
xdotool key Escape
sleep 0.5

click "${kTunerButton[@]}"
sleep 1.5 # a note has been picked up
shoot "$readme_images/pedal-tuner.png"
crop "$readme_images/pedal-tuner.png" "$manual_images/tuner.png" "$kPedal"
click "${kTunerButton[@]}"
sleep 0.5

click "${kSettingsButton[@]}"
sleep 0.7
click "${kAudioSettingsButton[@]}"
sleep 1.5
shoot "$manual_images/audio-settings.png" "$kAudioCard"
stop_pedal

seed_settings 1
start_pedal
shoot "$readme_images/pedal-light.png"
stop_pedal
