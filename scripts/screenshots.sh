#!/usr/bin/env bash
# Takes the README's and the manual's pictures from the real standalone pedal, headless (Xvfb
# and JACK's dummy backend) with a bass line playing into its input so the meters move.
# Writes docs/images/pedal-{light,tuner}.png and docs/manual/images/*.png (the README shows the
# manual's pedal-dark.png as well). Safe to run again at any time: besides the build folder it
# writes only those pictures (the rest lives in a scratch folder that goes away).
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

# The parts of the window at scale 1 (690 x 596, no notice bar) that the manual shows: the
# rectangles Source/gui/view/ViewLayout.cpp and the panels' cards work out for that size.
kTopPanel="690x142+0+0"                   # the band above the pedal
kPresetMenu="690x440+0+0"                 # the band and the open menu below it
kPedal="576x454+57+142"                   # the pedal, where the tuner shows
kAudioCard="548x528+71+34"                # the audio settings card and a rim of the veil

# A scratch HOME (work), an X display without a window manager (no frame around the window)
# and a JACK server of our own; all of it goes away on exit, the pedal asked to quit first.
source "$root/tests/standalone/headless.sh"
trap 'stop_pedal; headless_cleanup' EXIT
headless_wait_for_jack || exit 1
# With no window manager the app only hears "close" if these atoms exist before it starts.
"$probe" intern-wm-atoms

# Where each control sits at scale 1, from the pedal's own layout code: "NAME X Y" lines.
declare -A X Y
while read -r name x y; do X[$name]=$x Y[$name]=$y; done < <("$probe" layout 2> "$work/layout.err")
for name in presets tuner settings audioSettings; do
    [ -n "${X[$name]:-}" ] || { echo "screenshots: the probe gives no place for '$name'" >&2; cat "$work/layout.err" >&2; exit 1; }
done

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
    headless_start_app "$app" >&2 || exit 1
    local size; size="$(xwininfo -id "$win" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}')"
    [ "$size" = 690x596 ] || { echo "screenshots: the window is $size, not 690x596 (a notice bar?)" >&2; exit 1; }
    headless_find_input >&2 || exit 1
    "$bass_source" "$pedal_input" 3600 > "$work/bass.log" 2>&1 &
    source_pid=$!
    sleep 2 # the meters and the gain reduction have something to show
}

stop_pedal() {
    set +e
    if [ -n "${source_pid:-}" ]; then kill "$source_pid" 2> /dev/null; wait "$source_pid" 2> /dev/null; fi
    [ -n "${app_pid:-}" ] && headless_close_app "$probe" > /dev/null
    source_pid="" app_pid=""
    set -e
    return 0
}

click() { # CONTROL, a name from the probe's layout
    xdotool mousemove --window "$win" "${X[$1]}" "${Y[$1]}" click 1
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
shoot "$manual_images/pedal-dark.png"
crop "$manual_images/pedal-dark.png" "$manual_images/top-panel.png" "$kTopPanel"

click presets
sleep 1
shoot "$manual_images/preset-menu.png" "$kPresetMenu"
xdotool key Escape
sleep 0.5

click tuner
sleep 1.5 # a note has been picked up
shoot "$readme_images/pedal-tuner.png"
crop "$readme_images/pedal-tuner.png" "$manual_images/tuner.png" "$kPedal"
click tuner
sleep 0.5

click settings
sleep 0.7
click audioSettings
sleep 1.5
shoot "$manual_images/audio-settings.png" "$kAudioCard"
stop_pedal

seed_settings 1
start_pedal
shoot "$readme_images/pedal-light.png"
stop_pedal
