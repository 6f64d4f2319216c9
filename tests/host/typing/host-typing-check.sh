#!/usr/bin/env bash
# Typing reaches the pedal's text fields in a real window: the plug-in in jalv.gtk3 (LV2) or in
# the Ardour 7.3 GUI (VST3 or LV2), or the standalone application, on Xvfb with a window manager
# (openbox), driven by real X input (xdotool) as a player would:
#
#   1. turn DRIVE a little by dragging it (the knob has the keyboard),
#   2. in a host, click the host window's title bar (the X input focus leaves the pedal),
#   3. click the value under DRIVE, type 7.2 and Return,
#   4. click the preset box, click "Save preset..." in its menu, type "Slap / Funk: 2", Return.
#
# "standalone bare" runs the application on the X server alone, with no window manager, and
# picks "Save preset..." in the menu by Up, Up, Up, Return after the click that opened it.
#
# Passes when the user preset folder holds "Slap  Funk 2" (the name as typed, less what a file
# name cannot hold) with DRIVE at 7.2. The two faults it tells apart: the value box or the name
# field getting no keys (the preset then keeps DRIVE where the drag left it, or is saved as
# "My preset").
#
#   tests/host/typing/host-typing-check.sh [--build DIR] PROBE jalv
#   tests/host/typing/host-typing-check.sh [--build DIR] PROBE ardour vst3|lv2
#   tests/host/typing/host-typing-check.sh [--build DIR] PROBE standalone [bare]
#
# PROBE is the build's tests/standalone/standalone_probe (it prints where the controls sit).
# What runs is copied from the build (--build, default <repo>/build): the plug-in bundle from
# Gravelo_artefacts/Release into a scratch plug-in folder, or the standalone application. HOME,
# the XDG folders and the JACK server (jalv, standalone) are scratch too. Ardour runs on its
# "None (Dummy)" backend with a session made by ardour7-lua (tests/host/ardour/create_session.lua)
# that opens the plug-in's window on load. Exit status: 0 pass, 1 fail, 2 set-up error.
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo="$(cd "$here/../../.." && pwd)"
ardour_libdir="${ARDOUR_LIBDIR:-/usr/lib/ardour7}"
uri="https://drovane.com/plugins/gravelo"

die() { echo "FAIL: set-up: $*"; exit 2; }
say() { echo "host-typing-check: $*"; }
usage() { sed -n '2,/^set -euo/p' "${BASH_SOURCE[0]}" | sed '$d; s/^# \{0,1\}//' >&2; exit 2; }

build="$repo/build"
if [[ ${1:-} == --build ]]; then build="$2"; shift 2; fi
[[ $# -ge 2 && $# -le 3 ]] || usage
probe="$1" host="$2" variant="${3:-}"
release="$build/Source/plugin/Gravelo_artefacts/Release"
case "$host/$variant" in
  jalv/) format=lv2 ;;
  ardour/vst3 | ardour/lv2) format="$variant" ;;
  standalone/ | standalone/bare) format=app ;;
  *) usage ;;
esac
case "$format" in
  lv2) built="$release/LV2/Gravelo.lv2" ;;
  vst3) built="$release/VST3/Gravelo.vst3" ;;
  app) built="$release/Standalone/Gravelo" ;;
esac
[[ -e $built ]] || die "nothing built at $built"
[[ -x $probe ]] || die "no probe at $probe"
tools=(Xvfb xdotool xwininfo xprop)
[[ $variant == bare ]] || tools+=(openbox)
case "$host" in
  jalv) tools+=(jalv.gtk3 jackd jack_lsp) ;;
  ardour) tools+=(ardour ardour7-lua python3) ;;
  standalone) tools+=(jackd jack_lsp) ;;
esac
for tool in "${tools[@]}"; do command -v "$tool" > /dev/null || die "$tool is not installed"; done

