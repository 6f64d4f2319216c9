#!/usr/bin/env bash
# The standalone opens with the pedal at scale 1 (690 x 596 plus the input-mute notice bar),
# a resize through the window is remembered across a restart, and the window keeps that size;
# once on a bare X server and once under a window manager (openbox) when one is installed.
set -uo pipefail
app="$1" probe="$2"
# Room for the window at scale 1.5 below its centred start: the pedal never grows a window past
# the screen's work area (the window size asked for here would be cut down on 1280 x 800).
export HEADLESS_SCREEN=1600x1300x24
source "$(dirname "$0")/headless.sh"
"$probe" intern-wm-atoms || exit 1

geometry() { xwininfo -id "$(xdotool search --name '^Gravelo$' | head -n1)" | awk '/Width:/{w=$2} /Height:/{h=$2} END{print w "x" h}'; }

run_until_window() { headless_start_app "$app" 1.5 || exit 1; }
close_app() { headless_close_app "$probe" || exit 1; }

status=0
check() { # what expected actual
    if [ "$2" = "$3" ]; then echo "ok: $1 ($3)"; else echo "FAIL: $1: expected $2, got $3"; status=1; fi
}

check_session() { # label
    rm -rf "$HOME/.config"
    run_until_window
    check "$1: first start at scale 1 with the notice bar" 690x626 "$(geometry)"
    xdotool windowsize "$(xdotool search --name '^Gravelo$' | head -n1)" 1035 924
    sleep 1
    check "$1: resized to scale 1.5" 1035x924 "$(geometry)"
    close_app
    run_until_window
    check "$1: restarted at the saved scale" 1035x924 "$(geometry)"
    close_app
    run_until_window
    check "$1: and again" 1035x924 "$(geometry)"
    close_app

    # The wrapper keeps its settings as XML in ~/.config/Gravelo.settings under its own keys.
    local settings="$HOME/.config/Gravelo.settings"
    check "$1: settings file is XML" "<PROPERTIES>" "$(grep -o '<PROPERTIES>' "$settings")"
    for key in audioSetup shouldMuteInput filterState windowX windowY; do
        check "$1: settings key $key" 1 "$(grep -c "name=\"$key\"" "$settings")"
    done
}

check_session "bare X server"
if command -v openbox > /dev/null; then
    openbox > "$work/openbox.log" 2>&1 &
    wm_pid=$!
    sleep 1
    check_session "window manager"
    kill "$wm_pid" 2>/dev/null
else
    echo "note: openbox not installed, window-manager case skipped"
fi
exit $status
