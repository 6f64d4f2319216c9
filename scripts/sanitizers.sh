#!/usr/bin/env bash
# Unit tests under AddressSanitizer + UndefinedBehaviorSanitizer (clang, with the fuzz targets,
# which then run for FUZZ_SECONDS each), and the concurrency tests under ThreadSanitizer.
# Any sanitizer report fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."

jobs="$(nproc)"
fuzz_seconds="${FUZZ_SECONDS:-60}"
export CC=clang CXX=clang++
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1"
# Line tables are enough for readable reports and keep these builds quicker than full debug info.
common=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O2 -g1 -DNDEBUG" -DGRAVELO_BUILD_BENCHMARKS=OFF)

echo "== AddressSanitizer + UndefinedBehaviorSanitizer"
scripts/configure.sh build-asan "${common[@]}" -DGRAVELO_SANITIZE=address,undefined -DGRAVELO_BUILD_FUZZERS=ON
cmake --build build-asan --target gravelo_tests fuzz_state fuzz_preset fuzz_ui_settings -j"$jobs"
# Ten minutes of torture audio would take far longer under the sanitizers; half a minute finds the same faults.
# The tests run in one shard per core (each shard has its own scratch home and X display).
pids=()
for ((shard = 0; shard < jobs; ++shard)); do
    GTEST_TOTAL_SHARDS="$jobs" GTEST_SHARD_INDEX="$shard" GRAVELO_TORTURE_SECONDS=30 \
        build-asan/tests/gravelo_tests --gtest_brief=1 &
    pids+=($!)
done
failed=0
for pid in "${pids[@]}"; do wait "$pid" || failed=1; done
[ "$failed" = 0 ] || { echo "sanitizers: a test shard failed" >&2; exit 1; }

echo "== Fuzzing, ${fuzz_seconds}s per target"
scripts/fuzz.sh "$fuzz_seconds"

echo "== ThreadSanitizer (concurrency tests)"
scripts/configure.sh build-tsan "${common[@]}" -DGRAVELO_SANITIZE=thread
cmake --build build-tsan --target gravelo_concurrency_tests -j"$jobs"
build-tsan/tests/gravelo_concurrency_tests --gtest_brief=1 --gtest_filter='*Concurren*'