work="$(mktemp -d "${TMPDIR:-/tmp}/host-typing-check.XXXXXX")"
pids=()
cleanup() {
    set +e
    local i
    # (jalv.gtk3 can die of SIGSEGV when stopped this way; bash's notice of it is no result.)
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do { kill "${pids[i]}"; wait "${pids[i]}"; } 2> /dev/null; done
    rm -rf "$work"
}
trap cleanup EXIT
mkdir -p "$work"/{home/.config,cache,data,logs} "$work"/plugins/{lv2,vst3,ladspa}
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_CACHE_HOME="$work/cache" XDG_DATA_HOME="$work/data"
export LV2_PATH="$work/plugins/lv2" VST3_PATH="$work/plugins/vst3" LADSPA_PATH="$work/plugins/ladspa"
unset WAYLAND_DISPLAY XAUTHORITY
# A copy, so that a rebuild during the run cannot change what is tested.
if [[ $format == app ]]; then staged="$work/Gravelo"; else staged="$work/plugins/$format/$(basename "$built")"; fi
cp -RL "$built" "$staged"

# The X server and the window manager (click to focus, as most desktops are).
exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 1600x1200x24 -nolisten tcp -noreset > "$work/logs/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do [[ -s $work/display ]] && break; sleep 0.1; done
[[ -s $work/display ]] || die "Xvfb did not start"
export DISPLAY=":$(head -n1 "$work/display")"
if [[ $variant == bare ]]; then
    # JUCE only looks the window manager's atoms up; with none running they must exist already.
    "$probe" intern-wm-atoms || die "could not make the window manager's atoms"
else
    openbox > "$work/logs/openbox.log" 2>&1 &
    pids+=($!)
    sleep 1
fi

# Where the controls sit at the pedal's design size.
declare -A X Y
while read -r name x y; do X[$name]=$x Y[$name]=$y; done < <("$probe" layout 2> "$work/logs/layout.err")
[[ -n ${X[box:ampDrive]:-} ]] || die "no layout from the probe"

if [[ $host != ardour ]]; then
    export JACK_DEFAULT_SERVER="gravelo-typing-$$"
    (trap '' PIPE; exec jackd --no-realtime -n "$JACK_DEFAULT_SERVER" -d dummy -r 48000 -p 256) > "$work/logs/jackd.log" 2>&1 &
    pids+=($!)
    for _ in $(seq 50); do jack_lsp > /dev/null 2>&1 && break; sleep 0.2; done
fi

case "$host" in
  jalv)
    jalv.gtk3 "$uri" > "$work/logs/host.log" 2>&1 &
    pids+=($!)
    title='^Gravelo$'
    ;;
  standalone)
    # The wrapper's settings with its input open: no notice bar over the pedal.
    printf '<?xml version="1.0" encoding="UTF-8"?>\n<PROPERTIES>\n  <VALUE name="shouldMuteInput" val="0"/>\n</PROPERTIES>\n' \
        > "$HOME/.config/Gravelo.settings"
    "$staged" > "$work/logs/host.log" 2>&1 &
    pids+=($!)
    title='^Gravelo$'
    ;;
  ardour)
    if [[ $format == vst3 ]]; then
        # Ardour 7.3 lists a VST3 only from its scan cache, which must be newer than the binary.
        find "$staged" -exec touch -d "@$(($(date +%s) - 60))" {} +
        LD_LIBRARY_PATH="$ardour_libdir${LD_LIBRARY_PATH:+:$LD_LIBRARY_PATH}" \
            timeout 120 "$ardour_libdir/ardour-vst3-scanner" -f -v "$staged" > "$work/logs/vst3-scan.log" 2>&1 \
            || die "ardour-vst3-scanner could not scan the bundle"
    fi
    # The session, made without a display (the plug-in must not attach to the test's X server
    # from a headless Ardour), then the plug-in's window marked as open, so the GUI opens it.
    DISPLAY=":424242" timeout 300 ardour7-lua "$repo/tests/host/ardour/create_session.lua" \
        "$work/session" typing "$format" "" "$work/plugins/$format" > "$work/logs/create.log" 2>&1 \
        || { tail -n 15 "$work/logs/create.log"; die "could not make the Ardour session"; }
    python3 - "$work/session/typing.ardour" << 'EOF'
import sys
import xml.etree.ElementTree as ET

