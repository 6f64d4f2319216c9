# Sourced by the standalone checks: a scratch HOME, an Xvfb display and a JACK dummy device,
# all torn down on exit.
work=$(mktemp -d)
export HOME="$work" XDG_CONFIG_HOME="$work/.config"
export JACK_DEFAULT_SERVER="gravelo-test-$$"

headless_cleanup() {
    # Clients first, then the server: a jackd stopped while it still holds a dead client's
    # socket can die on the way out and leave its row in JACK's machine-wide table of servers
    # (eight at most; once full, no JACK test on the machine can start one).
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
(trap '' PIPE; exec jackd --no-realtime -n "$JACK_DEFAULT_SERVER" -d dummy -r 48000 -p 256) > "$work/jackd.log" 2>&1 &
jack_pid=$!
sleep 1
