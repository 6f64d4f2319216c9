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
# at_level N: those options at optimisation level N. The ASan build is optimised (its tests paint
# and process audio for minutes); the ThreadSanitizer build is not: its two tests take seconds
# either way, and -O0 compiles JUCE in under half the time.
at_level() {
    options=(-DCMAKE_BUILD_TYPE=RelWithDebInfo -DGRAVELO_BUILD_BENCHMARKS=OFF
        "-DCMAKE_C_FLAGS_RELWITHDEBINFO=-O$1 -g1 -DNDEBUG" "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O$1 -g1 -DNDEBUG")
}

echo "== AddressSanitizer + UndefinedBehaviorSanitizer"
at_level 2
scripts/configure.sh build-asan "${options[@]}" -DGRAVELO_SANITIZE=address,undefined -DGRAVELO_BUILD_FUZZERS=ON
cmake --build build-asan --target gravelo_dsp_tests gravelo_tests fuzz_state fuzz_preset fuzz_ui_settings -j"$jobs"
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
build-asan/tests/gravelo_dsp_tests --gtest_brief=1 || failed=1
[ "$failed" = 0 ] || { echo "sanitizers: a test shard failed" >&2; exit 1; }

# The ThreadSanitizer build runs beside the fuzzing at the lowest priority: the fuzz targets keep
# their cores, and the build takes the core that the last target leaves idle.
at_level 0
scripts/configure.sh build-tsan "${options[@]}" -DGRAVELO_SANITIZE=thread
nice -n 19 cmake --build build-tsan --target gravelo_concurrency_tests -j"$jobs" > build-tsan/build.log 2>&1 &
tsan_build=$!

echo "== Fuzzing, ${fuzz_seconds}s per target"
fuzz_status=0
scripts/fuzz.sh "$fuzz_seconds" || fuzz_status=$?

echo "== ThreadSanitizer (concurrency tests)"
wait "$tsan_build" || { tail -n 40 build-tsan/build.log; echo "sanitizers: the ThreadSanitizer build failed" >&2; exit 1; }
[ "$fuzz_status" = 0 ] || { echo "sanitizers: fuzzing found a fault" >&2; exit 1; }
build-tsan/tests/gravelo_concurrency_tests --gtest_brief=1 --gtest_filter='*Concurren*'
