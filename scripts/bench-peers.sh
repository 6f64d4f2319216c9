#!/usr/bin/env bash
# Gravelo's realtime factor beside guitarix's gx_amp (Debian's guitarix-lv2), both hosted through
# JUCE. guitarix is a benchmark peer only: it is installed here, never as a plug-in dependency.
# Usage: scripts/bench-peers.sh [rounds] [only]   (only: the Gravelo variants whose name contains it;
# BUILD_DIR overrides the build folder)
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${BUILD_DIR:-$root/build}"

bash "$root/scripts/deps.sh" guitarix-lv2

# The build folder is shared: one build at a time.
if [ ! -f "$build/CMakeCache.txt" ]; then
    flock /tmp/gravelo-build.lock "$root/scripts/configure.sh" "$build" -DCMAKE_BUILD_TYPE=Release
fi
flock /tmp/gravelo-build.lock cmake --build "$build" --target gravelo_peer_bench -j2

# Quiet machines give steadier numbers: show what else is running.
uptime
# JUCE's hosting opens an X display, ":0" when DISPLAY is unset, and the process ends with that
# display: where another program's server sits there, the bench gets one of its own.
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
    exec xvfb-run -a "$build/bench/peers/gravelo_peer_bench" "${1:-3}" "${2:-}"
fi
"$build/bench/peers/gravelo_peer_bench" "${1:-3}" "${2:-}"
