# Sourced by the standalone checks: a scratch HOME, an Xvfb display and a JACK dummy device,
# all torn down on exit. HEADLESS_PERIOD gives another JACK period (default 256 frames).
work=$(mktemp -d)
export HOME="$work" XDG_CONFIG_HOME="$work/.config"
export JACK_DEFAULT_SERVER="gravelo-test-$$"

headless_cleanup() {
    # Clients first, then the server: a jackd stopped while it still holds a dead client's
    # socket can die on the way out and leave its row in JACK's machine-wide table of servers
    # (eight at most; once full, no JACK test on the machine can start one).
    set +e # all of it, whatever the script's own setting
    local child
    for child in $(jobs -p); do
        [ "$child" = "${xvfb_pid:-}" ] || [ "$child" = "${jack_pid:-}" ] || kill "$child" 2>/dev/null
    done
    for child in $(jobs -p); do
        [ "$child" = "${xvfb_pid:-}" ] || [ "$child" = "${jack_pid:-}" ] || wait "$child" 2>/dev/null
    done
    [ -n "${jack_pid:-}" ] && kill "$jack_pid" 2>/dev/null && wait "$jack_pid" 2>/dev/null
    [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap headless_cleanup EXIT

# -noreset keeps atoms that a helper creates before the app starts (no window manager here).
# HEADLESS_SCREEN gives another screen size (default 1280x800x24).
exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 "${HEADLESS_SCREEN:-1280x800x24}" -nolisten tcp -noreset > "$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"

# SIGPIPE ignored: a client that vanishes mid-write then gives the server an error to handle
# instead of killing it before it can tidy up.
(trap '' PIPE; exec jackd --no-realtime -n "$JACK_DEFAULT_SERVER" -d dummy -r 48000 -p "${HEADLESS_PERIOD:-256}") > "$work/jackd.log" 2>&1 &
jack_pid=$!
sleep 1

# Waits for the JACK server to answer.
headless_wait_for_jack() {
    local _
    for _ in $(seq 50); do jack_lsp > /dev/null 2>&1 && return 0; sleep 0.2; done
    echo "FAIL: JACK did not start"; cat "$work/jackd.log"; return 1
}

# The wrapper's settings with its input open: no notice bar, the pedal fills the window.
headless_open_input() {
    mkdir -p "$HOME/.config"
    printf '<?xml version="1.0" encoding="UTF-8"?>\n<PROPERTIES>\n  <VALUE name="shouldMuteInput" val="0"/>\n</PROPERTIES>\n' \
        > "$HOME/.config/Gravelo.settings"
}

# headless_start_app APP [SETTLE_SECONDS]: starts the app (app_pid) and returns once its window
# is up and has settled (default 2 s: the restyling gives it a new X window); win is that window.
headless_start_app() {
    local _
    "$1" > "$work/app.log" 2>&1 &
    app_pid=$!
    for _ in $(seq 100); do xdotool search --name '^Gravelo$' > /dev/null 2>&1 && break; sleep 0.2; done
    sleep "${2:-2}"
    win="$(xdotool search --onlyvisible --name '^Gravelo$' 2> /dev/null | head -n1 || true)"
    [ -n "$win" ] || { echo "FAIL: the pedal's window never appeared"; cat "$work/app.log"; return 1; }
}

# The running pedal's JACK input port, into pedal_input.
headless_find_input() {
    local _
    pedal_input=""
    for _ in $(seq 50); do
        pedal_input="$(jack_lsp 2> /dev/null | grep -m1 -E '^Gravelo:.*in' || true)"
        [ -n "$pedal_input" ] && return 0
        sleep 0.2
    done
    echo "FAIL: the pedal has no JACK input"; cat "$work/app.log"; return 1
}

# headless_close_app PROBE: closes the window as a window manager would and waits for the app
# to quit, asking again now and then (a close that arrives while the window is still being
# mapped or restyled can go unheard); after half a minute the app is killed and this fails.
headless_close_app() {
    local _ __
    for _ in $(seq 15); do
        "$1" close-window Gravelo > /dev/null 2>&1
        for __ in $(seq 10); do
            kill -0 "$app_pid" 2> /dev/null || { wait "$app_pid" 2> /dev/null; return 0; }
            sleep 0.2
        done
    done
    kill -9 "$app_pid"; echo "FAIL: the app did not quit when its window was closed"; return 1
}
