#!/usr/bin/env bash
# Runs an aarch64 program under qemu-aarch64: the cross build's CMAKE_CROSSCOMPILING_EMULATOR
# (cmake/toolchain-aarch64.cmake) and tests/arm64/run.sh.
# - No display: JUCE without DISPLAY tries :0, which may be some test's Xvfb.
# - qemu-user (7.2) may leave a forked child spinning before it starts its new program (JUCE's
#   editor forks gsettings when the LV2 turtle writer opens it). That child keeps the build's
#   output pipe open, and the build waited on it for many minutes: the program runs in its own
#   process group, and whatever is left of the group ends with the program.
# - A program that spins under emulation must fail the build, not hang it: it is stopped after
#   GRAVELO_EMULATOR_SECONDS (default 1200) with a message, exit status 124.
set -m
limit="${GRAVELO_EMULATOR_SECONDS:-1200}"
started=$SECONDS
DISPLAY=:65000 qemu-aarch64 -L /usr/aarch64-linux-gnu "$@" &
program=$!
trap 'kill -TERM -- -$program 2>/dev/null' INT TERM
(sleep "$limit" && kill -KILL -- -"$program" 2>/dev/null) > /dev/null 2>&1 &
watchdog=$!
wait $program
status=$?
kill -KILL -- -"$watchdog" 2>/dev/null
kill -KILL -- -$program 2>/dev/null
if [ $((SECONDS - started)) -ge "$limit" ]; then
    echo "aarch64-emulator: $(basename "$1") ran for over $limit s under qemu-aarch64 and was stopped" >&2
    exit 124
fi
exit $status
