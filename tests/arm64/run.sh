#!/usr/bin/env bash
# The aarch64 build (scripts/build-arm64.sh) run under user-mode emulation: the DSP tests, then
# the renderer's output held to the x86-64 renderer's (compare_renders.py).
# BUILD_DIR: the aarch64 build folder (default build-arm64); X86_RENDER: the x86-64 gravelo-render
# (default build/tools/render/gravelo-render).
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${BUILD_DIR:-$root/build-arm64}"
x86="${X86_RENDER:-$root/build/tools/render/gravelo-render}"
qemu=("$root/cmake/aarch64-emulator.sh")

if [ ! -x "$x86" ]; then
    echo "No x86-64 renderer at $x86: build gravelo-render in build/ first, or set X86_RENDER." >&2
    exit 1
fi

# Left out: the pitch detector's two-thread test, 1200 rounds of analysis that take many
# minutes when emulated, and qemu runs the threads with the build machine's stronger memory
# ordering, so it would prove nothing about aarch64's.
"${qemu[@]}" "$build/tests/gravelo_dsp_tests" --gtest_filter='-PitchDetectorConcurrency.*'

python3 "$root/tests/arm64/compare_renders.py" "$x86" "$build/tools/render/gravelo-render" "${qemu[@]}"
