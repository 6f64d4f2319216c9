#!/usr/bin/env bash
# The window stays on the screen and fills it when asked to, on a 1600 x 1200 display under a
# window manager (openbox), in the dark and the light theme:
# - dragging the pedal's corner far past the screen stops with the window's frame inside it;
# - maximised, and then full screen, the pedal is fitted to the window and centred, and the
#   margins beside it continue the backdrop (no pixel left unpainted: the desktop behind would
#   show there);
# - the scale chosen before is the one saved, not the fitted one, and closed while full screen
#   the window comes back where and as large as it was before.
set -uo pipefail
app="$1" probe="$2"
export HEADLESS_SCREEN=1600x1200x24
source "$(dirname "$0")/headless.sh"
command -v openbox > /dev/null || { echo "FAIL: openbox is needed"; exit 1; }
openbox > "$work/openbox.log" 2>&1 &
sleep 1

status=0
ok() { echo "ok: $1"; }
fail() { echo "FAIL: $1"; status=1; }
calc() { awk "BEGIN{print $1}"; }

# The window's inner area: CX CY CW CH.
inner() { xwininfo -id "$win" | awk '/Absolute upper-left X/{x=$4} /Absolute upper-left Y/{y=$4} /Width:/{w=$2} /Height:/{h=$2} END{print x, y, w, h}'; }
# The frame's extents (left right top bottom) that the window manager added.
frame() { xprop -id "$win" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g'; }
column() { "$probe" brightness "$1" "$CY" 1 "$CH"; } # X

# Fitted, centred and painted: the margins (a column half-way across each) have the tone of
# the pedal's backdrop just inside it; in the light theme the dark enclosure sits in the middle.
check_filled() { # label theme
    xdotool mousemove 1599 1199 # no tooltip in the picture
    sleep 2.5 # the artwork renders for the new size
    read -r CX CY CW CH <<< "$(inner)"
    local s vw left right
    s="$(calc "($CW / 690 < $CH / 596) ? $CW / 690 : $CH / 596")"
    vw="$(calc "int(690 * $s)")"
    left=$((CX + (CW - vw) / 2)) right=$((CX + (CW + vw) / 2))
    if [ $((left - CX)) -lt 8 ]; then fail "$1: no margins to look at (${CW}x${CH})"; return; fi
    local m l r n
    m="$(column $(((CX + left) / 2)))" l="$(column $((left + 6)))"
    n="$(column $(((right + CX + CW) / 2)))" r="$(column $((right - 7)))"
    # Each margin within 0.04 of the backdrop beside it, and the two within 0.06 of each other
    # (the backdrop's glow comes from the left): an unpainted strip shows the desktop instead.
    if awk -v a="$m" -v b="$l" -v c="$n" -v d="$r" 'function near(x, y, t) { return x - y < t && y - x < t }
                                                      BEGIN{exit !(near(a, b, 0.04) && near(c, d, 0.04) && near(a, c, 0.06))}'; then
        ok "$1: margins continue the backdrop (left $m beside $l, right $n beside $r)"
    else
        fail "$1: margins do not continue the backdrop (left $m beside $l, right $n beside $r)"
    fi
    if [ "$2" = light ]; then
        local span first last
        span="$("$probe" dark-span $((CY + CH * 3 / 4)) 0.3)"
        read -r first last <<< "$span"
        if [ "$span" != none ] && [ $(((first - CX) - (CX + CW - 1 - last))) -le 3 ] && [ $(((CX + CW - 1 - last) - (first - CX))) -le 3 ]; then
            ok "$1: the enclosure is centred (dark from $first to $last in $CX..$((CX + CW - 1)))"
        else
            fail "$1: the enclosure is not centred (dark span '$span' in $CX..$((CX + CW - 1)))"
        fi
    fi
}

for theme in dark light; do
    rm -rf "$HOME/.config"
    headless_open_input
    mkdir -p "$HOME/.config/Application Support/Drovane/Gravelo"
    printf '<?xml version="1.0" encoding="UTF-8"?>\n<GraveloSettings lightMode="%d"/>\n' "$([ $theme = light ] && echo 1 || echo 0)" \
        > "$HOME/.config/Application Support/Drovane/Gravelo/settings.xml"
    headless_start_app "$app" || exit 1

    # The corner dragged far past the bottom right of the screen.
    read -r CX CY CW CH <<< "$(inner)"
    xdotool mousemove --window "$win" $((CW - 8)) $((CH - 8)) mousedown 1 sleep 0.1 \
        mousemove --window "$win" $((CW + 300)) $((CH + 300)) sleep 0.1 \
        mousemove --window "$win" 1590 1190 sleep 0.2 mouseup 1
    sleep 1
    read -r CX CY CW CH <<< "$(inner)"
    read -r _ fr _ fb <<< "$(frame)"
    if [ $((CY + CH + ${fb:-0})) -le 1200 ] && [ $((CX + CW + ${fr:-0})) -le 1600 ] && [ "$CW" -gt 690 ]; then
        ok "$theme: the corner grew the window to ${CW}x${CH} and stopped at the screen's edge"
    else
        fail "$theme: the corner left the window at ${CW}x${CH}+$CX+$CY (frame right ${fr:-?}, bottom ${fb:-?}) on a 1600x1200 screen"
    fi
    chosen="$(calc "$CW / 690")" placed="$CX $CY $CW $CH"

    "$probe" maximise Gravelo || exit 1
    check_filled "$theme, maximised" "$theme"
    "$probe" full-screen Gravelo || exit 1
    check_filled "$theme, full screen" "$theme"

    headless_close_app "$probe" || exit 1
    "$probe" get-state "$HOME/.config/Gravelo.settings" "$work/state" || exit 1
    saved="$(tail -c +9 "$work/state" | tr -d '\0' | grep -o 'uiScale="[^"]*"' | sed 's/.*="//; s/"$//')"
    if awk -v a="$saved" -v b="$chosen" 'BEGIN{d = a - b; exit !(a != "" && d < 0.002 && d > -0.002)}'; then
        ok "$theme: the scale chosen before maximising was saved ($saved)"
    else
        fail "$theme: saved scale '$saved', chosen $chosen before maximising"
    fi

    # Closed while full screen, it comes back where and as large as it was before.
    headless_start_app "$app" || exit 1
    back="$(inner)"
    if [ "$back" = "$placed" ]; then ok "$theme: restarted where it was before maximising ($back)"; else fail "$theme: restarted at '$back', was '$placed' before maximising"; fi
    headless_close_app "$probe" || exit 1
done
exit $status
