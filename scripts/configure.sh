#!/usr/bin/env bash
# Configures a build folder: configure.sh <build folder> [cmake options...]
# A new folder uses Ninja, which keeps every core busy across targets (Make waits for a whole
# library, JUCE's longest module included, before compiling anything that uses it). A folder
# that exists keeps the generator it was made with. CMAKE_GENERATOR overrides.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$1"
shift
export CMAKE_GENERATOR="${CMAKE_GENERATOR:-Ninja}"
cmake -S "$root" -B "$build" "$@" >/dev/null