path = sys.argv[1]
tree = ET.parse(path)
root = tree.getroot()
route = next(r for r in root.iter("Route") if r.get("name") == "Bass")
plugin = next(p for p in route.iter("Processor") if p.get("type") in ("vst3", "lv2"))
extra = root.find("Extra")
if extra is None:
    extra = ET.SubElement(root, "Extra")
ui = extra.find("UI")
if ui is None:
    ui = ET.SubElement(extra, "UI")
ET.SubElement(ui, "Window", {"name": "P-%s-%s" % (route.get("id"), plugin.get("id")), "visible": "1",
                             "x-off": "40", "y-off": "40", "x-size": "-1", "y-size": "-1", "custom-ui": "1"})
tree.write(path, encoding="UTF-8", xml_declaration=True)
EOF
    # No first-run wizard, and the engine starts on the Dummy backend without asking.
    mkdir -p "$XDG_CONFIG_HOME/ardour7"
    touch "$XDG_CONFIG_HOME/ardour7/.a7"
    cat > "$XDG_CONFIG_HOME/ardour7/config" << 'EOF'
<?xml version="1.0" encoding="UTF-8"?>
<Ardour>
  <Config>
    <Option name="hide-dummy-backend" value="0"/>
    <Option name="try-autostart-engine" value="1"/>
  </Config>
  <Extra>
    <AudioMIDISetup>
      <EngineStates>
        <State backend="None (Dummy)" driver="Normal Speed" device="Silence" input-device="" output-device="" sample-rate="48000" buffer-size="1024" n-periods="0" input-latency="0" output-latency="0" lm-input="" lm-output="" active="1" use-buffered-io="0" midi-option="1 in, 1 out, Silence" lru="1">
          <MIDIDevices/>
        </State>
      </EngineStates>
    </AudioMIDISetup>
  </Extra>
</Ardour>
EOF
    ardour -n -a "$work/session/typing.ardour" > "$work/logs/host.log" 2>&1 &
    pids+=($!)
    title="Gravelo.*\\[${format^^}\\]"
    ;;
esac

# The window with the pedal, and the pedal's own X window in it (JUCE's, the one that takes
# drops, at least as big as the pedal): the window itself for the standalone application.
top=""
for _ in $(seq 180); do
    top="$(xdotool search --onlyvisible --name "$title" 2> /dev/null | head -n1 || true)"
    [[ -n $top ]] && break
    kill -0 "${pids[-1]}" 2> /dev/null || break
    sleep 0.5
done
[[ -n $top ]] || { tail -n 20 "$work/logs/host.log"; die "the pedal's window never showed"; }
sleep 3 # the pedal draws its artwork once (and the standalone window is made anew once)
top="$(xdotool search --onlyvisible --name "$title" 2> /dev/null | head -n1 || true)"
[[ -n $top ]] || die "the pedal's window went away"

pedal=""
while read -r id w h; do # the window itself first, then the ones in it, the innermost last
    ((w >= 600 && h >= 500)) && xprop -id "$id" XdndAware 2> /dev/null | grep -q ATOM && pedal="$id"
done < <(xwininfo -id "$top" | awk '/Window id:/{id=$4} /Width:/{w=$2} /Height:/{h=$2} END{print id, w, h}'
    xwininfo -tree -id "$top" | sed -n 's/^ *\(0x[0-9a-f]*\) .*  \([0-9]*\)x\([0-9]*\)+.*/\1 \2 \3/p')
[[ -n $pedal ]] || die "no pedal window in the host's window"
read -r pw < <(xwininfo -id "$pedal" | awk '/Width:/{print $2}')
scale="$(awk -v w="$pw" 'BEGIN{printf "%.6f", w / 690}')"
at() { awk -v x="${X[$1]}" -v y="${Y[$1]}" -v s="$scale" 'BEGIN{printf "%d %d", x * s + 0.5, y * s + 0.5}'; }
say "$host ${variant:-$format}: the pedal's window $pedal (scale $scale)"

# 1. DRIVE turned by a drag.
read -r kx ky <<< "$(at knob:ampDrive)"
xdotool mousemove --window "$pedal" "$kx" "$ky" mousedown 1 sleep 0.05 mousemove --window "$pedal" "$kx" $((ky - 6)) \
    sleep 0.05 mousemove --window "$pedal" "$kx" $((ky - 12)) sleep 0.05 mouseup 1
