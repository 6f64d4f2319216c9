#!/usr/bin/env bash
# Starts the standalone pedal headless (Xvfb + JACK's dummy backend) and checks that its
# window opens and that the audio device calls processBlock.
set -uo pipefail
app="$1"
work=$(mktemp -d)
export HOME="$work" XDG_CONFIG_HOME="$work/.config"
server="gravelo-smoke-$$"
export JACK_DEFAULT_SERVER="$server"

cleanup() {
    [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null
    [ -n "${jack_pid:-}" ] && kill "$jack_pid" 2>/dev/null
    wait 2>/dev/null
    rm -rf "$work"
}
trap cleanup EXIT

exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 1280x800x24 -nolisten tcp > "$work/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
export DISPLAY=":$(head -n1 "$work/display")"

jackd --no-realtime -n "$server" -d dummy -r 48000 -p 256 > "$work/jackd.log" 2>&1 &
jack_pid=$!
sleep 1

# Let the device run ~200 callbacks, then look at the windows while the app is stopped there.
timeout 120 gdb -q -batch -nx \
    -ex 'set pagination off' \
    -ex 'break VextromBassProcessor::processBlock' \
    -ex 'ignore 1 200' \
    -ex run \
    -ex 'shell xwininfo -root -tree > "$HOME/windows.txt"' \
    -ex kill \
    "$app" > "$work/gdb.log" 2>&1

status=0
if ! grep -q "hit Breakpoint 1" "$work/gdb.log"; then
    echo "FAIL: processBlock was never called"; tail -n 30 "$work/gdb.log"; status=1
else
    echo "ok: processBlock called by the audio device"
fi
if ! grep -q '"Gravelo"' "$work/windows.txt" 2>/dev/null; then
    echo "FAIL: no window titled Gravelo"; cat "$work/windows.txt" 2>/dev/null | head -n 20; status=1
else
    echo "ok: window \"Gravelo\" is open"
fi
exit $status
