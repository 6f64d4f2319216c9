#!/usr/bin/env bash
# Starts the standalone pedal headless (Xvfb + JACK's dummy backend) and checks that its
# window opens and that the audio device calls processBlock.
set -uo pipefail
app="$1"
source "$(dirname "$0")/headless.sh"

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