sleep 0.5

# 2. The host's title bar.
if [[ $host != standalone ]]; then
    eval "$(xwininfo -id "$top" | awk '/Absolute upper-left X/{print "tx=" $4} /Absolute upper-left Y/{print "ty=" $4} /Width:/{print "tw=" $2}')"
    xdotool mousemove $((tx + tw / 2)) $((ty - 8)) click 1
    sleep 0.8
    focus="$(printf '0x%x' "$(xdotool getwindowfocus -f)")"
    [[ $focus != "$pedal" ]] || die "a click on the host's title bar left the X input focus in the pedal"
fi

# 3. The value box.
read -r bx by <<< "$(at box:ampDrive)"
xdotool mousemove --window "$pedal" "$bx" "$by" click 1
sleep 1
typed_into="$(printf '0x%x' "$(xdotool getwindowfocus -f)")"
xdotool type --delay 60 "7.2"
xdotool key Return
sleep 0.8

# 4. The save dialog, from the preset menu opened by a click: JUCE's window "menu", whose third
# item from the end is "Save preset..." (then "Import..." and "Show preset folder": a factory
# preset is current), each item as tall as the preset box (30 units), above the menu's border.
read -r px py <<< "$(at presets)"
xdotool mousemove --window "$pedal" "$px" "$py" mousedown 1 sleep 0.3 mouseup 1
menu=""
for _ in $(seq 30); do
    menu="$(xdotool search --onlyvisible --name '^menu$' 2> /dev/null | head -n1 || true)"
    [[ -n $menu ]] && break
    sleep 0.1
done
[[ -n $menu ]] || die "the preset menu did not open"
sleep 0.5
# (JUCE closes its menu by itself once none of the program's windows has the X input focus.)
read -r mx my mh < <(xwininfo -id "$menu" 2> /dev/null | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} /Height:/{h=$2} END{print x, y, h}')
[[ -n $mh ]] || { echo "FAIL: the preset menu closed by itself (the X input focus is on $(printf '0x%x' "$(xdotool getwindowfocus -f)"))"; exit 1; }
if [[ $variant == bare ]]; then
    xdotool key --delay 100 Up Up Up Return
else
    xdotool mousemove $((mx + 40)) "$(awk -v b=$((my + mh)) -v s="$scale" 'BEGIN{printf "%d", b - 82 * s}')" click 1
fi
sleep 1.2
xdotool type --delay 60 "Slap / Funk: 2"
xdotool key Return
sleep 1.5

status=0
saved="$(find "$HOME" -path '*/Drovane/Gravelo/*.gravelo' -printf '%f,' 2> /dev/null || true)"
preset="$(find "$HOME" -path '*/Drovane/Gravelo/*' -name 'Slap  Funk 2.gravelo' 2> /dev/null | head -n1)"
if [[ -n $preset ]]; then
    echo "ok: the save dialog's name field took the typed name"
else
    preset="$(find "$HOME" -path '*/Drovane/Gravelo/*' -name 'My preset.gravelo' 2> /dev/null | head -n1)"
    if [[ -n $preset ]]; then
        echo "FAIL: the save dialog's name field got no keys: Return saved \"My preset\""
    else
        echo "FAIL: nothing saved as \"Slap  Funk 2\" (saved: ${saved:-nothing})"
    fi
    status=1
fi
# Whichever preset was saved holds DRIVE as the value box left it.
if [[ -n $preset ]]; then
    drive="$(sed -n 's/.*id="ampDrive" value="\([^"]*\)".*/\1/p' "$preset")"
    if awk -v d="${drive:-0}" 'BEGIN{exit !(d > 7.15 && d < 7.25)}'; then
        echo "ok: the value box under DRIVE took 7.2"
    else
        echo "FAIL: the value box under DRIVE got no keys (DRIVE is ${drive:-unknown}, 7.2 was typed with the X input focus on $typed_into, the pedal's window is $pedal)"
        status=1
    fi
fi
exit $status
