#!/usr/bin/env bash
# Builds everything (standalone, LV2, VST3, tools, tests, benchmarks), runs the whole test suite
# (with the install, user-install and Debian package checks), the DSP tests and the renderer
# cross-built for aarch64 and run under qemu (held to this build's renderer), then the sanitizer builds (AddressSanitizer + UndefinedBehaviorSanitizer, ThreadSanitizer) and
# the fuzz targets for FUZZ_SECONDS (default 60) each.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/deps.sh xvfb xauth jackd2 x11-utils xdotool openbox gdb clang libclang-rt-14-dev desktop-file-utils lilv-utils lv2-dev jalv ardour python3 file groff-base valgrind lintian
scripts/configure.sh build -DCMAKE_BUILD_TYPE=Release -DGRAVELO_WERROR=ON
cmake --build build -j"$(nproc)"
ctest --test-dir build --output-on-failure -j"$(nproc)"
scripts/build-arm64.sh --tests-only
scripts/sanitizers.sh
