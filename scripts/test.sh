#!/usr/bin/env bash
# Builds everything (standalone, LV2, VST3, tools, tests, benchmarks), runs the whole test suite
# (with the install, user-install and Debian package checks),
# then the sanitizer builds (AddressSanitizer + UndefinedBehaviorSanitizer, ThreadSanitizer) and
# the fuzz targets for FUZZ_SECONDS (default 60) each.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh xvfb xauth jackd2 x11-utils xdotool openbox gdb clang libclang-rt-14-dev desktop-file-utils lilv-utils file groff-base valgrind
scripts/configure.sh build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$(nproc)"
# The sanitizer build runs beside ctest at the lowest priority: the tests keep their cores, and
# the build takes what the sleep-bound checks (standalone, soak, host editor) leave idle.
mkdir -p build-asan
setsid nice -n 19 scripts/sanitizers.sh --build-only > build-asan/early-build.log 2>&1 &
early_build=$! # a process group of its own, stopped whole if ctest fails
trap 'kill -- "-$early_build" 2> /dev/null || true' EXIT
ctest --test-dir build --output-on-failure -j"$(nproc)"
wait "$early_build" || true # a failed build is built again, and reported, just below
trap - EXIT
scripts/sanitizers.sh
